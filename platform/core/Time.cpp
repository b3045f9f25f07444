/*
 * Answers time queries from the current engine's clock. During a physics step delta and time
 * switch to the fixed step's values, while unscaled and real time do not; a negative time scale is
 * stored as 0.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace vk {

float Time::delta() {
  auto& c = Engine::current().clock();
  return c.in_fixed_step ? kFixedDelta : c.delta;
}
float Time::unscaled_delta() { return Engine::current().clock().unscaled_delta; }
double Time::time() {
  auto& c = Engine::current().clock();
  return c.in_fixed_step ? c.fixed_time : c.time;
}
double Time::realtime() { return Engine::current().clock().realtime; }
float Time::time_scale() { return Engine::current().clock().time_scale; }
void Time::set_time_scale(float s) { Engine::current().clock().time_scale = s < 0 ? 0 : s; }
long Time::frame_count() { return Engine::current().clock().frame_count; }
bool Time::in_fixed_step() { return Engine::current().clock().in_fixed_step; }

}  // namespace vk
