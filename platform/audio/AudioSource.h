#pragma once
// Plays clips. Its play position advances with real time × pitch (see AudioService), so a
// non-looping clip stops at its end and a looping one wraps, with or without a sound device.
// The game's time scale does not slow sound, as with a real mixer.
//
// Assign clip, then play(). With play_on_awake the clip starts every time the source is shown or
// enabled; hiding or disabling it stops it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SampleRing.h"
#include "platform/core/Component.h"

namespace vk {

struct OneShot {
  const AudioClip* clip = nullptr;
  float volume = 1;
  float time = 0;  // seconds into the clip
};

class AudioSource : public Component {
  VK_COMPONENT(AudioSource)
  ClipRef clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, 0..3
  bool loop = false;
  bool play_on_awake = true;
  bool mute = false;
  float spatial_blend = 0;   // 0 heard flat, 1 placed in the world
  float min_distance = 1;    // metres within which it is at full volume
  float max_distance = 500;  // metres beyond which it gets no quieter

  void fields(FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;

  // The clip from its start; nothing without a known clip or while hidden.
  void play();
  void stop();  // the position goes back to 0
  void pause();
  void unpause();
  bool is_playing() const { return playing_ && !paused_; }
  // Seconds into the clip playing (or last played).
  float time() const { return time_; }
  void set_time(float seconds);
  // Length of the assigned clip in seconds; 0 without one.
  float clip_length() const;
  // The clip being played, which may differ from `clip` until the next play().
  const AudioClip* playing_clip() const { return playing_clip_; }

  // Plays a clip over whatever else the source plays, at volume × volume_scale.
  void play_one_shot(std::string_view clip_name, float volume_scale = 1);
  const std::vector<OneShot>& one_shots() const { return one_shots_; }

  // Removes the source's object as soon as nothing plays on it.
  void remove_object_when_done() { remove_when_done_ = true; }
  bool done() const { return !playing_ && one_shots_.empty(); }
  bool removes_object_when_done() const { return remove_when_done_; }

  // Plays a clip once at a world position on a new object, which removes itself when the clip
  // ends. Null when there is no such clip.
  static AudioSource* play_clip_at_point(std::string_view clip_name, Vec3 position, float volume = 1);

  // A live feed (a radio stream) heard through this source while it is shown and enabled,
  // beside whatever clip it plays. Null: none.
  void set_feed(std::shared_ptr<SampleRing> feed) { feed_ = std::move(feed); }
  const std::shared_ptr<SampleRing>& feed() const { return feed_; }

  // Moves the play positions on by real seconds; the AudioService calls it every frame.
  void advance(float seconds);

 private:
  const AudioClip* playing_clip_ = nullptr;
  bool playing_ = false;
  bool paused_ = false;
  bool remove_when_done_ = false;
  float time_ = 0;
  std::vector<OneShot> one_shots_;
  std::shared_ptr<SampleRing> feed_;
};

}  // namespace vk
