/*
 * Checks the numbers that canvas scaling and RectTransform layout produce. Tests set anchors,
 * pivots, offsets and sizes in canvas units and read screen_rect(), which is in screen pixels.
 * Screen sizes change while the objects stay, so results have to follow the device and not an
 * earlier layout.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

using vk::Rect;
using vk::Vec2;
using vkt::UiFixture;

void expect_rect(const Rect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

struct ScaleCase {
  int width, height;
  // Match 0 follows the width ratio and 1 the height ratio; 0.5 gives their geometric mean. For
  // 2560 × 1080 these are 2560/1280 = 2, 1080/720 = 1.5 and √3, about 1.732.
  float match, scale;
};

TEST_F(UiFixture, CanvasScaleFollowsTheReferenceResolution) {
  const ScaleCase cases[] = {
      {1280, 720, 0.5f, 1}, {1920, 1080, 0.5f, 1.5f}, {640, 360, 0, 0.5f},
      {2560, 1080, 0, 2},   {2560, 1080, 1, 1.5f},    {2560, 1080, 0.5f, std::sqrt(2 * 1.5f)},
  };
  for (const ScaleCase& c : cases) {
    w.device().set_screen_size(c.width, c.height);
    canvas->match_width_or_height = c.match;
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
  }
  // With scaling off, scale_factor is used as it stands and the screen size no longer matters.
  canvas->scale_with_screen = false;
  canvas->scale_factor = 2;
  EXPECT_EQ(canvas->scale(), 2);
}

TEST_F(UiFixture, RectsAtTwoScreenSizes) {
  // A corner box, a stretched panel with a 10-unit margin, and a centred child scaled by 2.
  vk::GameObject* corner = image("Corner", nullptr, {10, 20}, {100, 50});
  vk::GameObject* panel = e.create_object("Panel", root);
  auto* prt = panel->add_component<vk::RectTransform>();
  prt->anchor_min = {0, 0};
  prt->anchor_max = {1, 1};
  // With stretched anchors this is added to the parent's size: 1280 - 20 = 1260 by 720 - 20 = 700,
  // which leaves 10 units on each side.
  prt->size_delta = {-20, -20};
  vk::GameObject* badge = e.create_object("Badge", panel);
  auto* brt = badge->add_component<vk::RectTransform>();
  brt->anchored_position = {100, 0};
  brt->size_delta = {40, 20};
  badge->transform().set_local_scale({2, 2, 1});
  vk::GameObject* plain = e.create_object("Group", panel);  // no layout: it only groups
  vk::GameObject* inner = e.create_object("Inner", plain);
  auto* irt = inner->add_component<vk::RectTransform>();
  // Group has no rectangle, so the panel's is used. Its top-right corner (1270, 710) less 30 each
  // way gives (1240, 680).
  irt->anchor_min = irt->anchor_max = irt->pivot = {1, 1};
  irt->size_delta = {30, 30};

  struct Expect {
    int width, height;
    float k;  // screen pixels per canvas unit
  };
  for (Expect s : {Expect{1280, 720, 1}, Expect{1920, 1080, 1.5f}}) {
    SCOPED_TRACE(s.width);
    w.device().set_screen_size(s.width, s.height);
    expect_rect(corner->get_component<vk::RectTransform>()->screen_rect(), Vec2{10, 20} * s.k,
                Vec2{110, 70} * s.k);
    expect_rect(prt->screen_rect(), Vec2{10, 10} * s.k, Vec2{1270, 710} * s.k);
    // Centre of the panel (640, 360), moved 100 right, 40 × 20 doubled about its centre.
    expect_rect(brt->screen_rect(), Vec2{700, 340} * s.k, Vec2{780, 380} * s.k);
    expect_rect(irt->screen_rect(), Vec2{1240, 680} * s.k, Vec2{1270, 710} * s.k);
  }
}

TEST_F(UiFixture, ChildrenOfAScaledParentScaleWithIt) {
  vk::GameObject* parent = image("Parent", nullptr, {100, 100}, {200, 100});
  // The pivot is the fixed point of scaling, so the parent's corner stays at (100, 100) when it is
  // halved.
  parent->get_component<vk::RectTransform>()->pivot = {0, 0};
  parent->transform().set_local_scale({0.5f, 0.5f, 1});
  vk::GameObject* child = image("Child", parent, {20, 10}, {40, 20});
  // Offset and size are both halved: 100 + 20 × 0.5 = 110 and 100 + 10 × 0.5 = 105, with a size of
  // 20 × 10.
  expect_rect(child->get_component<vk::RectTransform>()->screen_rect(), {110, 105}, {130, 115});
}

TEST_F(UiFixture, WithoutACanvasTheScreenIsTheParent) {
  vk::GameObject* loose = e.create_object("Loose");
  place(loose, {5, 5}, {10, 10});
  // A canvas would scale by 1.5 at this size and put the corner at 7.5; without one, a unit is a
  // pixel.
  w.device().set_screen_size(1920, 1080);
  expect_rect(loose->get_component<vk::RectTransform>()->screen_rect(), {5, 5}, {15, 15});
}

}  // namespace
