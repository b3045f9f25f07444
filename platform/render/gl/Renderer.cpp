#include "platform/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/render/Vignette.h"
#include "platform/render/Vintage.h"
#include "platform/render/gl/PostEffects.h"
#include "platform/render/gl/ScenePainter.h"
#include "platform/render/gl/Textures.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/render/gl/WorldText.h"

namespace vk::gl {
namespace {

// load names the entry point it could not find through missing, and that name ends up in the
// exception's text.
void load_or_throw(ProcLoader loader) {
  const char* missing = nullptr;
  if (!load(loader, &missing)) throw std::runtime_error(std::string("the GL context lacks ") + missing);
}

// The effects on the shown cameras' objects; with several of one kind the last camera's wins.
EffectSettings effects_of(Engine& engine) {
  EffectSettings e;
  e.time = float(engine.clock().realtime);
  auto* rs = engine.find_service<RenderService>();
  // Without a render service the settings stay at their defaults, so any() is false and no effect
  // forces the offscreen path.
  if (!rs) return e;
  for (Camera* cam : rs->cameras()) {
    if (!cam->is_active_and_enabled()) continue;
    for (auto& c : cam->game_object().components()) {
      if (!c->is_active_and_enabled()) continue;
      if (auto* v = dynamic_cast<Vignette*>(c.get())) {
        e.vignette = true;
        e.vignette_intensity = v->intensity;
        e.vignette_smoothness = v->smoothness;
        e.vignette_color = v->color;
      } else if (auto* b = dynamic_cast<Bloom*>(c.get())) {
        e.bloom = true;
        e.bloom_intensity = b->intensity;
        e.bloom_threshold = b->threshold;
      } else if (auto* t = dynamic_cast<Vintage*>(c.get())) {
        e.vintage = true;
        e.sepia = t->sepia;
        e.grain = t->grain;
      } else if (auto* m = dynamic_cast<MotionBlur*>(c.get())) {
        // The amount is the share of earlier frames kept; at 1 the new frame would never show, so
        // it stops at 0.95.
        e.motion_blur = std::clamp(m->amount, 0.0f, 0.95f);
      }
    }
  }
  return e;
}

}  // namespace

Renderer::Renderer(Engine& engine, ProcLoader loader, const std::filesystem::path& font) : engine_(engine) {
  load_or_throw(loader);
  font_ = std::make_unique<Font>(font);
  textures_ = std::make_unique<Textures>(engine);
  text_ = std::make_unique<WorldText>(*font_, *textures_);
  scene_ = std::make_unique<ScenePainter>(engine, *textures_, *text_);
  ui_ = std::make_unique<UiPainter>(*font_, *textures_);
  post_ = std::make_unique<PostEffects>();
}

// Defaulted here, where the painters' types are complete, as unique_ptr needs to delete them.
Renderer::~Renderer() = default;

int Renderer::draw_calls() const { return scene_->draw_calls() + markers_ + ui_->draw_calls(); }

void Renderer::draw(int width, int height) {
  if (width <= 0 || height <= 0) return;
  const Quality& q = engine_.service<Quality>();
  // The 3D view renders at the chosen resolution (the window's own by default) times the
  // render scale; the window shows it stretched to its size.
  int base_w = q.resolution().width > 0 ? q.resolution().width : width;
  int base_h = q.resolution().height > 0 ? q.resolution().height : height;
  float scale = std::clamp(q.render_scale, 0.1f, 2.0f);
  int view_w = std::max(1, int(std::lround(base_w * scale))),
      view_h = std::max(1, int(std::lround(base_h * scale)));
  // Always offscreen, even at the window's size: the window holds no depth (see sdl::Window).
  post_->begin(view_w, view_h);
  if (!scene_->draw(view_w, view_h, engine_.clock().delta)) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  post_->finish(width, height, effects_of(engine_));
  // The 3D picture is in the window: a software rasteriser fills it in while the UI is prepared,
  // instead of after.
  flush();
  markers_ = text_->draw_markers(engine_, width, height);  // over the view, under the canvases
  ui_->draw(engine_, width, height);
}

void Renderer::flush() const { glFlush(); }

void Renderer::finish() const { glFinish(); }

std::vector<std::uint8_t> Renderer::read_pixels(int width, int height) const {
  std::vector<std::uint8_t> px(size_t(width) * size_t(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL counts rows from the bottom.
  size_t row = size_t(width) * 4;
  std::vector<std::uint8_t> line(row);
  // Rows swap from both ends inwards; with 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = px.data() + size_t(y) * row;
    std::uint8_t* b = px.data() + size_t(height - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

}  // namespace vk::gl
