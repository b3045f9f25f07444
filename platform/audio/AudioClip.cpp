#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/audio/Song.h"

namespace vk {

void AudioClip::fields(FieldVisitor& v) {
  v("length", length);
  v("synth", synth);
  v("frequency", frequency);
  v("volume", volume);
  v("decay", decay);
  v("tempo", tempo);
  v("seed", seed);
  v("genre", genre);
}

std::string AudioClip::problem() const {
  if (!(length > 0) || !std::isfinite(length)) return "length: expected a number of seconds above 0";
  if (synth != "tone" && synth != "noise" && synth != "engine" && synth != "music" && synth != "song" &&
      synth != "birds" && synth != "insects")
    return "synth: expected tone, noise, engine, music, song, birds or insects, got \"" + synth + "\"";
  if (synth == "song" && !song_genre(genre)) return "genre: no such genre \"" + genre + "\"";
  if (!(frequency > 0)) return "frequency: expected Hz above 0";
  if (!(tempo > 0)) return "tempo: expected beats per minute above 0";
  return {};
}

}  // namespace vk
