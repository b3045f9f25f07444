#include "vehicle/RovakUIController.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "profile/Prefs.h"
#include "velkor/ids.h"

VK_REGISTER(RovakUIController);

void RovakUIController::fields(vk::FieldVisitor& v) {
  v("input", input);
  v("sensitivity", sensitivity);
  v("pressing", pressing);
}

void RovakUIController::on_create() {
  press = false;
  const std::string& name = game_object().name;
  const bool shift = name == "SHIFT_UP" || name == "SHIFT_DOWN";
  // The automatic gearbox needs no shift buttons, except in drag where shifting is the game.
  if (shift && engine().scene_index() != scenes::kDrag && prefs::get_int("GEAR") == 0)
    game_object().set_active(false);
}

void RovakUIController::on_update() {
  // A pause drops the press, so a button held into it stays at 0 until pressed again.
  if (vk::Time::time_scale() == 0) {
    reset();
    press = false;
  }
  press = pressing;
  // At sensitivity 5 the full travel takes 1 / 5 = 0.2 s.
  input = vk::move_towards(input, pressing ? 1.0f : 0.0f, sensitivity * vk::Time::delta());
  input = vk::clamp01(input);
}
