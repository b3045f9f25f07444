// Sliding traffic of each map in the real world scene: it slides at 5 m/s along its heading, what
// carries it lies under it from one end of its run to the other (water under a boat, the
// embankment's crown under the train), and it turns about at the end of its run and comes back.
#include <gtest/gtest.h>

#include "Life.h"
#include "platform/physics/Physics.h"
#include "platform/render/Terrain.h"
#include "world/SlideShuttle.h"

namespace {

struct SlideCase {
  int map;
  const char* path;
  float half_length;  // m, of the mover along its heading
  bool on_rails;
  friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.path; }
};

class Sliding : public testing::TestWithParam<SlideCase> {};

TEST_P(Sliding, RunsOnWhatCarriesItAndTurnsAboutAtTheEnd) {
  const SlideCase& c = GetParam();
  vkt::FreeRide f(c.map);
  prefs::set_int("TRAFFIC", 1);
  f.load();
  vk::GameObject* mover = f.w.object(c.path);
  ASSERT_NE(mover, nullptr);
  const float length = mover->get_component<SlideShuttle>()->length;
  const vk::Vec3 start = mover->transform().position(), dir = mover->transform().forward();

  f.frames(50);
  const vk::Vec3 moved = mover->transform().position() - start;
  EXPECT_NEAR(vk::dot(moved, dir), 5.0f, 0.15f) << "5 m/s";
  EXPECT_LT((moved - dir * vk::dot(moved, dir)).length(), 0.01f) << "straight on";

  vk::Terrain* terrain = f.engine().find_component<vk::Terrain>();
  ASSERT_NE(terrain, nullptr);
  for (float t = -c.half_length; t <= length + c.half_length; t += 4) {
    const vk::Vec3 p = start + dir * t;
    if (c.on_rails) {
      vk::RaycastHit hit;
      ASSERT_TRUE(vk::Physics::raycast(p + vk::Vec3{0, 3, 0}, {0, -1, 0}, &hit, 10)) << t << " m along";
      EXPECT_NEAR(hit.distance, 3.9f, 0.15f) << "the rails' head 0.9 m over the crown, " << t << " m along";
    } else {
      EXPECT_LT(terrain->sample_height(p), p.y - 0.8f) << "afloat " << t << " m along";
    }
  }

  const vk::Vec3 end = start + dir * length;
  mover->transform().set_position(end - dir * 1.0f);
  f.frames(25);  // 2.5 m on: past the end
  EXPECT_LT(vk::dot(mover->transform().forward(), dir), -0.9999f) << "turned about along the same line";
  EXPECT_LT(vk::distance(mover->transform().position(), end), 2.0f);
  f.frames(100);
  EXPECT_NEAR(vk::dot(mover->transform().position() - start, dir), length - 10.0f, 2.0f) << "coming back";
}

INSTANTIATE_TEST_SUITE_P(Maps, Sliding,
                         testing::Values(SlideCase{0, "OLD_MAP2/TRAFFIC/SLIDING_TRAFFIC/FERRY", 6, false},
                                         SlideCase{1, "NEW_MAP/TRAFFIC/SLIDING_TRAFFIC/BARGE", 12, false},
                                         SlideCase{2, "NEW_MAP2/TRAFFIC/SLIDING_TRAFFIC/TRAIN", 32, true}));

}  // namespace
