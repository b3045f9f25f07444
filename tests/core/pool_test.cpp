// Prefab instances given back to the pool are hidden and kept, and shown again by the next take.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "harness/TestWorld.h"
#include "platform/core/AssetDb.h"
#include "platform/core/PrefabPool.h"

namespace {

using vkt::hook_log;
using Log = std::vector<std::string>;

struct Pool : testing::Test {
  vkt::TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  vk::PrefabPool& pool = vk::PrefabPool::get();
  Pool() {
    e.assets().add(vk::AssetKind::Prefab, "PICKUP",
                   {{"components", {{{"type", "Recorder"}, {"fields", {{"label", "p"}}}}}},
                    {"children", {{{"name", "Glow"}}}}});
    hook_log().clear();
  }
};

TEST_F(Pool, AGivenBackInstanceIsReusedHiddenUntilTaken) {
  vk::GameObject* holder = e.create_object("Holder");
  vk::GameObject* a = pool.take("PICKUP", {1, 2, 3}, vk::Quat::identity(), holder);
  vk::GameObject* b = pool.take("PICKUP", {4, 5, 6}, vk::Quat::identity());
  ASSERT_NE(a, b);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(a->transform().position(), (vk::Vec3{1, 2, 3}));
  EXPECT_EQ(hook_log(), (Log{"p:create", "p:enable", "p:create", "p:enable"}));

  hook_log().clear();
  pool.give_back(a);
  EXPECT_FALSE(a->active_self());
  EXPECT_EQ(a->parent(), nullptr) << "kept apart from what it was under";
  e.destroy(holder);
  w.frames(1);
  EXPECT_EQ(pool.kept("PICKUP"), 1u) << "removing its old parent leaves it kept";
  pool.give_back(a);
  EXPECT_EQ(pool.kept("PICKUP"), 1u) << "given back twice is kept once";

  hook_log().clear();
  vk::GameObject* again = pool.take("PICKUP", {7, 8, 9}, vk::Quat::euler(0, 90, 0));
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->active_in_hierarchy());
  EXPECT_EQ(a->transform().position(), (vk::Vec3{7, 8, 9}));
  EXPECT_EQ(a->find_child("Glow")->parent(), a);
  EXPECT_EQ(hook_log(), (Log{"p:enable"})) << "shown again, not made again";
  EXPECT_EQ(pool.kept("PICKUP"), 0u);
  EXPECT_NE(pool.take("PICKUP", {}, vk::Quat::identity()), b) << "an instance in use is never handed out";
}

TEST_F(Pool, WarmedInstancesWaitHiddenAndForeignOrRemovedOnesAreNotKept) {
  pool.warm("PICKUP", 3);
  EXPECT_EQ(pool.kept("PICKUP"), 3u);
  size_t objects = e.object_count();
  vk::GameObject* a = pool.take("PICKUP", {}, vk::Quat::identity());
  EXPECT_EQ(e.object_count(), objects) << "taken from the warm ones";

  vk::GameObject* foreign = e.create_object("Stranger");
  pool.give_back(foreign);
  EXPECT_TRUE(foreign->removal_pending()) << "what the pool did not make is removed";

  pool.give_back(a);
  e.destroy(a);
  w.frames(1);
  EXPECT_EQ(pool.kept("PICKUP"), 2u);
  vk::GameObject* fresh = pool.take("PICKUP", {}, vk::Quat::identity());
  EXPECT_TRUE(fresh->active_in_hierarchy());
}

}  // namespace
