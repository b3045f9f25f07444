#pragma once
// The car radio panel of the driving interface: a mode page, the online radio page (stations
// played by the streaming player on RADIO_OBJ) and the MP3 page (the music player on PLAYER_OBJ,
// seven channels). It publishes whether music is on, for the missions' own jingles.
#include "platform/audio/AudioSource.h"
#include "platform/audio/StreamPlayer.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/RADIO_MANAGER_state.h"

class RADIO_MANAGER : public vk::Component, public RADIO_MANAGER_state, public vk::StreamListener {
  VK_COMPONENT(RADIO_MANAGER)
  static constexpr bool kUnique = true;

  // The channel's text ("DNB FM" ... "HIT FM"); empty outside 1..7.
  static const char* channel_text(int channel);

  // --- scene objects ---
  vk::Ref<vk::GameObject> RADIO_BUTTON, RADIO_UI, RADIO_MODE, ONLINE_RADIO, PLAYER_UI, RADIO_OBJ;
  vk::Ref<vk::StreamPlayer> Player;
  vk::Ref<vk::GameObject> RADIO_BUTTON_PLAY, RADIO_BUTTON_STOP;
  vk::Ref<vk::Button> RADIO_BUTTON_NEXT, RADIO_BUTTON_PREV;
  vk::Ref<vk::Text> STATION_TXT, SONG_TXT, TIMER_TXT;
  vk::Ref<vk::GameObject> PLAYER_OBJ, PLAYER_PLAY_BUTTON, PLAYER_STOP_BUTTON, PLAYER_GENRE_TXT;
  vk::Ref<vk::Text> PLAYER_SONG;
  vk::Ref<vk::AudioSource> RADIO_SOURCE, RADIO_SOURCE2;
  vk::ClipRef NOISE;
  int recordPlaytime = 0;
  vk::StreamRecord currentRecord;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<RADIO_MANAGER>& h);
  void on_start() override;
  void on_update() override;

  void OPEN_RADIO();
  void HIDE_RADIO();
  void SELECT_ONLIE();
  void SELECT_PLAYER();
  void PLAY_RADIO();
  void STOP_RADIO();
  void PLAY_MP3();
  void STOP_MP3();
  void NEXT_MP3();
  void PREV_MP3();

  void onPlaybackEnd(int station) override;
  void onBufferingProgressUpdate(int station, float progress) override;
  void onRecordChange(int station, const vk::StreamRecord& record) override;
  void onRecordPlayTimeUpdate(int station, const vk::StreamRecord& record, float playtime) override;

 private:
  bool radio_stopped() const;
  void tint(bool playing);
  void subscribe();
  void step_channel(int by);
  void set_genre_text(const std::string& s);
  void set_music_player(bool on);
  void play_noise();
};
