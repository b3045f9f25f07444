// A transform's version grows whenever it or an ancestor changes, whether its pose was read since
// (cached) or not (stale); reading a pose never changes it.
#include <gtest/gtest.h>

#include <functional>

#include "harness/TestWorld.h"
#include "platform/core/Transform.h"

namespace {

struct Chain {
  vk::GameObject* grand;
  vk::GameObject* parent;
  vk::GameObject* child;
};

struct VersionCase {
  const char* name;
  std::function<void(Chain&)> change;
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class TransformVersion : public testing::TestWithParam<std::tuple<VersionCase, bool>> {};

TEST_P(TransformVersion, GrowsOnEveryChangeUpTheChain) {
  const auto& [c, read_first] = GetParam();
  vkt::TestWorld w({.real_assets = false});
  Chain ch{w.engine().create_object("G"), nullptr, nullptr};
  ch.parent = w.engine().create_object("P", ch.grand);
  ch.child = w.engine().create_object("C", ch.parent);
  vk::Transform& t = ch.child->transform();
  if (read_first) (void)t.position();  // cached pose
  const unsigned before = t.version();
  (void)t.position();
  EXPECT_EQ(t.version(), before) << "reading the pose changes nothing";
  const unsigned long moves = vk::Transform::changes();
  c.change(ch);
  EXPECT_NE(t.version(), before);
  EXPECT_GT(vk::Transform::changes(), moves);
  const unsigned after = t.version();
  (void)t.position();
  EXPECT_EQ(t.version(), after) << "the pose read again keeps the new version";
}

INSTANTIATE_TEST_SUITE_P(
    Chain, TransformVersion,
    testing::Combine(
        testing::Values(
            VersionCase{"own_move", [](Chain& c) { c.child->transform().set_local_position({1, 0, 0}); }},
            VersionCase{"parent_turns", [](Chain& c) { c.parent->transform().set_local_euler_angles({0, 30, 0}); }},
            VersionCase{"grandparent_scales", [](Chain& c) { c.grand->transform().set_local_scale({2, 2, 2}); }},
            VersionCase{"grandparent_moves_twice_unread",
                        [](Chain& c) {
                          c.grand->transform().set_local_position({1, 0, 0});
                          c.grand->transform().set_local_position({2, 0, 0});
                        }}),
        testing::Bool()),
    [](const auto& i) {
      return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "_cached" : "_stale");
    });

}  // namespace
