// Synthesised clips and the mixer's picture of the sources: volume, pitch, distance, pan, the
// listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/sdl/Mixer.h"
#include "platform/audio/sdl/Synth.h"
#include "platform/core/AssetDb.h"

namespace vkt {
namespace {

// Clips are synthesised at the mixer's own rate, so kRate samples are one second in all the counts
// below.
constexpr int kRate = vk::sdl::Mixer::kRate;

// Counts sign changes between neighbouring samples of one channel; zero counts as positive. A tone
// crosses twice per cycle, so the count is 2 × frequency × seconds. Starting one stride in keeps
// the look back inside the buffer, and a shorter buffer gives 0.
int zero_crossings(const std::vector<float>& s, int channel = 0, int stride = 1) {
  int n = 0;
  for (size_t i = size_t(channel + stride); i < s.size(); i += size_t(stride))
    n += (s[i - size_t(stride)] < 0) != (s[i] < 0);
  return n;
}

// Squares are summed in double to limit rounding over long buffers; a range without samples gives
// 0 instead of dividing by zero.
float rms(const std::vector<float>& s, int channel, int stride) {
  double sum = 0;
  int n = 0;
  for (size_t i = size_t(channel); i < s.size(); i += size_t(stride), ++n) sum += double(s[i]) * s[i];
  return n ? float(std::sqrt(sum / n)) : 0;
}

TEST(Synth, EachKindSoundsAsDescribed) {
  vk::AudioClip tone{.length = 1, .synth = "tone", .frequency = 440};
  std::vector<float> t = vk::sdl::synthesise(tone, kRate);
  EXPECT_EQ(t.size(), size_t(kRate));
  // 440 cycles in one second cross zero 880 times; the slack covers the ends of the buffer.
  EXPECT_NEAR(zero_crossings(t), 880, 4);

  vk::AudioClip click{.length = 0.2f, .synth = "tone", .frequency = 1200, .decay = 0.1f};
  std::vector<float> c = vk::sdl::synthesise(click, kRate);
  // The first fiftieth of a second, 20 ms, lies well inside the 0.1 s decay. The check after it
  // starts at kRate / 10, exactly where the decay ends.
  EXPECT_GT(rms({c.begin(), c.begin() + kRate / 50}, 0, 1), 0.3f);
  EXPECT_EQ(rms({c.begin() + kRate / 10, c.end()}, 0, 1), 0.0f);  // silent after the decay

  vk::AudioClip skid{.length = 0.5f, .synth = "noise", .frequency = 3000};
  EXPECT_GT(rms(vk::sdl::synthesise(skid, kRate), 0, 1), 0.05f);

  // Loops end where they begin, so they wrap without a click.
  for (const char* kind : {"engine", "music"}) {
    vk::AudioClip loop{.length = 2, .synth = kind, .frequency = 90, .tempo = 120, .seed = 3};
    std::vector<float> s = vk::sdl::synthesise(loop, kRate);
    EXPECT_GT(rms(s, 0, 1), 0.05f) << kind;
    // On a wrap the first sample follows the last, so a large step between them would be heard.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.1f) << kind;
  }
}

// The day and night ambiences: birds sing short bursts well above the wind at their pitch, a
// cricket's pulses come again and again, both loop without a click.
TEST(Synth, BirdsAndInsectsSingOverTheWind) {
  struct Case {
    const char* kind;
    float frequency;
    int bursts_min, bursts_max;  // loud 10 ms windows' runs in 8 s
  } cases[] = {{"birds", 3200, 4, 80}, {"insects", 4500, 20, 200}};
  for (const Case& k : cases) {
    vk::AudioClip clip{.length = 8, .synth = k.kind, .frequency = k.frequency, .seed = 1};
    std::vector<float> s = vk::sdl::synthesise(clip, kRate);
    const size_t window = kRate / 100;
    std::vector<float> level;
    for (size_t i = 0; i + window <= s.size(); i += window) level.push_back(rms({s.begin() + long(i), s.begin() + long(i + window)}, 0, 1));
    std::vector<float> sorted = level;
    std::sort(sorted.begin(), sorted.end());
    float quiet = sorted[sorted.size() / 4], loud = sorted.back();
    EXPECT_GT(loud, 6 * quiet) << k.kind << ": song stands out of the bed";
    EXPECT_GT(quiet, 0) << k.kind << ": the wind is there between";
    int bursts = 0;
    size_t loudest = 0;
    for (size_t i = 0; i < level.size(); ++i) {
      bool on = level[i] > loud * 0.3f, was = i > 0 && level[i - 1] > loud * 0.3f;
      bursts += on && !was;
      if (level[i] == loud) loudest = i;
    }
    EXPECT_GE(bursts, k.bursts_min) << k.kind;
    EXPECT_LE(bursts, k.bursts_max) << k.kind;
    std::vector<float> peak(s.begin() + long(loudest * window), s.begin() + long((loudest + 1) * window));
    float hz = float(zero_crossings(peak)) / 2 * 100;
    EXPECT_NEAR(hz, k.frequency, k.frequency * 0.45f) << k.kind << ": pitch of the loudest moment";
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.1f) << k.kind << " loops";
  }
}

// A listener at the origin and a looping 300 Hz source on it, mixed by hand.
struct Speaker {
  // Declared first and so destroyed last: the mixer is built on this world's engine and must go
  // before it.
  TestWorld w;
  vk::GameObject* ear = nullptr;
  vk::AudioSource* source = nullptr;
  std::unique_ptr<vk::sdl::Mixer> mixer;

  Speaker() {
    w.engine().assets().add(vk::AssetKind::Clip, "TEST_HUM",
                            {{"synth", "tone"}, {"length", 1}, {"frequency", 300}});
    ear = w.engine().create_object("Ear");
    ear->add_component<vk::AudioListener>();
    vk::GameObject* o = w.engine().create_object("Speaker");
    source = o->add_component<vk::AudioSource>();
    source->clip.name = "TEST_HUM";
    source->loop = true;
    source->play();
    mixer = std::make_unique<vk::sdl::Mixer>(w.engine(), false);
  }
  // A tenth of a second of what the mixer plays now (stereo, interleaved).
  std::vector<float> listen() {
    mixer->update();
    // The buffer holds two floats per frame, left then right, while mix() is given the number of
    // frames.
    std::vector<float> out(size_t(kRate / 10) * 2);
    mixer->mix(out.data(), kRate / 10);
    return out;
  }
};

TEST(Mixer, PlaysTheSourceAtItsPitch) {
  Speaker t;
  auto& source = t.source;
  auto listen = [&] { return t.listen(); };
  std::vector<float> a = listen();
  EXPECT_GT(rms(a, 0, 2), 0.2f);
  EXPECT_NEAR(zero_crossings(a, 0, 2), 60, 3);  // 300 Hz over 0.1 s
  source->pitch = 2;
  EXPECT_NEAR(zero_crossings(listen(), 0, 2), 120, 4);
}

TEST(Mixer, VolumeDistanceAndListenerScaleWhatIsHeard) {
  // The reference level comes from an untouched speaker, whose world is gone by the end of this
  // statement, before the cases build theirs.
  float full = rms(Speaker().listen(), 0, 2);
  struct Case {
    const char* what;
    void (*apply)(Speaker&);
    float lo, hi;  // share of the full level
  } cases[] = {
      {"half volume", [](Speaker& t) { t.source->volume = 0.5f; }, 0.4f, 0.6f},
      {"muted", [](Speaker& t) { t.source->mute = true; }, 0, 0.01f},
      {"listener at zero", [](Speaker&) { vk::AudioListener::volume = 0; }, 0, 0.01f},
      {"listener paused", [](Speaker&) { vk::AudioListener::pause = true; }, 0, 0.01f},
      {"no listener", [](Speaker& t) { t.ear->set_active(false); }, 0, 0.01f},
      {"placed 20 m away",
       [](Speaker& t) {
         // Full blend makes distance count: the accepted range lies around 1/20 = 0.05. The next
         // row moves the source as far without setting the blend and expects the full level.
         t.source->spatial_blend = 1;
         t.source->transform().set_position({0, 0, 20});
       },
       0.02f, 0.08f},
      {"20 m away, heard flat",
       [](Speaker& t) {
         t.source->transform().set_position({0, 0, 20});
       },
       0.9f, 1.1f},
  };
  for (const Case& c : cases) {
    // Two rows change static listener settings, and later rows expect sound again, so they rely on
    // a new speaker starting with the defaults.
    Speaker t;
    // Gets the source playing at its full level first, so that the change is applied to a running
    // sound.
    t.listen();
    c.apply(t);
    t.listen();  // the gain ramps over the first samples
    float level = rms(t.listen(), 0, 2) / full;
    EXPECT_GE(level, c.lo) << c.what;
    EXPECT_LE(level, c.hi) << c.what;
  }
}

TEST(Mixer, ASourceOnTheRightIsLouderOnTheRight) {
  Speaker t;
  auto& source = t.source;
  auto listen = [&] { return t.listen(); };
  source->spatial_blend = 1;
  source->transform().set_position({3, 0, 0});
  listen();
  std::vector<float> s = listen();
  // Channel 1 is the right one; the source stands 3 m along +x from the listener.
  EXPECT_GT(rms(s, 1, 2), 2 * rms(s, 0, 2));
}

// Two speakers on one feed (the radio's front and rear) share its samples: the ring is read once
// per mix, resampled from its own rate, and a dry ring plays silence rather than stale sound.
TEST(Mixer, SpeakersShareAFeed) {
  Speaker t;
  t.source->stop();
  auto ring = std::make_shared<vk::SampleRing>(kRate);
  ring->set_rate(kRate / 2);
  std::vector<float> half(size_t(kRate / 2) * 2, 0.25f);
  ring->write(half.data(), half.size() / 2);
  vk::AudioSource* rear = t.w.engine().create_object("Rear")->add_component<vk::AudioSource>();
  t.source->set_feed(ring);
  rear->set_feed(ring);
  rear->volume = 0;
  t.listen();
  rear->volume = 1;
  t.listen();
  size_t before = ring->available();
  std::vector<float> s = t.listen();  // 0.1 s at the device rate: 0.05 s of the ring's
  EXPECT_NEAR(double(before - ring->available()), kRate / 20, 2);
  EXPECT_NEAR(s[s.size() / 2], std::tanh(0.5f), 0.01f);  // both speakers at full gain
  t.source->set_feed(nullptr);
  rear->set_feed(nullptr);
  t.listen();
  EXPECT_LT(rms(t.listen(), 0, 2), 0.01f);
}

// A song clip is composed while it plays, on a worker thread, from the source's position.
TEST(Mixer, PlaysASongAsItIsComposed) {
  TestWorld w;
  w.engine().assets().add(vk::AssetKind::Clip, "TEST_SONG",
                          {{"synth", "song"}, {"genre", "electro"}, {"length", 90}, {"seed", 2}});
  w.engine().create_object("Ear")->add_component<vk::AudioListener>();
  auto* s = w.engine().create_object("Jukebox")->add_component<vk::AudioSource>();
  s->clip.name = "TEST_SONG";
  s->play();
  s->set_time(30);
  vk::sdl::Mixer mixer(w.engine(), false);
  mixer.update();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<float> out(size_t(kRate / 10) * 2);
  mixer.mix(out.data(), kRate / 10);
  EXPECT_GT(rms(out, 0, 2), 0.02f);
}

}  // namespace
}  // namespace vkt
