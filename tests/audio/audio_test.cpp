#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "harness/TestWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/Time.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;

// Creates the parent directories first, since an output stream does not make them and the scene
// file goes into a subdirectory.
void write(const std::filesystem::path& p, const json& j) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << j.dump(1);
}

// The lengths are chosen against the 0.1 s step: TRACK lasts five frames, CLICK two and ENGINE
// ten, at pitch 1.
json clips() {
  return {{"clips",
           {{"TRACK", {{"synth", "music"}, {"length", 0.5}, {"tempo", 100}, {"seed", 3}}},
            {"CLICK", {{"synth", "tone"}, {"length", 0.2}, {"frequency", 1200}, {"decay", 0.1}}},
            {"ENGINE", {{"synth", "engine"}, {"length", 1}, {"frequency", 60}}}}}};
}

// The radio's values are picked to be told apart when SceneFileSetsTheFields reads them back
// through the loader.
json scene() {
  json radio = {{"name", "PLAYER_OBJ"},
                {"position", {1, 2, 3}},
                {"components",
                 {{{"type", "AudioSource"},
                   {"fields",
                    {{"clip", "TRACK"},
                     {"volume", 0.7},
                     {"pitch", 1.5},
                     {"loop", true},
                     {"play_on_awake", false},
                     {"spatial_blend", 1},
                     {"min_distance", 5},
                     {"max_distance", 10}}}}}}};
  json camera = {{"name", "Main Camera"}, {"components", {{{"type", "AudioListener"}}}}};
  return {{"objects", json::array({radio, camera})}};
}

// The files must be on disk before the world is built with that directory as its assets. The world
// is declared after dir, so it is destroyed first, while the directory still exists.
struct Audio : testing::Test {
  vkt::TempDir dir;
  std::unique_ptr<vkt::TestWorld> w;
  Audio() {
    write(dir / "sound.json", clips());
    write(dir / "scenes" / "0_radio.json", scene());
    w = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.assets = dir.path()});
  }
  // The clip is set after the component is added, so playback has to be started by hand with
  // play().
  vk::AudioSource* source(const char* clip, bool loop = false) {
    auto* s = w->engine().create_object("Speaker")->add_component<vk::AudioSource>();
    s->clip.name = clip;
    s->loop = loop;
    s->play();
    return s;
  }
  void frames(int n) { w->frames(n, 0.1f); }
};

// Four steps reach 0.4 of 0.5 s and the fifth reaches the end, where the source stops and its time
// goes back to 0. At pitch 2 each step counts 0.2 s, so two steps give 0.4 and the third passes
// the end.
TEST_F(Audio, ATrackPlaysToItsEnd) {
  vk::AudioSource* s = source("TRACK");
  EXPECT_EQ(s->clip_length(), 0.5f);
  frames(4);
  EXPECT_TRUE(s->is_playing());
  EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
  EXPECT_NEAR(s->clip_length() - s->time(), 0.1f, 1e-5f) << "what a music player reads as the time left";
  frames(1);
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->time(), 0);

  s->pitch = 2;
  s->play();
  frames(2);
  EXPECT_NEAR(s->time(), 0.4f, 1e-5f) << "twice as fast";
  frames(1);
  EXPECT_FALSE(s->is_playing());
}

// Seven steps make 0.7 s; taking off one length of 0.5 leaves 0.2, so the part beyond the end
// carries over instead of being dropped.
TEST_F(Audio, ALoopingClipWraps) {
  vk::AudioSource* s = source("TRACK", true);
  frames(7);
  EXPECT_TRUE(s->is_playing());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(Audio, PlaybackNeedsAKnownClipAndAShownSource) {
  vk::AudioSource* s = source("");
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->clip_length(), 0);
  s->clip.name = "CLICK";
  // CLICK is in the catalogue, so the hidden object is the only thing left to stop play().
  s->game_object().set_active(false);
  s->play();
  EXPECT_FALSE(s->is_playing());
}

TEST_F(Audio, PausesAndTheClock) {
  vk::AudioSource* s = source("ENGINE", true);
  // Paused before any frame has run, so the time must still be 0 after two frames.
  s->pause();
  frames(2);
  EXPECT_EQ(s->time(), 0);
  EXPECT_FALSE(s->is_playing());
  s->unpause();
  vk::Time::set_time_scale(0);
  frames(2);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5f) << "the game clock's pause does not stop sound";
  vk::AudioListener::pause = true;
  frames(2);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5f) << "the listener's pause does";
  vk::AudioListener::pause = false;
  // Pitch scales the step, so at 0 the position stands still although nothing is paused.
  s->pitch = 0;  // an engine that has died away
  frames(1);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
}

// Being shown is what triggers the automatic start, so a clip assigned afterwards stays silent
// until the component is disabled and enabled again. Disabling stops it and rewinds to 0.
TEST_F(Audio, PlayOnAwakeFollowsShowingAndHiding) {
  auto* horn = w->engine().create_object("SIGNAL")->add_component<vk::AudioSource>();
  horn->clip.name = "ENGINE";
  horn->loop = true;
  EXPECT_FALSE(horn->is_playing()) << "it had no clip when it was shown";
  horn->set_enabled(false);
  horn->set_enabled(true);
  EXPECT_TRUE(horn->is_playing());
  frames(2);
  horn->set_enabled(false);
  EXPECT_FALSE(horn->is_playing());
  EXPECT_EQ(horn->time(), 0);
}

// The unknown clip adds no entry, so the list holds just CLICK. That lasts 0.2 s: it is still
// there after one frame and gone after the second, while the looping engine sound plays on.
TEST_F(Audio, OneShotsPlayOverTheClip) {
  vk::AudioSource* s = source("ENGINE", true);
  s->play_one_shot("CLICK", 0.5f);
  s->play_one_shot("NOPE");
  // ASSERT rather than EXPECT, because the next line indexes the list and must not run if it is
  // empty.
  ASSERT_EQ(s->one_shots().size(), 1u);
  EXPECT_EQ(s->one_shots()[0].volume, 0.5f);
  frames(1);
  EXPECT_EQ(s->one_shots().size(), 1u);
  frames(1);
  EXPECT_TRUE(s->one_shots().empty());
  EXPECT_TRUE(s->is_playing());
}

TEST_F(Audio, ClipAtAPointRemovesItselfWhenDone) {
  vk::AudioSource* s = vk::AudioSource::play_clip_at_point("CLICK", {4, 5, 6}, 0.8f);
  ASSERT_NE(s, nullptr);
  // The object is going to be destroyed, which leaves s dangling; the reference turns false
  // instead, so the later checks use it.
  vk::Ref<vk::GameObject> obj(&s->game_object());
  EXPECT_TRUE(s->is_playing());
  EXPECT_EQ(obj->transform().position(), (vk::Vec3{4, 5, 6}));
  EXPECT_EQ(s->volume, 0.8f);
  EXPECT_EQ(s->spatial_blend, 1);
  frames(1);
  EXPECT_TRUE(obj);
  frames(1);  // the clip ends at this frame's end
  frames(1);  // and the object goes with the next removals
  EXPECT_FALSE(obj);
  EXPECT_EQ(vk::AudioSource::play_clip_at_point("NOPE", {}), nullptr);
}

TEST_F(Audio, ListenerStateIsClassWide) {
  vk::AudioListener::volume = 0.125f;
  // The old world is destroyed before the new one is built; assigning directly would construct the
  // second while the first was still alive.
  w.reset();
  w = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.assets = dir.path()});
  EXPECT_EQ(vk::AudioListener::volume, 1) << "back at program start for the next test world";
}

// Loads the scene written by the fixture and checks every field that its JSON sets on the source.
TEST_F(Audio, SceneFileSetsTheFields) {
  w->engine().load_scene_now(0);
  auto* s = w->object("PLAYER_OBJ")->get_component<vk::AudioSource>();
  EXPECT_EQ(s->clip.name, "TRACK");
  EXPECT_FLOAT_EQ(s->volume, 0.7f);
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->loop);
  EXPECT_FALSE(s->is_playing()) << "not set to play on awake";
  EXPECT_EQ(s->spatial_blend, 1);
  EXPECT_EQ(s->min_distance, 5);
  EXPECT_EQ(s->max_distance, 10);
  ASSERT_NE(vk::AudioListener::active(), nullptr);
  EXPECT_EQ(&vk::AudioListener::active()->game_object(), w->object("Main Camera"));
  // A listener on a hidden object does not count as active, and this scene has no other to take
  // over.
  w->object("Main Camera")->set_active(false);
  EXPECT_EQ(vk::AudioListener::active(), nullptr);
}

TEST(AudioCatalogue, BadClipsAreRefusedByName) {
  struct Case {
    json clip;
    const char* message;
  };
  const Case cases[] = {{{{"length", 0}}, "bad.json: clips: \"BAD\": length"},
                        {{{"synth", "piano"}}, "synth: expected tone"},
                        {{{"lenght", 1}}, "lenght: unknown field"},
                        {{{"frequency", -5}}, "frequency"}};
  for (const Case& c : cases) {
    vkt::TempDir dir;
    write(dir / "bad.json", {{"clips", {{"BAD", c.clip}}}});
    vkt::TestWorld w({.assets = dir.path()});
    try {
      vk::AudioService::get();
      ADD_FAILURE() << "accepted " << c.clip.dump();
    } catch (const vk::SceneError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

}  // namespace
