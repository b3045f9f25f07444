#pragma once
// Routines: timed steps written as coroutines.
//
//   vk::Routine GAME_MANAGER::delayed_return() {
//     co_await vk::wait_seconds(2);   // game time: stops while the time scale is 0
//     ...
//   }
//   start_routine(delayed_return());
//
// A routine runs at once until its first wait and is resumed in the routine phase of later
// frames. Write routines as member functions or take parameters by value: a lambda's captures
// die with the lambda, before the routine resumes.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace vk {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds };

struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
};
inline Wait next_frame() { return {WaitKind::NextFrame, 0}; }
inline Wait wait_seconds(double s) { return {WaitKind::GameSeconds, s}; }
inline Wait wait_realtime(double s) { return {WaitKind::RealSeconds, s}; }

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;  // wake-up time on the clock of kind
    long frame = -1;   // the frame the wait started in: NextFrame resumes on a later frame
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(Wait w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Identifies a started routine; stop() cancels it if it is still waiting.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  void stop() const;
  bool running() const;
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace vk
