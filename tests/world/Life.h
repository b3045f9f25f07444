#pragma once
// The real free-ride world for the traffic, police and wildlife tests: map 0 with the real player
// car, and a way to drive the car through a place at a held speed.
#include <vector>

#include "../freeride/FreeRide.h"
#include "platform/core/Time.h"

namespace vkt {

// Holds the player car at `kmh` along `dir` (on the ground plane) for `frames` frames, from `from`.
inline void drive_straight(FreeRide& f, vk::Vec3 from, vk::Vec3 dir, float kmh, int frames) {
  dir.y = 0;
  dir = dir * (1 / dir.length());
  const float yaw = std::atan2(dir.x, dir.z) * 180 / float(M_PI);
  f.teleport(from, yaw);
  for (int i = 0; i < frames; ++i) {
    vk::Vec3 v = f.body().velocity();
    f.body().set_velocity({dir.x * kmh / 3.6f, v.y, dir.z * kmh / 3.6f});
    f.frames(1);
  }
}

// Runs frames with the player car held at rest where it is (the roads are not level).
inline void stand(FreeRide& f, int frames) {
  for (int i = 0; i < frames; ++i) {
    f.body().set_velocity({});
    f.body().set_angular_velocity({});
    f.frames(1);
  }
}

// Runs frames until the frame number is a multiple of n (the next coarse check has run).
inline void to_frame_multiple(FreeRide& f, long n) {
  do f.frames(1);
  while (vk::Time::frame_count() % n != 0);
}

}  // namespace vkt

namespace vkt {

// Drives the player car along a lane route (the children of a waypoint container) the way a path
// agent would: it aims at the next waypoint, advancing within 8 m, at `kmh` or slower for bends.
class LaneDriver {
 public:
  LaneDriver(FreeRide& f, vk::GameObject& route, float kmh) : f_(f), kmh_(kmh) {
    for (vk::GameObject* wp : route.children()) pts_.push_back(wp->transform().position());
  }
  // Puts the car at rest on waypoint k, facing the next.
  void start_at(size_t k) {
    next_ = (k + 1) % pts_.size();
    const vk::Vec3 a = pts_[k], b = pts_[next_];
    f_.teleport(a, std::atan2(b.x - a.x, b.z - a.z) * 180 / float(M_PI));
  }
  size_t nearest(vk::Vec3 p) const {
    size_t best = 0;
    for (size_t i = 0; i < pts_.size(); ++i)
      if (vk::distance(pts_[i], p) < vk::distance(pts_[best], p)) best = i;
    return best;
  }
  void frame() {
    const vk::Vec3 pos = f_.position();
    vk::Vec3 target = pts_[next_];
    target.y = pos.y;
    if (vk::distance(pos, target) < 8) next_ = (next_ + 1) % pts_.size();
    const vk::Vec3 local = f_.car().transform().rotation().inverse() * (target - pos);
    f_.steer(std::clamp(2.0f * std::atan2(local.x, local.z), -1.0f, 1.0f));
    const float limit = std::min(kmh_, bend_kmh());
    const float speed = f_.car().speed;
    f_.gas(speed < limit ? 1.0f : speed > limit + 4 ? -0.6f : 0.0f);
    f_.frames(1);
  }
  const std::vector<vk::Vec3>& points() const { return pts_; }

 private:
  float bend_kmh() const { return vkt::bend_kmh(pts_, next_); }
  FreeRide& f_;
  float kmh_;
  std::vector<vk::Vec3> pts_;
  size_t next_ = 1;
};

}  // namespace vkt
