#pragma once
// Plays node animations on an object's children and cross-fades between them: each clip turns
// named child nodes through keyed local rotations (degrees), looping or holding its last key. A
// walker's walk, idles and fall are clips of this kind; clips come with the object's description.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vk {

struct AnimationKey {
  float time = 0;  // s
  Vec3 rotation;   // local Euler angles, degrees
  void fields(FieldVisitor& v);
};

struct AnimationTrack {
  std::string node;  // path of a child below the animated object
  std::vector<AnimationKey> keys;
  void fields(FieldVisitor& v);
};

struct AnimationClip {
  std::string name;
  float length = 1;  // s
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  void fields(FieldVisitor& v);
};

class Animation : public Component {
  VK_COMPONENT(Animation)
  std::vector<AnimationClip> clips;
  std::string clip;                // played from the start when set
  bool play_automatically = true;
  float speed = 1;  // clip time per second of game time (cross-fades keep game time)

  void fields(FieldVisitor& v) override;
  void on_start() override;
  void on_update() override;

  // Starts a clip at once; false when it has no such clip.
  bool play(const std::string& name);
  // Blends from what plays now to the clip over `seconds`.
  bool cross_fade(const std::string& name, float seconds);
  const std::string& playing() const { return current_.clip ? current_.clip->name : none_; }
  float weight() const { return fade_ > 0 ? std::min(1.0f, fade_time_ / fade_) : 1.0f; }

 private:
  struct Playing {
    const AnimationClip* clip = nullptr;
    float time = 0;
  };
  const AnimationClip* find(const std::string& name) const;
  Vec3 sample(const AnimationTrack& t, float time, const AnimationClip& c) const;
  void apply();
  Playing current_, previous_;
  float fade_ = 0, fade_time_ = 0;
  inline static const std::string none_;
};

}  // namespace vk
