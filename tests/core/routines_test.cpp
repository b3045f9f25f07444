/*
 * Checks the life of coroutine routines: when they first run, which clock their waits follow and
 * what stops them. Each test starts routines on a Timed component, advances the world and reads
 * the texts they left in its done list. The engine's routine count shows whether stopped and
 * finished routines are dropped.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "harness/TestWorld.h"
#include "platform/core/Time.h"

namespace {

class Timed : public vk::Component {
  VK_COMPONENT(Timed)
  std::vector<std::string> done;
  // The text is taken by value so that it lives in the coroutine frame; a reference to the
  // caller's temporary would dangle after the first wait.
  vk::Routine after(double s, bool real, std::string what) {
    if (real)
      co_await vk::wait_realtime(s);
    else
      co_await vk::wait_seconds(s);
    done.push_back(what);
  }
  vk::Routine steps() {
    done.push_back("a");
    co_await vk::next_frame();
    done.push_back("b");
    co_await vk::wait_seconds(0.5);
    done.push_back("c");
  }
};
VK_REGISTER(Timed);

// Members are initialised in the order declared, so the world must come first, then the object,
// then its component.
struct Fixture {
  vkt::TestWorld w{{.real_assets = false}};
  vk::GameObject* o = w.engine().create_object("T");
  Timed* t = o->add_component<Timed>();
};

TEST(Routines, GameTimeWaitsStopAtTimeScaleZeroRealTimeOnesDoNot) {
  Fixture f;
  f.t->start_routine(f.t->after(1.0, false, "game"));
  f.t->start_routine(f.t->after(1.0, true, "real"));
  vk::Time::set_time_scale(0);
  f.w.seconds(1.5);
  EXPECT_EQ(f.t->done, std::vector<std::string>{"real"});
  vk::Time::set_time_scale(1);
  f.w.seconds(1.05);
  EXPECT_EQ(f.t->done, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, RunToFirstWaitAtOnceThenResumeOnLaterFrames) {
  Fixture f;
  f.t->start_routine(f.t->steps());
  EXPECT_EQ(f.t->done, std::vector<std::string>{"a"});
  f.w.frames(1);
  EXPECT_EQ(f.t->done, (std::vector<std::string>{"a", "b"}));
  // The 0.5 second wait takes about 30 frames from "b": 29 are just short of it, and two more pass
  // it without depending on rounding.
  f.w.frames(29);
  EXPECT_EQ(f.t->done.size(), 2u);
  f.w.frames(2);
  EXPECT_EQ(f.t->done, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(f.w.engine().routine_count(), 0u);
}

TEST(Routines, CancelHideAndRemoveStopThem) {
  Fixture f;
  vk::RoutineHandle h = f.t->start_routine(f.t->after(0.1, false, "cancelled"));
  EXPECT_TRUE(h.running());
  h.stop();
  EXPECT_FALSE(h.running());
  f.t->start_routine(f.t->after(0.1, false, "hidden"));
  // Hiding stops the routine for good; showing the object again does not resume it.
  f.o->set_active(false);
  f.o->set_active(true);
  f.w.seconds(0.5);
  EXPECT_TRUE(f.t->done.empty());
  EXPECT_EQ(f.w.engine().routine_count(), 0u);

  f.t->start_routine(f.t->after(0.1, false, "removed"));
  f.w.engine().destroy(f.o);
  f.w.seconds(0.5);
  EXPECT_EQ(f.w.engine().routine_count(), 0u);
}

TEST(Routines, DisablingTheComponentKeepsThemRunning) {
  Fixture f;
  f.t->start_routine(f.t->after(0.1, false, "ran"));
  f.t->set_enabled(false);
  f.w.seconds(0.2);
  EXPECT_EQ(f.t->done, std::vector<std::string>{"ran"});
}

TEST(Routines, HiddenObjectStartsNone) {
  Fixture f;
  f.o->set_active(false);
  // Even a zero wait leaves no running routine here, because the object is hidden when it is
  // started.
  vk::RoutineHandle h = f.t->start_routine(f.t->after(0, false, "x"));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(f.w.engine().routine_count(), 0u);
}

}  // namespace
