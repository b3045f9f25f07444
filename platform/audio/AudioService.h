#pragma once
// Bookkeeping of the audio state: the catalogue's clips and the shown sources. At the end of every
// frame it moves every source's play position on by the frame's real time × its pitch (nothing
// while AudioListener::pause is set), stops non-looping clips at their end, wraps looping ones,
// and removes the objects of finished one-shot sources. It runs headless too, so game rules see
// tracks end; the SDL mixer reads the same positions.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace vk {

class AudioSource;

class AudioService : public Service {
 public:
  // Reads the catalogue's clips; a bad entry throws SceneError naming it.
  AudioService();
  int frame_order() const override { return 80; }
  void end_frame() override;

  static AudioService& get();  // the live engine's

  const AudioClip* clip(std::string_view name) const;  // null when there is none
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // Sources report themselves as they are shown and hidden.
  void track(AudioSource& s) { sources_.push_back(&s); }
  void untrack(AudioSource& s) { std::erase(sources_, &s); }

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::vector<AudioSource*> sources_;
};

}  // namespace vk
