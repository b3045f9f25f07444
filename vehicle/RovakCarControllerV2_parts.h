#pragma once
// Shared by the source files of RovakCarControllerV2 only: scene numbers, layers and small helpers.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

namespace car_parts {

using car::FL;
using car::FR;
using car::RL;
using car::RR;
using vk::Vec3;

constexpr int kSnowMap = 2;
constexpr int kFoliageLayer = 10;
constexpr int kNoJumpLayer = 8;

inline int scene() { return vk::engine().scene_index(); }
inline bool every(int n) { return vk::Time::frame_count() % n == 0; }
inline float ease(float from, float to, float rate) { return vk::lerp(from, to, std::min(rate, 1.0f)); }

// Sounds of the car are heard at the camera, as every one-shot of the game.
inline void play_at_camera(const vk::ClipRef& clip, Vec3 fallback, float volume) {
  if (clip.empty()) return;
  vk::Camera* cam = vk::Camera::main();
  vk::AudioSource::play_clip_at_point(clip.name, cam ? cam->transform().position() : fallback, volume);
}

inline void play_particles(const vk::Ref<vk::ParticleSystem>& p, bool on) {
  if (!p) return;
  if (on && !p->is_playing()) p->play();
  if (!on && p->is_playing()) p->stop();
}

// Largest slip of a grounded wheel, turned into the skid sound's volume.
inline float slip_volume(const RovakCarControllerV2& c, float& max_slip) {
  max_slip = 0;
  for (car::Wheel w : {FL, FR, RL, RR}) {
    vk::WheelHit hit;
    vk::WheelCollider* wc = c.wheel(w);
    if (!wc || !wc->get_ground_hit(hit)) continue;
    max_slip = std::max({max_slip, std::fabs(hit.forward_slip), std::fabs(hit.sideways_slip)});
  }
  return vk::clamp01((max_slip - 0.25f) / 0.5f);
}

}  // namespace car_parts
