// Skid marks: the sandbox's manager under the real car's wheels, and its ring of marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "Sandbox.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/RovakSkidmarks.h"

using vkt::Sandbox;

namespace {

// Corners of each mark's quad that has an area (the first mark of a trail has none).
std::vector<vk::Vec3> laid_quads(const vk::Mesh& m) {
  std::vector<vk::Vec3> centres;
  for (size_t v = 0; v + 3 < m.vertices.size(); v += 4)
    if (vk::distance(m.vertices[v], m.vertices[v + 3]) > 1e-3f)
      centres.push_back((m.vertices[v] + m.vertices[v + 3]) * 0.5f);
  return centres;
}

struct Ring {
  vkt::TestWorld w;
  RovakSkidmarks* marks = nullptr;
  vk::MeshRenderer* renderer = nullptr;
  explicit Ring(int size) {
    vk::GameObject* o = w.engine().create_object("SKIDMARKS");
    o->set_active(false);  // created once shown, with its ring size set
    renderer = o->add_component<vk::MeshRenderer>();
    marks = o->add_component<RovakSkidmarks>();
    marks->maxMarks = size;
    o->set_active(true);
  }
  const vk::Mesh& mesh() const { return *renderer->mesh_data(); }
};

}  // namespace

TEST(Skidmarks, ASlidingCarMarksTheGroundUnderItsWheels) {
  Sandbox s;
  auto* marks = s.engine().find_component<RovakSkidmarks>();
  ASSERT_NE(marks, nullptr);
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.frames(20);
  ASSERT_EQ(marks->mark_count(), 0);
  s.body().set_velocity({0, 0, 8});  // broadside across the road
  s.frames(15);
  EXPECT_GT(marks->mark_count(), 8);
  const auto quads = laid_quads(*marks->get_component<vk::MeshRenderer>()->mesh_data());
  ASSERT_FALSE(quads.empty());
  for (const vk::Vec3& q : quads) {
    EXPECT_LT(vk::distance(q, s.position()), 3.0f);
    EXPECT_NEAR(q.y, s.position().y - 0.4f, 0.6f);  // on the road, not in the air
  }
}

TEST(Skidmarks, ARollingCarLeavesNone) {
  Sandbox s;
  auto* marks = s.engine().find_component<RovakSkidmarks>();
  s.teleport(vkt::kStraight, vkt::kStraightYaw);
  s.seconds(2.5f);  // the engine starts
  s.gas(1);         // full gas from standstill: the traction control keeps the wheels from spinning
  s.seconds(6);
  s.gas(0);
  s.seconds(2);
  EXPECT_GT(s.kmh(), 30);
  EXPECT_EQ(marks->mark_count(), 0);
}

TEST(Skidmarks, TheRingWrapsAndKeepsTheNewestMarks) {
  Ring r(8);
  ASSERT_EQ(r.mesh().vertices.size(), 32u);
  int trail = -1;
  for (int i = 0; i < 20; ++i) trail = r.marks->add_mark({float(i), 0, 0}, {0, 1, 0}, trail);
  EXPECT_EQ(r.marks->mark_count(), 8);
  EXPECT_EQ(r.mesh().vertices.size(), 32u);
  EXPECT_EQ(r.mesh().triangles.size(), 48u);
  // The eight quads left are those ending at marks 12..19, each joined to the mark before it.
  auto quads = laid_quads(r.mesh());
  ASSERT_EQ(quads.size(), 8u);
  std::sort(quads.begin(), quads.end(), [](vk::Vec3 a, vk::Vec3 b) { return a.x < b.x; });
  EXPECT_NEAR(quads.front().x, 11.5f, 1e-4f);
  EXPECT_NEAR(quads.back().x, 18.5f, 1e-4f);
  // Quads face up.
  const vk::Mesh& m = r.mesh();
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    const vk::Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                   c = m.vertices[m.triangles[t + 2]];
    EXPECT_GE(vk::cross(b - a, c - a).y, 0);
  }
}

TEST(Skidmarks, TrailsJoinOnlyMarksStillHeldAndFarEnoughApart) {
  Ring r(4);
  int a = r.marks->add_mark({0, 0, 0}, {0, 1, 0}, -1);
  EXPECT_EQ(r.marks->add_mark({0, 0, 0.1f}, {0, 1, 0}, a), a);  // too close: nothing laid
  EXPECT_EQ(r.marks->mark_count(), 1);
  int other = -1;
  for (int i = 0; i < 4; ++i) other = r.marks->add_mark({10, 0, float(i)}, {0, 1, 0}, other);
  // Mark `a` has been overwritten: continuing from it begins a new trail, not a quad back to 0,0,0.
  r.marks->add_mark({0, 0, 1}, {0, 1, 0}, a);
  for (const vk::Vec3& q : laid_quads(r.mesh())) EXPECT_NEAR(q.x, 10, 1e-4f);
}
