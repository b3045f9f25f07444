#pragma once
// Fades the light, particle system or sprite on its object in while the sky reports its time
// (day, night, or a given sky weather) and out otherwise, over fadeTime seconds; at zero the faded
// component is switched off, and on again as it fades back in. Street lamps that come on at
// night, birds that fly by day.
#include "platform/core/Component.h"

namespace vk {

class Light;
class ParticleSystem;
class SpriteRenderer;

enum class SkyTime { Day, Night, Weather };

class SkyFade : public Component {
  VK_COMPONENT(SkyFade)
  SkyTime when = SkyTime::Day;  // 0 day, 1 night, 2 the sky weather below
  int weather = 0;              // with when 2: Material::sky_weather it shows in
  float fadeTime = 1;           // seconds from out to in

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_update() override;
  float level() const { return level_; }  // 0 out .. 1 in

 private:
  bool wanted() const;
  void apply();

  Light* light_ = nullptr;
  ParticleSystem* particles_ = nullptr;
  SpriteRenderer* sprite_ = nullptr;
  float intensity_ = 0, rate_ = 0, alpha_ = 0;  // the values at full strength
  float level_ = 1;
  bool started_ = false;
};

}  // namespace vk
