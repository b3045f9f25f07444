/*
 * Runs a fade as one number, fadeBalance, which on_late_update moves up or down by elapsed time
 * until it passes a limit. on_create starts it at the dark limit, and overlay_color clamps the
 * alpha copied from it for drawing. Passing the clear limit sets OutEnd, and the update after that
 * disables the component.
 */
#include "scene/ScreenFader.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Quality.h"
#include "profile/Prefs.h"

VK_REGISTER(ScreenFader);

namespace {
constexpr const char* kBlackTexture = "FADER_BLACK";  // 1x1 black, in the scene catalogue
}

void ScreenFader::fields(vk::FieldVisitor& v) {
  v("fadeColor", fadeColor);
  v("fadeBalance", fadeBalance);
  v("fadeState", fadeState);
  v("fadeSpeed", fadeSpeed);
  v("fromInDelay", fromInDelay);
  v("fromOutDelay", fromOutDelay);
}

void ScreenFader::on_create() {
  // A fadeSpeed of 1 becomes 1.5 per second: with fromInDelay 0.5, the balance falls from 1.5 to 1
  // in a third of a second, still full black, then to 0 in two thirds more.
  fadeSpeed *= 1.5f;
  FPS = static_cast<float>(prefs::get_int("FPS"));
  if (FPS == 0 || FPS == 1) vk::Quality::get().vsync = static_cast<int>(FPS);  // other values: as it was
  colorTexture = vk::TextureRef{{kBlackTexture}};
  fadeBalance = fromInDelay + 1;  // start fully black
}

void ScreenFader::on_late_update() {
  if (fadeState == FadeState::OutEnd) set_enabled(false);  // this frame still runs
  fadeColor.a = fadeBalance;
  const float dark_end = fromInDelay + 1;
  if (fadeBalance > dark_end) {
    fadeBalance = dark_end;
    fadeState = FadeState::InEnd;
  } else if (fadeBalance < -fromOutDelay) {
    fadeBalance = -fromOutDelay;
    fadeState = FadeState::OutEnd;
    return;
  }
  const float step = vk::Time::delta() * fadeSpeed;
  switch (fadeState) {
    case FadeState::In:
      fadeBalance += step;
      break;
    case FadeState::Out:
      fadeBalance -= step;
      break;
    case FadeState::Stop:
      break;
    case FadeState::InEnd:
      fadeBalance = dark_end;
      break;
    case FadeState::OutEnd:
      fadeBalance = -fromOutDelay;
      break;
  }
}

vk::Color ScreenFader::overlay_color() const {
  vk::Color c = fadeColor;
  c.a = vk::clamp01(c.a);
  return c;
}
