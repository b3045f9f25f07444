/*
 * The three buttons all go through toggle, which sets CONTROL, MODE and TIMER; on_update then
 * blinks the lamps from them. The lamp objects' own active state serves as the blink phase, so no
 * separate flag is kept.
 */
#include "vehicle/INDICATORS.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

VK_REGISTER(INDICATORS);

namespace {
constexpr vk::Color kAmber{1, 0.7f, 0, 1};
}

void INDICATORS::fields(vk::FieldVisitor& v) {
  v("CONTROL", CONTROL);
  v("MODE", MODE);
  v("TIMER", TIMER);
  v("LEFT_IMG", LEFT_IMG);
  v("RIGHT_IMG", RIGHT_IMG);
  v("CENTER_IMG", CENTER_IMG);
  v("LEFT_INDICATORS", LEFT_INDICATORS);
  v("RIGHT_INDICATORS", RIGHT_INDICATORS);
  v("tick", tick);
}

void INDICATORS::toggle(int mode) {
  vk::Ref<vk::Image>* images[3] = {&LEFT_IMG, &RIGHT_IMG, &CENTER_IMG};
  // Any button switches a running signal off, whichever started it: RIGHT during a left signal
  // stops it, and a second press starts the right one.
  CONTROL = !CONTROL;
  for (int i = 0; i < 3; ++i)
    if (*images[i]) (*images[i])->color = CONTROL && i == mode - 1 ? kAmber : vk::Color::white();
  if (CONTROL) {
    MODE = mode;
    TIMER = 0;
  } else {
    if (LEFT_INDICATORS) LEFT_INDICATORS->set_active(false);
    if (RIGHT_INDICATORS) RIGHT_INDICATORS->set_active(false);
  }
}

bool INDICATORS::lit() const {
  // Hazard mode reads its phase from the left lamp alone, as lamps() switches both together.
  const auto& lamp = MODE == 2 ? RIGHT_INDICATORS : LEFT_INDICATORS;
  return lamp && lamp->active_self();
}

void INDICATORS::lamps(bool on) {
  if (LEFT_INDICATORS && (MODE == 1 || MODE == 3)) LEFT_INDICATORS->set_active(on);
  if (RIGHT_INDICATORS && (MODE == 2 || MODE == 3)) RIGHT_INDICATORS->set_active(on);
}

void INDICATORS::on_update() {
  if (!CONTROL) return;
  TIMER += vk::Time::delta();
  // The tick plays only on the dark-to-lit change, not on every frame of the lit half.
  if (TIMER > 0.5f && !lit()) {
    if (!tick.empty()) {
      vk::Camera* cam = vk::Camera::main();
      vk::AudioSource::play_clip_at_point(tick.name, cam ? cam->transform().position() : vk::Vec3{}, 1);
    }
    lamps(true);
  }
  if (TIMER > 1 && lit()) {
    lamps(false);
    TIMER = 0;
  }
}
