// 3D texts and on-screen waypoint markers.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WaypointMarker.h"
#include "platform/services/Device.h"

namespace {

using nlohmann::json;
using vk::Vec2;
using vk::Vec3;

// The table fixes the measuring rule: a letter is half a line height wide, the longest line sets
// the width and the number of lines the height. With 1 m lines "PARKING" is 7 × 0.5 = 3.5 m wide,
// and the 14 characters of "финишная черта", space included, make 7 m.
TEST(TextMesh, BlockIsMeasuredInLettersAndPlacedByTheAnchor) {
  vkt::TestWorld w({.real_assets = false});
  auto* sign = w.engine().create_object("SIGN")->add_component<vk::TextMesh>();
  sign->font_size = 20;
  // Line height comes to font_size × character_size / 10: 20 × 0.5 / 10 = 1 here, 40 × 0.1 / 10 =
  // 0.4 in the scene test below.
  sign->character_size = 0.5f;  // 1 m lines
  struct Case {
    const char* text;
    vk::TextAnchor anchor;
    // The centre is an offset from the anchor point with y up, so a 3.5 × 1 block hung by its
    // upper left corner has it at (1.75, -0.5).
    Vec2 size, center;
  };
  const Case cases[] = {
      {"PARKING", vk::TextAnchor::UpperLeft, {3.5f, 1}, {1.75f, -0.5f}},
      {"ПАРКОВКА", vk::TextAnchor::MiddleCenter, {4, 1}, {0, 0}},  // 8 letters, 16 bytes
      {"Ёж\nфинишная черта", vk::TextAnchor::LowerRight, {7, 2}, {-3.5f, 1}},
      {"", vk::TextAnchor::MiddleCenter, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    sign->text = c.text;
    sign->anchor = c.anchor;
    EXPECT_EQ(sign->block_size(), c.size) << c.text;
    EXPECT_EQ(sign->block_center(), c.center) << c.text;
  }
  // Relies on the empty text being the last row of the table.
  EXPECT_FALSE(sign->world_bounds()) << "no text, nothing to draw";

  sign->text = "ПАРКОВКА";
  sign->anchor = vk::TextAnchor::LowerLeft;
  sign->transform().set_position({10, 0, 5});
  sign->transform().set_local_scale({2, 2, 2});
  auto bounds = sign->world_bounds();
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->center.x, 14, 1e-4) << "half the 4 m block, scaled by 2";
  EXPECT_NEAR(bounds->center.y, 1, 1e-4);
  // The half extents 2 × 0.5 m double to 4 × 1 under the scale, so the half diagonal is √(16 + 1).
  EXPECT_NEAR(bounds->radius, std::sqrt(17.0f), 1e-4);
}

TEST(TextMesh, SceneFileSetsItAndTheCameraSeesIt) {
  json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}};
  json sign = {{"name", "FINISH_SIGN"},
               {"position", {0, 2, 15}},
               {"components",
                {{{"type", "TextMesh"},
                  {"fields",
                   {{"text", "ФИНИШ"},
                    {"font_size", 40},
                    {"character_size", 0.1},
                    {"color", "#FFCC00"},
                    {"anchor", 4}}}}}}};
  // Declared before the world, so it is destroyed after the engine that loads from its path.
  vkt::RenderAssets assets(json{{"objects", json::array({camera, sign})}});
  vkt::TestWorld w({.assets = assets.path()});
  w.engine().load_scene_now(0);
  auto* text = w.object("FINISH_SIGN")->get_component<vk::TextMesh>();
  EXPECT_EQ(text->text, "ФИНИШ");
  EXPECT_EQ(text->anchor, vk::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(text->line_height(), 0.4f);
  // 0xCC is 204, and 204 / 255 = 0.8.
  EXPECT_FLOAT_EQ(text->color.g, 0.8f);
  w.frames(1);
  EXPECT_TRUE(text->is_visible());
  text->transform().set_position({0, 2, -15});
  w.frames(1);
  EXPECT_FALSE(text->is_visible()) << "behind the camera";
}

class Marker : public ::testing::Test {
 protected:
  vkt::TestWorld w{{.real_assets = false}};
  vk::GameObject* eye = w.engine().create_object("Main Camera");  // at the origin, looking along +z
  vk::GameObject* goal = w.engine().create_object("GOAL");
  vk::WaypointMarker* marker = goal->add_component<vk::WaypointMarker>();
  Vec2 screen = vk::screen_size();
  float m = marker->edge_margin;

  void SetUp() override {
    eye->tag = "MainCamera";
    eye->add_component<vk::Camera>();
    marker->target = goal;
  }
};

TEST_F(Marker, InViewItSitsOnTheTargetOffViewOnTheEdgeTowardsIt) {
  struct Case {
    const char* where;
    Vec3 at;
    bool on_screen;
    Vec2 position;  // NAN: checked against the camera's own projection
  };
  const float any = NAN;
  // Rows out of view expect a point on the screen border drawn in by the margin, on the target's
  // own side even when it is behind. Straight behind there is no side to choose, and the middle of
  // the bottom edge is expected.
  const Case cases[] = {
      {"straight ahead", {0, 0, 50}, true, {screen.x / 2, screen.y / 2}},
      {"ahead, to the right", {5, 2, 30}, true, {any, any}},
      {"far right, in front", {200, 0, 10}, false, {screen.x - m, screen.y / 2}},
      {"far left and up, in front", {-100, 100, 1}, false, {any, screen.y - m}},
      {"behind, to the left", {-5, 0, -10}, false, {m, screen.y / 2}},
      {"behind, to the right and up", {3, 0.2f, -1}, false, {screen.x - m, any}},
      {"straight behind", {0, 0, -30}, false, {screen.x / 2, m}},
  };
  for (const Case& c : cases) {
    goal->transform().set_position(c.at);
    auto p = marker->placement();
    ASSERT_TRUE(p) << c.where;
    EXPECT_EQ(p->on_screen, c.on_screen) << c.where;
    EXPECT_NEAR(p->distance, c.at.length(), 1e-3) << c.where;
    const Vec3 projected = vk::Camera::main()->world_to_screen_point(c.at);
    // An off-view row is not compared with the projection; where it holds a NAN, the margin and
    // side checks below still bound the result.
    if (std::isnan(c.position.x) && c.on_screen) {
      EXPECT_NEAR(p->position.x, projected.x, 1e-2) << c.where;
    }
    if (!std::isnan(c.position.x)) {
      EXPECT_NEAR(p->position.x, c.position.x, 1e-2) << c.where;
    }
    if (!std::isnan(c.position.y)) {
      EXPECT_NEAR(p->position.y, c.position.y, 1e-2) << c.where;
    }
    // Never outside the margin, never mirrored onto the wrong side.
    EXPECT_GE(p->position.x, m - 1e-2) << c.where;
    EXPECT_LE(p->position.x, screen.x - m + 1e-2) << c.where;
    EXPECT_GE(p->position.y, m - 1e-2) << c.where;
    EXPECT_LE(p->position.y, screen.y - m + 1e-2) << c.where;
    // A target at x = 0 belongs to neither half, and rounding around the middle could tip the
    // comparison.
    if (c.at.x != 0) {
      EXPECT_EQ(p->position.x > screen.x / 2, c.at.x > 0) << c.where;
    }
  }
}

TEST_F(Marker, FollowsTheCameraAndShowsNothingWithoutCameraOrTarget) {
  goal->transform().set_position({0, 0, 50});
  // The half turn about the vertical axis puts the target at z = 50 behind the camera, which gives
  // the bottom edge as in the table's last row.
  eye->transform().set_rotation(vk::Quat::euler(0, 180, 0));  // turned round
  auto p = marker->placement();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->on_screen);
  EXPECT_NEAR(p->position.y, m, 1e-2) << "now straight behind";

  eye->get_component<vk::Camera>()->set_enabled(false);
  EXPECT_FALSE(marker->placement());
  eye->get_component<vk::Camera>()->set_enabled(true);
  auto* target = w.engine().create_object("CHECKPOINT");
  // The marker lives on GOAL, so it needs a separate target here: destroying GOAL would take the
  // marker with it.
  marker->target = target;
  w.engine().destroy(target);
  w.frames(1);
  EXPECT_FALSE(marker->placement()) << "the target was removed";
}

}  // namespace
