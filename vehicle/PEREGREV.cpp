#include "vehicle/PEREGREV.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/GAME_MANAGER_state.h"
#include "vehicle/RovakCarControllerV2.h"

VK_REGISTER(PEREGREV);

namespace {
constexpr vk::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 0.92f, 0.016f, 1};

void show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

// A failure already pending or shown is not raised again.
void fail() {
  if (GAME_MANAGER_state::PARKOVKA_FALIED == 0) GAME_MANAGER_state::PARKOVKA_FALIED = 1;
}
}  // namespace

void PEREGREV::fields(vk::FieldVisitor& v) {
  v("SHIFTUP", SHIFTUP);
  v("OBJ", OBJ);
  v("OBJ2", OBJ2);
  v("time", time);
  v("time2", time2);
}

void PEREGREV::light(vk::Color c) {
  if (!SHIFTUP) return;
  if (auto* image = SHIFTUP->get_component<vk::Image>()) image->color = c;
}

void PEREGREV::on_create() {
  show(OBJ, false);
  show(OBJ2, false);
  time = time2 = 0;
  SHIFT = 0;
  DRIFT_SCORES_state::CRASH = 0;
  light(vk::Color::white());
}

void PEREGREV::on_late_update() {
  const float dt = vk::Time::delta();
  if (time < 0.1f) show(OBJ2, false), show(OBJ, false);
  if (SHIFT == 0) {
    show(OBJ, false), show(OBJ2, false);
    time = time2 = 0;
    light(vk::Color::white());
  } else if (SHIFT == 3) {
    show(OBJ2, true);
    time2 += dt;
    light(kRed);
  } else if (PRERGREv == 0) {
    show(OBJ2, false);
    time2 = 0;
    light(SHIFT == 1 ? kGreen : kYellow);
  }
  if (time2 > 0.9f && SHIFT == 3) {
    show(OBJ2, true);
    fail();
  }
  if (time > 0) {
    show(OBJ2, true);
    light(kRed);
    time -= dt;
    if (time < 0.1f) {
      time = 0;
      show(OBJ, false), show(OBJ2, false);
    }
  }
  if (PRERGREv == 1 && time == 0) {
    time = 0.6f;
    PRERGREv = 0;
    show(OBJ, true);
  }
  if (DRIFT_SCORES_state::CRASH == 1 && RovakCarControllerV2::my_speed > 50) fail();
}
