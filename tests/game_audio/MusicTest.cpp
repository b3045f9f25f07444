// The music player's track rules and the landing thump, on small objects built in code with
// clips of known lengths.
#include <gtest/gtest.h>

#include "audio/LAND_SND.h"
#include "audio/RADIO_MANAGER.h"
#include "audio/music.h"
#include "harness/TestWorld.h"
#include "platform/core/AssetDb.h"
#include "platform/core/Time.h"
#include "platform/services/ProfileStore.h"
#include "vehicle/RovakCarControllerV2.h"

namespace vkt {
namespace {

struct Jukebox : testing::Test {
  TestWorld w{WorldOptions{.real_assets = false}};
  music* m = nullptr;
  vk::AudioSource* speaker = nullptr;

  void build(float radio_volume, std::vector<std::string> tracks) {
    w.profile().set_float("RADIO_VOLUME", radio_volume);
    for (const auto& t : tracks)
      w.engine().assets().add(vk::AssetKind::Clip, t, {{"synth", "tone"}, {"length", 5}, {"frequency", 440}});
    vk::GameObject* o = w.engine().create_object("PLAYER_OBJ");
    speaker = o->add_component<vk::AudioSource>();
    speaker->play_on_awake = false;
    m = o->add_component<music>();
    m->audio1 = speaker;
    for (const auto& t : tracks) m->calmMusics.clips.push_back(vk::ClipRef{{t}});
  }
  void to_check() {
    do w.frames(1);
    while (vk::Time::frame_count() % 20 != 0);
  }
};

TEST_F(Jukebox, AOneTrackPlaylistRepeatsTwoSecondsBeforeItsEnd) {
  build(0.8f, {"ONLY"});
  to_check();  // nothing played yet: a track starts, silent
  ASSERT_TRUE(speaker->is_playing());
  EXPECT_EQ(speaker->volume, 0);
  to_check();
  EXPECT_FLOAT_EQ(speaker->volume, 0.8f);
  bool toggled = m->selFirstAS;
  // 5 s track: the first check with at most 2 s left starts it again from the top.
  float before = 0;  // play position at the check before the restart
  for (int i = 0; i < 30 && m->selFirstAS == toggled; ++i) {
    before = speaker->time();
    to_check();
  }
  ASSERT_NE(m->selFirstAS, toggled);
  // The check reads the position the frame before it reached: 19 frames on from the last check.
  float left = speaker->clip_length() - (before + 19.0f / 60);
  EXPECT_LE(left, 2 + 1e-3f);
  EXPECT_GT(left, 2 - 20.0f / 60);
  EXPECT_LT(speaker->time(), 0.1f);
  EXPECT_EQ(speaker->clip.name, "ONLY");
}

TEST_F(Jukebox, RunsSilentlyAtRadioVolumeZero) {
  build(0, {"A", "B"});
  for (int i = 0; i < 4; ++i) to_check();
  EXPECT_TRUE(speaker->is_playing());
  EXPECT_EQ(speaker->volume, 0);
}

TEST_F(Jukebox, StylesSelectTheirPlaylists) {
  build(1, {"A"});
  to_check();
  m->set_styleMusic(EStyleMusic::batle);
  EXPECT_EQ(m->selected(), &m->batleMusics1);  // crosswise: batle plays batleMusics1
  m->set_styleMusic(EStyleMusic::battle1);
  EXPECT_EQ(m->selected(), &m->batleMusics);
  EXPECT_EQ(m->styleMusic(), EStyleMusic::battle1);
  m->playBatle4Musics();
  EXPECT_EQ(m->selected(), &m->batleMusics4);
  // A channel outside 1..7 selects nothing, and the request is still taken.
  RADIO_MANAGER::RADIO_STATION = 9;
  RADIO_MANAGER::RADIO_STATION_SEL = true;
  to_check();
  EXPECT_EQ(m->selected(), &m->batleMusics4);
  EXPECT_FALSE(RADIO_MANAGER::RADIO_STATION_SEL);
}

TEST(Clips, NextTrackWrapsAndRandomStaysInRange) {
  TestWorld w{WorldOptions{.real_assets = false}};
  Clips c;
  EXPECT_TRUE(c.GetClip(true).empty());
  c.clips = {vk::ClipRef{{"A"}}, vk::ClipRef{{"B"}}, vk::ClipRef{{"C"}}};
  c.i = 1;
  EXPECT_EQ(c.GetClip(false).name, "C");
  EXPECT_EQ(c.GetClip(false).name, "A");
  for (int k = 0; k < 50; ++k) {
    c.GetClip(true);
    ASSERT_TRUE(c.i >= 0 && c.i < 3);
  }
}

TEST(LandSnd, LandingsWithinASecondMakeOneSoundAndTheFirstIsSilent) {
  TestWorld w{WorldOptions{.real_assets = false}};
  w.engine().assets().add(vk::AssetKind::Clip, "THUMP", {{"synth", "noise"}, {"length", 0.3}, {"frequency", 100}});
  vk::GameObject* o = w.engine().create_object("LAND_SND");
  auto* source = o->add_component<vk::AudioSource>();
  source->play_on_awake = false;
  auto* land = o->add_component<LAND_SND>();
  land->SND = {vk::ClipRef{{"THUMP"}}};
  int sounds = 0;
  auto land_now = [&] {
    RovakCarControllerV2::in_air = 2;
    bool was = source->is_playing() && source->time() < 0.05f;
    w.frames(1);
    if (!was && source->is_playing() && source->volume > 0) ++sounds;
  };
  w.frames(1);
  land_now();  // settling at the spawn point: played at volume 0
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(source->volume, 0);
  EXPECT_EQ(sounds, 0);
  w.seconds(1.2);
  EXPECT_EQ(RovakCarControllerV2::in_air, 0);
  EXPECT_EQ(source->volume, 1);

  land_now();
  EXPECT_EQ(sounds, 1);
  w.seconds(0.5);
  EXPECT_EQ(RovakCarControllerV2::in_air, 2);  // not acknowledged yet: a new jump is not seen
  land_now();
  EXPECT_EQ(sounds, 1);
  w.seconds(0.6);
  EXPECT_EQ(RovakCarControllerV2::in_air, 0);
}

}  // namespace
}  // namespace vkt
