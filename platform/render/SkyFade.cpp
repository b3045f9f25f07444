#include "platform/render/SkyFade.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER(SkyFade);

void SkyFade::fields(FieldVisitor& v) {
  v("when", when);
  v("weather", weather);
  v("fadeTime", fadeTime);
}

bool SkyFade::wanted() const {
  switch (when) {
    case SkyTime::Day:
      return !sky_is_night();
    case SkyTime::Night:
      return sky_is_night();
    case SkyTime::Weather:
      return sky_weather() == weather;
  }
  return false;
}

void SkyFade::on_update() {
  if (!started_) {
    // Full strength is what the scene set up; and a scene starts in its time (the weather sets
    // the sky before the first frame): what belongs to it is there at once, the rest is not.
    started_ = true;
    light_ = game_object().get_component<Light>();
    particles_ = game_object().get_component<ParticleSystem>();
    sprite_ = game_object().get_component<SpriteRenderer>();
    if (light_) intensity_ = light_->intensity;
    if (particles_) rate_ = particles_->emission_rate;
    if (sprite_) alpha_ = sprite_->color.a;
    level_ = wanted() ? 1 : 0;
    apply();
    return;
  }
  float before = level_;
  float step = fadeTime > 0 ? Time::delta() / fadeTime : 1;
  level_ = std::clamp(level_ + (wanted() ? step : -step), 0.0f, 1.0f);
  if (level_ != before) apply();
}

void SkyFade::apply() {
  bool on = level_ > 0;
  if (light_) {
    light_->intensity = intensity_ * level_;
    light_->set_enabled(on);
  }
  if (particles_) {
    particles_->emission_rate = rate_ * level_;
    if (on != particles_->enabled()) particles_->set_enabled(on);
  }
  if (sprite_) {
    sprite_->color.a = alpha_ * level_;
    sprite_->set_enabled(on);
  }
}

}  // namespace vk
