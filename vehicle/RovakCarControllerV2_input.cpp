// The driver's inputs: keyboard, touch buttons, the on-screen steering wheel and the event lock.
#include "vehicle/RovakCarControllerV2.h"

#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiService.h"
#include "profile/Prefs.h"
#include "state/GAME_MANAGER_state.h"
#include "state/TIMER_state.h"
#include "vehicle/RovakCarControllerV2_parts.h"
#include "vehicle/RovakDashboardInputs.h"
#include "vehicle/RovakMobileButtons.h"

using namespace car_parts;

void RovakCarControllerV2::setup_controls() {
  buttons_ = engine().find_component<RovakMobileButtons>();
  // The rev display is hidden in some views; its values are kept up to date all the same.
  for (vk::GameObject* root : engine().roots())
    if (!dash_) dash_ = root->get_component_in_children<RovakDashboardInputs>(true);
  if (!buttons_) mobileController = false;
  if (scene() == scenes::kMenu || !buttons_) return;
  if (buttons_->steeringWheel) buttons_->steeringWheel->set_active(CNTRL == 1);
  const bool arrows = CNTRL == 0;
  if (buttons_->leftArrow) buttons_->leftArrow->game_object().set_active(arrows);
  if (buttons_->rightArrow) buttons_->rightArrow->game_object().set_active(arrows);
  if (CNTRL == 2) gyroTiltMultiplier = float(prefs::get_int("TILT"));
}

void RovakCarControllerV2::button_reset() {
  if (buttons_) buttons_->reset_buttons();
}

void RovakCarControllerV2::event_control_lock() {
  // The lock hands the controls back once, when the countdown passes 3.5 s, so that an event end
  // that took them later is not undone by it.
  static constexpr float kUnlock = 3.5f;
  if (GAME_MANAGER_state::start__race_timer < kUnlock) {
    canControl = false;
    lock_held_ = true;
    return;
  }
  if (lock_held_) canControl = true;
  lock_held_ = false;
  if (is_player() && speed > 1 && TIMER_state::race_start == 0) TIMER_state::race_start = 1;
}

void RovakCarControllerV2::keyboard_input() {
  vk::Input& in = vk::Input::get();
  const float vertical = in.axis("Vertical"), horizontal = in.axis("Horizontal"), jump = in.axis("Jump");
  // A desktop player shifts the manual gearbox with E and Q, as the on-screen + and - buttons do.
  if (!automaticGear && in.key_pressed("e")) SHIFT_UP();
  if (!automaticGear && in.key_pressed("q")) SHIFT_DOWN();
  // On a desktop the keyboard also drives a car with touch controls, while a key is held.
  if (mobileController) {
    keyboard_active_ = vertical != 0 || horizontal != 0 || jump != 0;
    if (!keyboard_active_) return;
  }
  if (!mobileController && in.key_pressed("i")) KillOrStartEngine();
  const float dt = vk::Time::delta();
  gasInput = ease(gasInput, changingGear ? 0 : std::max(0.0f, vertical), 10 * dt);
  brakeInput = ease(brakeInput, std::max(0.0f, -vertical), 10 * dt);
  handbrakeInput = jump;
  steerInput = ease(steerInput, horizontal, 20 * dt);
}

void RovakCarControllerV2::touch_input() {
  using B = RovakMobileButtons;
  gasInput = changingGear ? 0 : B::value(buttons_->gasPedal);
  brakeInput = B::value(buttons_->brakePedal);
  handbrakeInput = B::value(buttons_->handbrakeGui) > 0.1f ? 1.0f : 0.0f;
  if (CNTRL == 2)
    steerInput = vk::Input::get().tilt().x * gyroTiltMultiplier;
  else if (CNTRL == 1)
    steerInput = car::steering_wheel_steer(steeringWheelAngle, steeringWheelMaximumsteerAngle);
  else
    steerInput = B::value(buttons_->rightArrow) - B::value(buttons_->leftArrow);
}

void RovakCarControllerV2::steering_wheel_widget() {
  if (!buttons_ || !buttons_->steeringWheel || CNTRL != 1) return;
  vk::GameObject& wheel_image = *buttons_->steeringWheel;
  if (!wheel_image.active_in_hierarchy()) return;
  // A wheel made not interactable (a control that can be greyed out) is deaf to touches.
  auto* control = wheel_image.get_component<vk::Selectable>();
  const vk::Pointer* p =
      !control || control->is_interactable() ? vk::UiService::get().pointer_on(wheel_image) : nullptr;
  auto* image = wheel_image.get_component<vk::Image>();
  if (p) {
    auto* rect = wheel_image.get_component<vk::RectTransform>();
    const vk::Vec2 centre = rect ? rect->screen_rect().center() : vk::Vec2{};
    const vk::Vec2 d = p->position - centre;
    // Bearing of the touch from the screen's up direction, 0..180°, measured every step so that a
    // pass through the dead zone turns the wheel by nothing.
    const float len = d.length();
    const float bearing = len > 0 ? std::acos(std::clamp(d.y / len, -1.0f, 1.0f)) * vk::kRad2Deg : 0;
    if (touch_was_down_ && len > steeringWheelCenterDeadZoneRadius) {
      const float change = bearing - last_touch_bearing_;
      steeringWheelAngle += d.x <= 0 ? -change : change;
    }
    last_touch_bearing_ = bearing;
    touch_was_down_ = true;
    steeringWheelAngle =
        std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
  } else {
    touch_was_down_ = false;
    if (std::fabs(steeringWheelAngle) < steeringWheelResetPosSpeed)
      steeringWheelAngle = 0;
    else
      steeringWheelAngle -= std::copysign(steeringWheelResetPosSpeed, steeringWheelAngle);
  }
  if (image) image->color.a = p ? steeringWheelActiveAlpha : steeringWheelDefaultAlpha;
  wheel_image.transform().set_local_euler_angles({0, 0, -steeringWheelAngle});
}
