// The interface of the real scenes as a phone player meets it: touch targets a finger hits,
// both languages inside their boxes, icons on the controls players look for by shape.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "harness/TestWorld.h"
#include "menu/LANG_CHANGE.h"
#include "platform/core/Engine.h"
#include "platform/render/gl/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// A 6.4-inch phone held sideways: 2340 × 1080 pixels, 403 pixels to the inch.
constexpr int kPhoneWidth = 2340, kPhoneHeight = 1080;
constexpr float kPixelsPerMm = 2577.0f / 6.4f / 25.4f;

void each_object(vk::GameObject& o, const std::function<void(vk::GameObject&)>& f) {
  f(o);
  for (vk::GameObject* c : o.children()) each_object(*c, f);
}

void each_object(vk::Engine& e, const std::function<void(vk::GameObject&)>& f) {
  for (vk::GameObject* root : e.roots()) each_object(*root, f);
}

bool under_canvas(const vk::GameObject& o) {
  for (const vk::GameObject* p = &o; p; p = p->parent())
    if (p->get_component<vk::Canvas>()) return true;
  return false;
}

bool touch_target(const vk::GameObject& o) {
  if (o.get_component<vk::Button>() || o.get_component<vk::Dropdown>() || o.get_component<vk::Slider>()) return true;
  for (const auto& c : o.components())
    if (std::string_view(c->type_name()) == "RovakUIController") return true;
  return false;
}

class Scenes : public testing::TestWithParam<int> {};

TEST_P(Scenes, EveryTouchTargetIsNineMillimetresOnAPhone) {
  vkt::TestWorld w;
  w.device().set_screen_size(kPhoneWidth, kPhoneHeight);
  w.engine().load_scene_now(GetParam());
  w.frames(1);
  std::ostringstream small;
  int targets = 0;
  each_object(w.engine(), [&](vk::GameObject& o) {
    auto* rt = o.get_component<vk::RectTransform>();
    if (!rt || !touch_target(o) || !under_canvas(o)) return;
    ++targets;
    vk::Vec2 mm = rt->screen_rect().size() * (1 / kPixelsPerMm);
    if (std::min(mm.x, mm.y) < 9) small << "\n  " << o.path() << ": " << mm.x << " × " << mm.y << " mm";
  });
  EXPECT_GT(targets, 0);
  EXPECT_EQ(small.str(), "") << "touch targets under 9 mm";
}

// Side by side in one window, finger-sized targets leave a gap between them, so a finger meant
// for one does not land on its neighbour, and none lies over the window's texts. A target laid
// exactly over another (a padlock over a locked event) covers it on purpose.
TEST_P(Scenes, TargetsKeepAGapAndCoverNoText) {
  vkt::TestWorld w;
  w.device().set_screen_size(kPhoneWidth, kPhoneHeight);
  w.engine().load_scene_now(GetParam());
  w.frames(1);
  constexpr float kGapMm = 0.8f;
  std::ostringstream wrong;
  auto rect_of = [](const vk::GameObject& o) { return o.get_component<vk::RectTransform>()->screen_rect(); };
  auto apart = [](const vk::Rect& a, const vk::Rect& b, float gap) {
    return a.min.x >= b.max.x + gap || b.min.x >= a.max.x + gap || a.min.y >= b.max.y + gap ||
           b.min.y >= a.max.y + gap;
  };
  each_object(w.engine(), [&](vk::GameObject& parent) {
    if (!under_canvas(parent)) return;
    std::vector<vk::GameObject*> targets, texts;
    for (vk::GameObject* c : parent.children()) {
      if (!c->active_self() || !c->get_component<vk::RectTransform>()) continue;
      if (touch_target(*c))
        targets.push_back(c);
      else if (c->get_component<vk::Text>())
        texts.push_back(c);
    }
    for (size_t i = 0; i < targets.size(); ++i) {
      vk::Rect a = rect_of(*targets[i]);
      for (size_t j = i + 1; j < targets.size(); ++j) {
        vk::Rect b = rect_of(*targets[j]);
        bool same = (a.min - b.min).length() < 1 && (a.max - b.max).length() < 1;
        if (!same && !apart(a, b, kGapMm * kPixelsPerMm))
          wrong << "\n  " << targets[i]->path() << " and " << targets[j]->name;
      }
      for (vk::GameObject* t : texts)
        if (!apart(a, rect_of(*t), 0)) wrong << "\n  " << targets[i]->path() << " over " << t->name;
    }
  });
  EXPECT_EQ(wrong.str(), "") << "targets closer than " << kGapMm << " mm or over a text";
}

// Every bilingual label in both languages: the wrapped lines fit the label's box and no word is
// cut in two for want of width.
TEST_P(Scenes, BothLanguagesFitTheirBoxes) {
  vkt::TestWorld w;
  w.device().set_screen_size(1280, 720);
  w.engine().load_scene_now(GetParam());
  w.frames(1);
  vk::gl::Font font(vk::gl::Font::kDefaultFile);
  std::ostringstream wrong;
  int checked = 0;
  each_object(w.engine(), [&](vk::GameObject& o) {
    auto* lang = o.get_component<LANG_CHANGE>();
    auto* text = o.get_component<vk::Text>();
    auto* rt = o.get_component<vk::RectTransform>();
    if (!lang || !text || !rt) return;
    ++checked;
    vk::LayoutFrame f = rt->frame();
    vk::Rect r = f.screen_rect();
    int px = std::max(1, int(std::lround(float(text->font_size) * f.scale.y)));
    for (const std::string* s : {&lang->ENG, &lang->RUS}) {
      std::u32string u = vk::gl::decode_utf8(*s);
      auto lines = font.wrap(u, px, r.size().x + 1);
      float height = font.line_height(px) * float(lines.size());
      float widest = 0;
      bool broken_word = false;  // a word too long for the line, cut where the line ended
      for (size_t i = 0; i < lines.size(); ++i) {
        widest = std::max(widest, lines[i].width);
        broken_word |= i + 1 < lines.size() && lines[i + 1].begin == lines[i].end;
      }
      if (height > r.size().y + 2 || widest > r.size().x + 2 || broken_word)
        wrong << "\n  " << o.path() << " \"" << *s << "\": " << lines.size() << " line(s), " << widest << " × "
              << height << " px in " << r.size().x << " × " << r.size().y;
    }
  });
  EXPECT_GT(checked, 10);
  EXPECT_EQ(wrong.str(), "") << "texts outside their boxes";
}

INSTANTIATE_TEST_SUITE_P(Ui, Scenes, testing::Range(0, 7));

}  // namespace
