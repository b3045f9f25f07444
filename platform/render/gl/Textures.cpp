#include "platform/render/gl/Textures.h"

#include <algorithm>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"

namespace vk::gl {
namespace {
// GL_EXT_texture_filter_anisotropic, core in GL 4.6; ES drivers offer the same extension.
constexpr GLenum kMaxAnisotropy = 0x84FE, kMaxAnisotropyLimit = 0x84FF;
}  // namespace

Textures::~Textures() {
  if (white_) glDeleteTextures(1, &white_);
  // Handles in sprites_ are copies of those in textures_ or of white_, so they must not be deleted
  // again. GL ignores the zeros kept for unknown names.
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
}

GLuint Textures::upload(int size, const unsigned char* rgba, bool repeat) {
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, size <= 4 ? GL_NEAREST : GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  filter(t);
  return t;
}

void Textures::filter(GLuint texture) const {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  if (max_anisotropy_ <= 1) return;
  glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, anisotropic_ ? std::min(8.0f, max_anisotropy_) : 1.0f);
}

void Textures::set_anisotropic(bool on) {
  if (max_anisotropy_ < 0) {
    GLfloat limit = 1;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGetFloatv(kMaxAnisotropyLimit, &limit);
    max_anisotropy_ = glGetError() == GL_NO_ERROR ? limit : 1;
  }
  if (on == anisotropic_) return;
  anisotropic_ = on;
  for (auto& [name, t] : textures_)
    if (t) filter(t);
}

void Textures::set_trilinear(bool on) {
  if (on == trilinear_) return;
  trilinear_ = on;
  for (auto& [name, t] : textures_)
    if (t) filter(t);
}

GLuint Textures::white() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_ = upload(1, px, true);
  }
  return white_;
}

GLuint Textures::texture(std::string_view name) {
  if (name.empty()) return white();
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint t = 0;
  if (const TextureDesc* desc = engine_.service<RenderService>().texture(name)) {
    std::vector<std::uint8_t> px = desc->pixels();
    t = upload(desc->size, px.data(), true);
  }
  // An unknown name is stored as 0, so the service is asked for it once; each lookup through
  // texture() must allow for that 0.
  textures_.emplace(std::string(name), t);
  return t ? t : white();
}

const Textures::Sprite& Textures::sprite(std::string_view name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  Sprite s{white()};
  if (const nlohmann::json* desc = name.empty() ? nullptr : engine_.assets().find(AssetKind::Sprite, name)) {
    if (desc->contains("texture") && (*desc)["texture"].is_string()) {
      const std::string name = (*desc)["texture"].get<std::string>();
      s.texture = texture(name);
      if (const TextureDesc* t = engine_.service<RenderService>().texture(name); t && s.texture != white()) s.size = t->size;
    }
    auto number = [&](const char* key) {
      auto f = desc->find(key);
      return f != desc->end() && f->is_number() ? f->get<float>() : 0.0f;
    };
    s.slice = std::clamp(number("slice"), 0.0f, 0.5f);
    s.corner = std::max(number("corner"), 0.0f);
  }
  return sprites_.emplace(std::string(name), s).first->second;
}

}  // namespace vk::gl
