#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vk {

VK_REGISTER(Animation);

void AnimationKey::fields(FieldVisitor& v) {
  v("time", time);
  v("rotation", rotation);
}

void AnimationTrack::fields(FieldVisitor& v) {
  v("node", node);
  v("keys", keys);
}

void AnimationClip::fields(FieldVisitor& v) {
  v("name", name);
  v("length", length);
  v("loop", loop);
  v("tracks", tracks);
}

void Animation::fields(FieldVisitor& v) {
  v("clips", clips);
  v("clip", clip);
  v("play_automatically", play_automatically);
  v("speed", speed);
}

const AnimationClip* Animation::find(const std::string& name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void Animation::on_start() {
  if (play_automatically && !clip.empty() && !current_.clip) play(clip);
}

bool Animation::play(const std::string& name) {
  const AnimationClip* c = find(name);
  if (!c) return false;
  current_ = {c, 0};
  previous_ = {};
  fade_ = 0;
  apply();
  return true;
}

bool Animation::cross_fade(const std::string& name, float seconds) {
  const AnimationClip* c = find(name);
  if (!c) return false;
  if (!current_.clip || seconds <= 0) return play(name);
  previous_ = current_;
  current_ = {c, 0};
  fade_ = seconds;
  fade_time_ = 0;
  return true;
}

// Linear between keys; a looping clip wraps to its first key, another holds its last.
Vec3 Animation::sample(const AnimationTrack& t, float time, const AnimationClip& c) const {
  if (t.keys.empty()) return {};
  if (t.keys.size() == 1 || time <= t.keys.front().time) return t.keys.front().rotation;
  for (size_t i = 1; i < t.keys.size(); ++i) {
    const AnimationKey &a = t.keys[i - 1], &b = t.keys[i];
    if (time <= b.time) {
      const float span = b.time - a.time;
      return span > 0 ? lerp(a.rotation, b.rotation, (time - a.time) / span) : b.rotation;
    }
  }
  const AnimationKey& last = t.keys.back();
  if (!c.loop || c.length <= last.time) return last.rotation;
  const float u = (time - last.time) / (c.length - last.time);
  return lerp(last.rotation, t.keys.front().rotation, u);
}

void Animation::apply() {
  if (!current_.clip) return;
  const float w = weight();
  auto pose = [this](const Playing& p, const std::string& node, Quat& out) {
    if (!p.clip) return false;
    for (const AnimationTrack& t : p.clip->tracks)
      if (t.node == node) {
        out = Quat::euler(sample(t, p.time, *p.clip));
        return true;
      }
    return false;
  };
  auto set = [this](const std::string& node, Quat q) {
    if (GameObject* o = game_object().find_child(node)) o->transform().set_local_rotation(q);
  };
  for (const AnimationTrack& t : current_.clip->tracks) {
    Quat now, before;
    pose(current_, t.node, now);
    set(t.node, w < 1 && pose(previous_, t.node, before) ? slerp(before, now, w) : now);
  }
  // Nodes only the clip faded from blend back to rest.
  if (w < 1 && previous_.clip)
    for (const AnimationTrack& t : previous_.clip->tracks) {
      Quat ignore, before;
      if (pose(current_, t.node, ignore)) continue;
      pose(previous_, t.node, before);
      set(t.node, slerp(before, Quat{}, w));
    }
}

void Animation::on_update() {
  if (!current_.clip) return;
  const float dt = Time::delta();
  auto advance = [step = dt * speed](Playing& p) {
    if (!p.clip) return;
    p.time += step;
    if (p.clip->loop && p.clip->length > 0) p.time = std::fmod(p.time, p.clip->length);
  };
  advance(current_);
  advance(previous_);
  if (fade_ > 0) {
    fade_time_ += dt;
    if (fade_time_ >= fade_) {
      previous_ = {};
      fade_ = 0;
    }
  }
  apply();
}

}  // namespace vk
