/*
 * Records what a suspended routine waits for, and lets a handle stop or query it by id while an
 * engine exists.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace vk {

std::suspend_always Routine::promise_type::await_transform(Wait w) {
  auto& c = Engine::current().clock();
  kind = w.kind;
  frame = c.frame_count;
  // Only RealSeconds counts on realtime; at game time 10, another wait of 2 seconds ends at 12.
  until = w.kind == WaitKind::RealSeconds ? c.realtime + w.seconds : c.time + w.seconds;
  return {};
}

void RoutineHandle::stop() const {
  if (id_ && Engine::exists()) Engine::current().stop_routine(id_);
}

bool RoutineHandle::running() const { return id_ && Engine::exists() && Engine::current().routine_running(id_); }

}  // namespace vk
