// The car radio panel in the real driving interface: its pages and texts, the online radio
// against a real Icecast server on loopback, the MP3 player's channels and the music it plays.
#include <gtest/gtest.h>

#include <chrono>

#include "audio/RADIO_MANAGER.h"
#include "audio/music.h"
#include "harness/Icecast.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Time.h"
#include "platform/services/ProfileStore.h"

namespace vkt {
namespace {

using Clock = std::chrono::steady_clock;

struct RadioPanel : testing::Test {
  std::unique_ptr<TestWorld> w = std::make_unique<TestWorld>();

  void restart() {
    w.reset();  // one engine at a time
    w = std::make_unique<TestWorld>();
  }
  // A parking scene with its briefing closed, so the driving interface shows.
  void load(float radio_volume = 0.7f) {
    w->profile().set_float("RADIO_VOLUME", radio_volume);
    w->engine().load_scene_now(2);
    ASSERT_TRUE(press("GAME_MANAGER", "CLOSE_SMS"));
    w->frames(2);
  }
  RADIO_MANAGER& radio() { return *w->engine().find_component<RADIO_MANAGER>(); }
  vk::GameObject* ui(const std::string& path) { return w->object("DRIVING_UI/" + path); }
  bool shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_self(); }
  std::string genre() { return radio().PLAYER_GENRE_TXT->get_component<vk::Text>()->text; }
  music& jukebox() { return *radio().PLAYER_OBJ->get_component<music>(); }
  // Clicks the shown, interactable button bound to that handler (all of its bindings run).
  bool press(const std::string& component, const std::string& handler) {
    for (vk::Button* b : w->engine().find_components<vk::Button>())
      for (const vk::HandlerBinding& binding : b->on_click)
        if (binding.component == component && binding.handler == handler && b->is_interactable()) return b->click();
    return false;
  }
  bool tap(const std::string& handler) { return press("RADIO_MANAGER", handler); }
  // Frames up to the next music player check (every 20th frame, after the updates).
  void to_check() {
    do w->frames(1);
    while (vk::Time::frame_count() % 20 != 0);
  }
};

TEST_F(RadioPanel, PagesAndTextsFollowTheButtonsInBothLanguages) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    restart();
    w->profile().set_int("LANGUAGE", language);
    load();
    RADIO_MANAGER& r = radio();
    ASSERT_TRUE(tap("OPEN_RADIO"));
    EXPECT_TRUE(shown(r.RADIO_UI) && shown(r.RADIO_MODE));
    EXPECT_FALSE(shown(r.RADIO_BUTTON));
    ASSERT_TRUE(tap("SELECT_ONLIE"));
    EXPECT_TRUE(shown(r.ONLINE_RADIO));
    EXPECT_FALSE(shown(r.RADIO_MODE));
    EXPECT_EQ(r.STATION_TXT->text, language ? "Нажмите кнопку PLAY" : "Press PLAY");
    EXPECT_EQ(r.SONG_TXT->text, "");
    EXPECT_FALSE(r.RADIO_BUTTON_NEXT->interactable);
    // Closing the panel with the radio stopped puts the online page and its player away.
    ASSERT_TRUE(tap("HIDE_RADIO"));
    EXPECT_FALSE(shown(r.RADIO_UI) || shown(r.RADIO_OBJ) || shown(r.ONLINE_RADIO));
    EXPECT_TRUE(shown(r.RADIO_BUTTON));
    EXPECT_EQ(RADIO_MANAGER::RADIO_, 0);
    ASSERT_TRUE(tap("OPEN_RADIO"));
    ASSERT_TRUE(tap("SELECT_PLAYER"));
    EXPECT_TRUE(shown(r.PLAYER_UI));
    EXPECT_EQ(genre(), language ? "Нажмите кнопку PLAY" : "Press PLAY");
  }
}

TEST_F(RadioPanel, BufferingShowsAWholePercentage) {
  load();
  for (auto [p, text] : {std::pair{0.0f, "Buffering 0%"}, {0.45f, "Buffering 45%"}, {0.996f, "Buffering 100%"}}) {
    radio().onBufferingProgressUpdate(0, p);
    EXPECT_EQ(radio().TIMER_TXT->text, text);
  }
}

TEST_F(RadioPanel, SecondSpeakerIsQuieterAndNeverNegative) {
  for (auto [volume, front, rear] : {std::tuple{0.7f, 0.7f, 0.5f}, {0.1f, 0.1f, 0.0f}}) {
    restart();
    load(volume);
    EXPECT_FLOAT_EQ(radio().RADIO_SOURCE->volume, front);
    EXPECT_NEAR(radio().RADIO_SOURCE2->volume, rear, 1e-6);
  }
}

TEST_F(RadioPanel, OnlineRadioPlaysARealIcecastStreamAndStops) {
  if (std::string why = icecast_missing(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  Icecast server;
  ASSERT_TRUE(server.started()) << server.error_log();
  ASSERT_TRUE(server.start_source(tone_mp3(dir, 3)));
  ASSERT_TRUE(server.set_record("Loopback Band - Test Tone"));
  load();
  RADIO_MANAGER& r = radio();
  r.Player->stations = {{"Loopback FM", server.url()}, {"Second FM", server.url()}};
  auto until = [&](auto done, double s) { return w->frames_until(done, s * slow_factor()); };

  ASSERT_TRUE(tap("OPEN_RADIO"));
  ASSERT_TRUE(tap("SELECT_ONLIE"));
  ASSERT_TRUE(tap("PLAY_RADIO"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_, 1);
  EXPECT_EQ(r.RADIO_BUTTON->get_component<vk::Image>()->color, (vk::Color{0.55f, 0.85f, 0.99f, 0.85f}));
  EXPECT_EQ(r.STATION_TXT->text, "Loopback FM");
  EXPECT_TRUE(r.RADIO_BUTTON_NEXT->interactable);
  ASSERT_TRUE(r.Player->is_playing());
  ASSERT_TRUE(until([&] { return r.SONG_TXT->text == "Test ToneLoopback Band"; }, 5));
  ASSERT_TRUE(until([&] { return r.TIMER_TXT->text == "00:00:02"; }, 8));
  EXPECT_NE(r.RADIO_SOURCE->feed(), nullptr);

  // The panel closes, the radio plays on; reopening shows the online page.
  ASSERT_TRUE(tap("HIDE_RADIO"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_, 1);
  EXPECT_TRUE(r.Player->is_playing());
  ASSERT_TRUE(tap("OPEN_RADIO"));
  EXPECT_TRUE(shown(r.ONLINE_RADIO));
  EXPECT_FALSE(shown(r.RADIO_MODE));

  // The next station shows within 100 frames.
  ASSERT_TRUE(press("StreamPlayer", "Next"));
  w->frames(100);
  EXPECT_EQ(r.STATION_TXT->text, "Second FM");

  ASSERT_TRUE(tap("STOP_RADIO"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_, 0);
  EXPECT_FALSE(r.Player->is_playing());
  EXPECT_EQ(r.SONG_TXT->text, "Song");
  EXPECT_EQ(r.STATION_TXT->text, "Press PLAY");
  EXPECT_EQ(r.TIMER_TXT->text, "00:00:00");
  EXPECT_TRUE(shown(r.RADIO_MODE));

  // Playing again, the server goes away: playback ends and the time resets.
  ASSERT_TRUE(tap("SELECT_ONLIE"));
  ASSERT_TRUE(tap("PLAY_RADIO"));
  ASSERT_TRUE(until([&] { return r.TIMER_TXT->text == "00:00:01"; }, 8));
  server.stop();
  ASSERT_TRUE(until([&] { return !r.Player->is_playing(); }, 10));
  EXPECT_EQ(r.TIMER_TXT->text, "00:00:00");

  // Quitting with the radio playing neither hangs nor crashes.
  Icecast again;
  ASSERT_TRUE(again.started() && again.start_source(tone_mp3(dir, 3)));
  r.Player->stations = {{"Loopback FM", again.url()}};  // shorter than the list before: back to the first
  r.Player->Play();
  ASSERT_TRUE(until([&] { return r.RADIO_SOURCE->feed() && r.RADIO_SOURCE->feed()->available() > 0; }, 5));
  auto t = Clock::now();
  w.reset();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - t).count(), 0.5 * slow_factor());
}

TEST_F(RadioPanel, Mp3PlayerStartsAtTheFirstChannelAndWraps) {
  load();
  RADIO_MANAGER& r = radio();
  ASSERT_TRUE(tap("OPEN_RADIO"));
  ASSERT_TRUE(tap("SELECT_PLAYER"));
  ASSERT_TRUE(tap("PLAY_MP3"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_, 1);
  EXPECT_EQ(genre(), "DNB");
  EXPECT_EQ(RADIO_MANAGER::RADIO_STATION, 1);
  to_check();
  EXPECT_FALSE(RADIO_MANAGER::RADIO_STATION_SEL);
  EXPECT_EQ(jukebox().selected(), &jukebox().calmMusics);
  EXPECT_TRUE(jukebox().audio1->is_playing());
  EXPECT_TRUE(jukebox().audio1->clip.name.starts_with("DNB_"));
  ASSERT_TRUE(tap("PREV_MP3"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_STATION, 7);
  EXPECT_EQ(genre(), "HIT FM");
  ASSERT_TRUE(tap("NEXT_MP3"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_STATION, 1);
  EXPECT_EQ(genre(), "DNB FM");

  // Music stays on with the panel closed.
  ASSERT_TRUE(tap("HIDE_RADIO"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_, 1);
  ASSERT_TRUE(tap("OPEN_RADIO"));
  EXPECT_TRUE(shown(r.PLAYER_UI));
  ASSERT_TRUE(tap("STOP_MP3"));
  EXPECT_EQ(RADIO_MANAGER::RADIO_, 0);
  EXPECT_FALSE(shown(r.PLAYER_OBJ));
  EXPECT_EQ(r.PLAYER_SONG->text, "Song");
  EXPECT_TRUE(shown(r.RADIO_MODE));
}

TEST_F(RadioPanel, FiveChannelChangesBeforeACheckPlayTheLastOnce) {
  load();
  ASSERT_TRUE(tap("OPEN_RADIO"));
  ASSERT_TRUE(tap("SELECT_PLAYER"));
  ASSERT_TRUE(tap("PLAY_MP3"));
  to_check();
  to_check();
  music& m = jukebox();
  EXPECT_FLOAT_EQ(m.audio1->volume, 0.7f);  // loud from the check after the track started
  bool first = m.selFirstAS;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(tap("NEXT_MP3"));
    w->frames(1);
  }
  to_check();
  EXPECT_EQ(m.selected(), &m.batleMusics3);  // channel 6, trance
  EXPECT_EQ(m.selFirstAS, !first);           // one track start
  EXPECT_TRUE(m.audio1->clip.name.starts_with("TRANCE_"));
  EXPECT_EQ(m.audio1->volume, 0);  // silent until the next check
  to_check();
  EXPECT_FLOAT_EQ(m.audio1->volume, 0.7f);
}

TEST_F(RadioPanel, EveryDrivingSceneHasTheRadio) {
  for (int scene = 1; scene <= 6; ++scene) {
    SCOPED_TRACE(scene);
    restart();
    w->engine().load_scene_now(scene);
    auto* r = w->engine().find_component<RADIO_MANAGER>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Player && r->RADIO_UI && r->PLAYER_OBJ && r->SONG_TXT && r->RADIO_SOURCE2 && !r->NOISE.empty());
    EXPECT_FALSE(r->Player->stations.empty());
  }
}

}  // namespace
}  // namespace vkt
