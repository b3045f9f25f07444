// Texts of the world in the picture: a TextMesh sign where its block lies, from the front and
// not through a wall; a waypoint marker's icon and label on its target or at the screen edge.
#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WaypointMarker.h"

namespace vkt {
namespace {

using nlohmann::json;

// The box around the pixels that differ between two frames, and how many do.
struct Changed {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};
Changed changed(const Frame& a, const Frame& b) {
  Changed c;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      Pixel p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 24) continue;
      c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y), c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
      ++c.count;
    }
  return c;
}

// A camera at the origin looking along +z over black.
json eye() {
  return {{"name", "Cam"},
          {"tag", "MainCamera"},
          {"components",
           {{{"type", "Camera"}, {"fields", {{"clear_flags", 1}, {"background", {0, 0, 0, 1}}, {"far", 500}}}}}}};
}

class WorldTexts : public GlFixture {
 protected:
  // The frame with and without the object's component of type C.
  template <class C>
  Changed difference(const char* object) {
    auto* c = world().object(object)->get_component<C>();
    c->set_enabled(false);
    Frame without = frame();
    c->set_enabled(true);
    return changed(without, frame());
  }
  vk::Vec2 screen(vk::Vec3 world) {
    vk::Vec3 s = vk::Camera::main()->world_to_screen_point(world);
    return {s.x, s.y};
  }
};

TEST_F(WorldTexts, ASignShowsInItsBlockFromTheFrontAndNotThroughAWall) {
  // "VELKOR" in 1 m lines 10 m ahead: font size 64 × character size 0.15625 / 10.
  json sign = {{"name", "SIGN"},
               {"position", {0, 0, 10}},
               {"components",
                {{{"type", "TextMesh"},
                  {"fields",
                   {{"text", "VELKOR"},
                    {"font_size", 64},
                    {"character_size", 0.15625},
                    {"color", "#FFD040"},
                    {"anchor", 4}}}}}}};
  json wall = {{"name", "WALL"},
               {"position", {0, 0, 10.0}},
               {"scale", {12, 6, 0.2}},
               {"components", {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"material", "DISKI"}}}}}}};
  struct Case {
    const char* what;
    int anchor;
    float wall_z;  // 0: no wall
    float turn;    // the sign's yaw
    bool shown;
    vk::Vec2 lo, hi;  // metres of the sign's plane the change lies in
  } cases[] = {
      {"centred on its origin", 4, 0, 0, true, {-2.2f, -0.6f}, {2.2f, 0.6f}},
      {"upper left at its origin: right of it and below", 0, 0, 0, true, {-0.05f, -1.1f}, {4.4f, 0.1f}},
      {"lower right at its origin: left of it and above", 8, 0, 0, true, {-4.4f, -0.1f}, {0.05f, 1.1f}},
      {"painted on a wall's face", 4, 10.1f, 0, true, {-2.2f, -0.6f}, {2.2f, 0.6f}},
      {"behind a wall", 4, 7, 0, false, {}, {}},
      {"seen from behind", 4, 0, 180, false, {}, {}},
  };
  for (const Case& c : cases) {
    json objects = {eye(), sign};
    objects[1]["components"][0]["fields"]["anchor"] = c.anchor;
    objects[1]["rotation"] = {0, c.turn, 0};
    if (c.wall_z > 0) {
      json w = wall;
      w["position"] = {0, 0, c.wall_z};
      objects.push_back(w);
    }
    load({{"objects", objects}});
    Changed d = difference<vk::TextMesh>("SIGN");
    if (!c.shown) {
      EXPECT_EQ(d.count, 0) << c.what;
      continue;
    }
    vk::Vec2 lo = screen({c.lo.x, c.lo.y, 10}), hi = screen({c.hi.x, c.hi.y, 10});
    EXPECT_GT(d.count, 1500) << c.what;
    EXPECT_GE(d.x0, int(lo.x)) << c.what;
    EXPECT_LE(d.x1, int(hi.x) + 1) << c.what;
    EXPECT_GE(d.y0, int(lo.y)) << c.what;
    EXPECT_LE(d.y1, int(hi.y) + 1) << c.what;
    EXPECT_GT(d.x1 - d.x0, (hi.x - lo.x) * 0.6f) << c.what << ": the letters fill their block";
  }
}

TEST_F(WorldTexts, AMarkerShowsOnItsTargetOrAtTheEdgeTowardsIt) {
  json goal = {{"name", "GOAL"},
               {"components",
                {{{"type", "WaypointMarker"}, {"fields", {{"target", "."}, {"label", "Склад"}, {"color", "#FFC020"}}}}}}};
  const int w = 1280, h = 720;
  struct Case {
    const char* where;
    vk::Vec3 at;
    int x0, y0, x1, y1;  // the box the change must lie in; none: around the target's projection
  } cases[] = {
      {"ahead, a little right and up", {8, 4, 60}, 0, 0, 0, 0},
      // Held at the edge, the arrowhead too stays clear of it.
      {"far right", {300, 0, 10}, w - 160, h / 2 - 90, w - 6, h / 2 + 40},
      {"behind", {0, 0, -40}, w / 2 - 90, 6, w / 2 + 90, 140},
  };
  for (const Case& c : cases) {
    json g = goal;
    g["position"] = {c.at.x, c.at.y, c.at.z};
    load({{"objects", {eye(), g}}});
    Changed d = difference<vk::WaypointMarker>("GOAL");
    Case box = c;
    if (c.x1 == 0) {
      vk::Vec2 s = screen(c.at);
      box.x0 = int(s.x) - 80, box.x1 = int(s.x) + 80, box.y0 = int(s.y) - 90, box.y1 = int(s.y) + 20;
    }
    EXPECT_GT(d.count, 300) << c.where;
    EXPECT_GE(d.x0, box.x0) << c.where;
    EXPECT_LE(d.x1, box.x1) << c.where;
    EXPECT_GE(d.y0, box.y0) << c.where;
    EXPECT_LE(d.y1, box.y1) << c.where;
    // The label lies under the icon: light letters there.
    auto placement = world().object("GOAL")->get_component<vk::WaypointMarker>()->placement();
    ASSERT_TRUE(placement);
    const Frame f = frame();
    int below = f.count(int(placement->position.x) - 60, std::max(0, int(placement->position.y) - 80),
                        int(placement->position.x) + 60, std::max(1, int(placement->position.y) - 18),
                        [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    if (placement->position.y > 100) {
      EXPECT_GT(below, 40) << c.where << ": the label";
    }
  }

  // Hidden by its flag: nothing drawn.
  load({{"objects", {eye(), goal}}});
  world().object("GOAL")->transform().set_position({0, 0, 50});
  world().object("GOAL")->get_component<vk::WaypointMarker>()->visible = false;
  EXPECT_EQ(difference<vk::WaypointMarker>("GOAL").count, 0);
}

}  // namespace
}  // namespace vkt
