#pragma once
// A particle emitter: what to emit and whether it is emitting. The GL backend simulates and draws
// the particles; the game only starts and stops emitters and tunes them.
//
// With play_on_awake it starts every time it is shown; hiding it stops it.
#include "platform/core/Component.h"

namespace vk {

class ParticleSystem : public Component {
  VK_COMPONENT(ParticleSystem)
  bool play_on_awake = true;
  bool looping = true;
  float duration = 5;        // seconds of one emission cycle
  float emission_rate = 10;  // particles per second
  float start_speed = 5;     // metres per second
  float start_size = 1;      // metres
  float start_lifetime = 5;  // seconds
  Color start_color = Color::white();
  float gravity = 0;  // multiple of the world's gravity
  int max_particles = 1000;
  float shape_radius = 0;  // metres: 0 emits from the point, more from a disc across forward (rain)
  float stretch = 0;       // seconds of travel a particle draws as a streak behind it (rain); 0: round
  MaterialRef material;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override { playing_ = paused_ = false; }

  void play();  // from the start, or on from a pause; needs the system shown
  void stop();
  void pause();  // particles freeze in place
  bool is_playing() const { return playing_ && !paused_; }
  bool is_paused() const { return paused_; }

 private:
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace vk
