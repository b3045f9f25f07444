#pragma once
// A sound clip ("clips" in assets/*.json): its length and how the mixer synthesises it.
//   tone    a sine at frequency Hz, fading out over decay seconds (0: no fade) — clicks, beeps
//   noise   white noise filtered to around frequency Hz, fading over decay — skids, wind, crashes
//   engine  a hum at frequency Hz that the source's pitch bends with engine speed
//   music   a loop of notes at tempo beats per minute, picked by seed
//   birds   birdsong by day: trills of chirps around frequency Hz over a soft wind, picked by seed
//   insects crickets at night: trains of short pulses at about frequency Hz
//   song    a whole track in a genre (dnb, rock, electro, brass, metal, trance, pop), composed
//           while it plays; seed picks the tune
//   {"clips": {"CLICK": {"synth": "tone", "length": 0.08, "frequency": 1200, "decay": 0.06}}}
#include <string>

#include "platform/core/Reflect.h"

namespace vk {

struct AudioClip {
  std::string name;
  float length = 1;  // seconds
  std::string synth = "tone";
  float frequency = 440;
  float volume = 1;
  float decay = 0;
  float tempo = 120;
  int seed = 0;
  std::string genre;  // song

  void fields(FieldVisitor& v);
  // Empty when the description is usable, else what is wrong with it.
  std::string problem() const;
};

}  // namespace vk
