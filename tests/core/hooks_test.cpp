#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Recorder.h"
#include "harness/TestWorld.h"

using vkt::hook_log;
using vkt::Recorder;
using Log = std::vector<std::string>;

namespace {

// The pointers do not own anything: the engine owns the objects after adopt(), so they dangle once
// a destroyed object is gone at the end of a frame.
struct Scene {
  vk::Engine& e;
  vk::GameObject* parent = nullptr;
  vk::GameObject* child = nullptr;
  Recorder* p = nullptr;
  Recorder* c = nullptr;
};

// Builds "P" with child "C", each with a recorder, outside the engine, then adopts them.
Scene build(vk::Engine& e, bool child_active, bool child_enabled) {
  auto parent = std::make_unique<vk::GameObject>("P");
  auto child = std::make_unique<vk::GameObject>("C");
  // The raw pointers are taken here because both unique_ptrs are empty after the moves below.
  Scene s{e, parent.get(), child.get()};
  s.p = parent->add_component<Recorder>();
  // Outside the engine adding a component runs no hook yet, so a label set before adopt() already
  // shows in "P:create".
  s.p->label = "P";
  s.c = child->add_component<Recorder>();
  s.c->label = "C";
  s.c->set_enabled(child_enabled);
  child->set_parent(parent.get(), false);
  child->set_active(child_active);
  std::vector<std::unique_ptr<vk::GameObject>> objs;
  objs.push_back(std::move(parent));
  objs.push_back(std::move(child));
  e.adopt(std::move(objs));
  return s;
}

struct HookCase {
  const char* name;
  bool child_active;
  bool child_enabled;
  std::function<void(Scene&)> act;
  Log expected;  // hooks after the first frame, during act and the frame after it
  // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }
};

class Hooks : public testing::TestWithParam<HookCase> {};

TEST_P(Hooks, RunInOrder) {
  const HookCase& hc = GetParam();
  vkt::TestWorld w({.real_assets = false});
  hook_log().clear();
  Scene s = build(w.engine(), hc.child_active, hc.child_enabled);
  w.frames(1);
  // Drops the create, enable, start and first update entries, so the expected list begins with
  // what act causes.
  hook_log().clear();
  hc.act(s);
  w.frames(1);
  EXPECT_EQ(hook_log(), hc.expected);
}

// Enable and disable are logged during act, while updates come from the frame after it. A hidden
// parent therefore leaves only the two disables. Removal waits for the frame end, so the doomed
// objects still update, and the whole subtree is disabled before any of it is destroyed.
INSTANTIATE_TEST_SUITE_P(
    Activation, Hooks,
    testing::Values(
        HookCase{"steady", true, true, [](Scene&) {}, {"P:update", "C:update", "P:late", "C:late"}},
        HookCase{"hide_parent_disables_both", true, true, [](Scene& s) { s.parent->set_active(false); },
                 {"P:disable", "C:disable"}},
        HookCase{"authored_hidden_child_created_when_shown", false, true,
                 [](Scene& s) { s.child->set_active(true); },
                 {"C:create", "C:enable", "C:start", "P:update", "C:update", "P:late", "C:late"}},
        HookCase{"disabled_component_gets_no_start", true, false, [](Scene&) {}, {"P:update", "P:late"}},
        HookCase{"enabling_later_starts_once", true, false, [](Scene& s) { s.c->set_enabled(true); },
                 {"C:enable", "C:start", "P:update", "C:update", "P:late", "C:late"}},
        HookCase{"disable_component", true, true, [](Scene& s) { s.c->set_enabled(false); },
                 {"C:disable", "P:update", "P:late"}},
        HookCase{"show_again_no_second_create_or_start", true, true,
                 [](Scene& s) {
                   // No frame runs between the two calls, yet both changes are logged, so
                   // activation is handled at once and not compared at the frame end.
                   s.child->set_active(false);
                   s.child->set_active(true);
                 },
                 {"C:disable", "C:enable", "P:update", "C:update", "P:late", "C:late"}},
        HookCase{"hidden_child_stays_hidden_when_parent_shown", false, true,
                 [](Scene& s) {
                   // The child keeps its own inactive flag, so toggling the parent brings only P
                   // back.
                   s.parent->set_active(false);
                   s.parent->set_active(true);
                 },
                 {"P:disable", "P:enable", "P:update", "P:late"}},
        HookCase{"remove_is_deferred_to_frame_end", true, true, [](Scene& s) { s.e.destroy(s.parent); },
                 {"P:update", "C:update", "P:late", "C:late", "P:disable", "C:disable", "P:destroy",
                  "C:destroy"}},
        HookCase{"remove_component", true, true, [](Scene& s) { s.e.destroy(s.c); },
                 {"P:update", "C:update", "P:late", "C:late", "C:disable", "C:destroy"}}),
    [](const testing::TestParamInfo<HookCase>& i) { return i.param.name; });

TEST(Hooks, FirstFrameCreatesEnablesThenStartsBeforeUpdate) {
  vkt::TestWorld w({.real_assets = false});
  hook_log().clear();
  build(w.engine(), true, true);
  // adopt() finishes create and enable for one object before it goes on to the next, parent first.
  // Start waits for the next frame.
  EXPECT_EQ(hook_log(), (Log{"P:create", "P:enable", "C:create", "C:enable"}));
  hook_log().clear();
  w.frames(1);
  // Every start comes before the first update, so an update can rely on what other components set
  // up in start.
  EXPECT_EQ(hook_log(), (Log{"P:start", "C:start", "P:update", "C:update", "P:late", "C:late"}));
}

TEST(Hooks, ComponentAddedAtRunTimeIsCreatedAtOnce) {
  vkt::TestWorld w({.real_assets = false});
  vk::GameObject* o = w.engine().create_object("X");
  hook_log().clear();
  o->add_component<Recorder>()->label = "X";  // label set after create: hooks log the default
  EXPECT_EQ(hook_log(), (Log{"r:create", "r:enable"}));
}

TEST(Hooks, RemovedObjectReferencesReadNull) {
  vkt::TestWorld w({.real_assets = false});
  Scene s = build(w.engine(), true, true);
  vk::Ref<vk::GameObject> child(s.child);
  vk::Ref<Recorder> rec(s.c);
  w.engine().destroy(s.parent);
  EXPECT_TRUE(child);  // still there until the frame ends
  w.frames(1);
  // Destroying the parent takes the child with it. A Ref then reads null, whereas s.child is now a
  // dangling pointer.
  EXPECT_FALSE(child);
  EXPECT_FALSE(rec);
  EXPECT_EQ(w.engine().find("C"), nullptr);
}

TEST(Time, FixedStepsFollowScaledTime) {
  vkt::TestWorld w({.real_assets = false});
  vk::GameObject* o = w.engine().create_object("F");
  auto* r = o->add_component<Recorder>();
  w.frames(60);  // one second
  // 50 steps in one second means a fixed step of 0.02 seconds, independent of the 60 frames.
  EXPECT_EQ(r->fixed_updates, 50);
  vk::Time::set_time_scale(0);
  w.frames(60);
  EXPECT_EQ(r->fixed_updates, 50);
  EXPECT_NEAR(vk::Time::time(), 1.0, 1e-6);
  EXPECT_NEAR(vk::Time::realtime(), 2.0, 1e-6);
  vk::Time::set_time_scale(0.5f);
  w.frames(60);
  // At half speed 60 frames add 0.5 seconds of game time, so 25 more steps: 50 + 25 = 75.
  EXPECT_EQ(r->fixed_updates, 75);
  EXPECT_EQ(vk::Time::frame_count(), 180);
}

TEST(Time, ZeroAndBadFrameTimesAdvanceNothing) {
  vkt::TestWorld w({.real_assets = false});
  w.engine().step_frame(0);
  w.engine().step_frame(-1);
  // NaN compares false with everything, so a plain test for a negative time would let it through.
  w.engine().step_frame(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(vk::Time::time(), 0.0);
  // A frame with an unusable length still counts as a frame, though the clock stays at zero.
  EXPECT_EQ(vk::Time::frame_count(), 3);
}

}  // namespace

// ---- changes made by a hook during a frame's pass ----

// Logs its updates and runs its action (once) in its first update after being armed.
class Actor : public vk::Component {
  VK_COMPONENT(Actor)
  std::string label;
  std::function<void()> action;
  void on_update() override {
    hook_log().push_back(label + ":update");
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// Declares no type of its own: its late update must still be called.
class LateActor : public Actor {
 public:
  void on_late_update() override { hook_log().push_back(label + ":late"); }
};

struct Row {
  vk::Engine& e;
  std::vector<Actor*> a;  // "A", "B", "C" on objects of their own, in creation order
};

struct PassCase {
  const char* name;
  std::function<void(Row&)> arm;  // before the frame: set actions or state
  Log expected;                   // updates of that frame and the next
  friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

// A frame with the component switched off, so the lists drop it before it is switched on again.
void frame_between(Row& r) {
  r.e.step_frame(1.0f / 60);
  hook_log().clear();
}

class HookPass : public testing::TestWithParam<PassCase> {};

TEST_P(HookPass, SeesChangesAsAWalkOverEveryComponentWould) {
  vkt::TestWorld w({.real_assets = false});
  Row row{w.engine(), {}};
  for (const char* name : {"A", "B", "C"}) {
    Actor* a = w.engine().create_object(name)->add_component<Actor>();
    a->label = name;
    row.a.push_back(a);
  }
  w.frames(1);
  hook_log().clear();
  GetParam().arm(row);
  w.frames(2);
  EXPECT_EQ(hook_log(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HookPass,
    testing::Values(
        PassCase{"earlier_disables_later",
                 [](Row& r) { r.a[0]->action = [&r] { r.a[1]->set_enabled(false); }; },
                 {"A:update", "C:update", "A:update", "C:update"}},
        PassCase{"earlier_hides_later",
                 [](Row& r) { r.a[0]->action = [&r] { r.a[2]->game_object().set_active(false); }; },
                 {"A:update", "B:update", "A:update", "B:update"}},
        PassCase{"earlier_enables_later_again",
                 [](Row& r) {
                   r.a[1]->set_enabled(false);
                   r.a[0]->action = [&r] { r.a[1]->set_enabled(true); };
                 },
                 {"A:update", "B:update", "C:update", "A:update", "B:update", "C:update"}},
        PassCase{"later_enables_earlier_again",
                 [](Row& r) {
                   r.a[0]->set_enabled(false);
                   frame_between(r);
                   r.a[2]->action = [&r] { r.a[0]->set_enabled(true); };
                 },
                 {"B:update", "C:update", "A:update", "B:update", "C:update"}},
        PassCase{"disabled_and_enabled_keeps_its_place",
                 [](Row& r) {
                   r.a[0]->set_enabled(false);
                   frame_between(r);
                   r.a[0]->set_enabled(true);
                 },
                 {"A:update", "B:update", "C:update", "A:update", "B:update", "C:update"}},
        PassCase{"switched_on_during_the_pass_starts_next_frame",
                 [](Row& r) {
                   Actor* b = r.e.create_object("B2")->add_component<Actor>();
                   b->label = "B2";
                   b->set_enabled(false);
                   r.a[0]->action = [b] { b->set_enabled(true); };
                 },
                 {"A:update", "B:update", "C:update", "A:update", "B:update", "C:update", "B2:update"}},
        PassCase{"created_during_the_pass_waits",
                 [](Row& r) {
                   r.a[0]->action = [&r] { r.e.create_object("D")->add_component<Actor>()->label = "D"; };
                 },
                 {"A:update", "B:update", "C:update", "A:update", "B:update", "C:update", "D:update"}},
        PassCase{"subclass_without_its_own_declaration",
                 [](Row& r) {
                   auto* late = r.e.create_object("L")->add_component<LateActor>();
                   late->label = "L";
                 },
                 {"A:update", "B:update", "C:update", "L:update", "L:late", "A:update", "B:update",
                  "C:update", "L:update", "L:late"}}),
    [](const testing::TestParamInfo<PassCase>& i) { return i.param.name; });
