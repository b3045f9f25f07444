/*
 * The angle is computed afresh from the controller's static speed or rpm, so jitter never adds up;
 * 77 km/h or 4500 rpm puts the needle at zero.
 */
#include "vehicle/DASH.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "vehicle/RovakCarControllerV2.h"

VK_REGISTER(DASH);
VK_REGISTER(DASH1);

namespace {
void turn(vk::Component& c, float& rot, float angle) {
  rot = angle + vk::Random::range(-0.9f, 0.9f);
  c.transform().set_local_euler_angles({0, 0, rot});
}
}  // namespace

void DASH::on_late_update() { turn(*this, speed_rot, angle(RovakCarControllerV2::my_speed)); }
void DASH1::on_late_update() { turn(*this, speed_rot, angle(RovakCarControllerV2::my_rpm)); }
