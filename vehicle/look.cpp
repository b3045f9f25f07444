#include "vehicle/look.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/Device.h"
#include "velkor/ids.h"

VK_REGISTER(look);

namespace {
enum Phase { Began, Moved, Ended };
}  // namespace

void look::fields(vk::FieldVisitor& v) {
  v("kJoystikEnabled", kJoystikEnabled);
  v("kJoystickSpeed", kJoystickSpeed);
  v("kInverse", kInverse);
  v("kMovementSpeed", kMovementSpeed);
}

void look::on_start() {
  if (engine().scene_index() == scenes::kChampionship) set_enabled(false);
  const vk::Vec2 screen = vk::screen_size();
  joystickMin = {screen.x * 0.02f, screen.y * 0.02f};
  joystickSize = {screen.x * 0.2f, screen.y * 0.2f};
}

void look::route(int id, int phase, vk::Vec2 p) {
  if (phase == Began) {
    const bool in_pad = p.x >= joystickMin.x && p.y >= joystickMin.y &&
                        p.x <= joystickMin.x + joystickSize.x && p.y <= joystickMin.y + joystickSize.y;
    // The first finger down in the pad is kept out of looking; a second one there can still become
    // the look finger.
    if (in_pad && kJoystikEnabled && leftFingerId == -1) {
      leftFingerId = id;
    } else if (rightFingerId == -1) {
      rightFingerId = id;
      rightFingerStartPoint = rightFingerCurrentPoint = rightFingerLastPoint = p;
      isRotating = false;
    }
  } else if (phase == Moved) {
    if (id == rightFingerId) {
      rightFingerCurrentPoint = p;
      // A drag begins only once the finger leaves its start point, so a still tap turns nothing.
      if (!(p == rightFingerStartPoint)) isRotating = true;
    }
  } else {
    if (id == leftFingerId) leftFingerId = -1;
    if (id == rightFingerId) rightFingerId = -1, isRotating = false;
  }
}

void look::on_late_update() {
  // Each turn sets this to 5, so it runs out about 2.5 s after the last one.
  if (ANGLE > 0) ANGLE -= 2 * vk::Time::delta();
  vk::Input& in = vk::Input::get();
  for (const vk::Touch& t : in.touches()) {
    const int phase = t.phase == vk::TouchPhase::Began                                          ? Began
                      : t.phase == vk::TouchPhase::Ended || t.phase == vk::TouchPhase::Canceled ? Ended
                                                                                                : Moved;
    route(t.id, phase, t.position);
  }
  const auto mouse = vk::Input::kMouseButton;
  if (in.key_pressed(mouse))
    route(kMouseFinger, Began, in.mouse_position());
  else if (in.key_released(mouse))
    route(kMouseFinger, Ended, in.mouse_position());
  else if (in.key(mouse))
    route(kMouseFinger, Moved, in.mouse_position());
}

void look::on_update() {
  if (rightFingerId == -1 || !isRotating) return;
  // Either input at 0.8 or beyond, in either direction, holds the view still. The last point is
  // not advanced meanwhile.
  if (!(std::fabs(GAS) < 0.8f && std::fabs(STEER) < 0.8f)) return;
  vk::Camera* cam = vk::Camera::main();
  if (!cam) return;
  ANGLE = 5;
  const vk::Vec3 a = cam->screen_point_to_ray(rightFingerLastPoint).direction;
  const vk::Vec3 b = cam->screen_point_to_ray(rightFingerCurrentPoint).direction;
  auto yaw = [](vk::Vec3 d) { return std::atan2(d.x, d.z) * vk::kRad2Deg; };
  auto pitch = [](vk::Vec3 d) { return std::asin(std::clamp(d.y, -1.0f, 1.0f)) * vk::kRad2Deg; };
  // Yaw jumps between 180 and -180 behind the viewer: a plain difference from 179 to -179 would
  // read -358 for a turn of 2.
  const float dyaw = vk::delta_angle(yaw(a), yaw(b));
  const float dpitch = pitch(b) - pitch(a);
  // Yaw goes to this object, pitch to the camera alone. A yaw change of 3 degrees turns by -3, or
  // by 6 with kInverse; the same pitch change gives -6, or 3 with kInverse.
  transform().rotate({0, kInverse ? 2 * dyaw : -dyaw, 0}, true);
  cam->transform().rotate({kInverse ? dpitch : -2 * dpitch, 0, 0});
  rightFingerLastPoint = rightFingerCurrentPoint;
}
