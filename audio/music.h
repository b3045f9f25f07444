#pragma once
// The MP3 player of the car radio: seven playlists, one track after another from the channel the
// radio panel chose (at random by default), the next track starting two seconds before the
// current one ends. It checks every 20th frame, after the frame's updates.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// A playlist.
struct Clips {
  std::vector<vk::ClipRef> clips;
  int i = 0;  // the track last returned

  void fields(vk::FieldVisitor& v) {
    v("clips", clips);
    v("i", i);
  }
  // A random track, or the one after the last; empty for an empty playlist.
  vk::ClipRef GetClip(bool random);
};

enum class EStyleMusic { calm = 0, enemy = 1, batle = 2, battle1 = 3, battle2 = 4, battle3 = 5, battle4 = 6 };

class music : public vk::Component {
  VK_COMPONENT(music)
  static inline vk::Ref<music> MyMusic;
  static void reset_statics() { MyMusic.reset(); }

  vk::Ref<vk::AudioSource> audio1;
  float VOLUME = 0;
  Clips calmMusics, enemyMusics, batleMusics, batleMusics1, batleMusics2, batleMusics3, batleMusics4;
  float fadingMusic = 2;
  bool randomClips = true;
  bool selFirstAS = true;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<music>& h);
  void on_create() override;
  void on_start() override;
  void on_late_update() override;

  void playMusic();
  void nextClip() { playMusic(); }
  void playCalmMusics() { select(calmMusics); }
  void playEnemyMusics() { select(enemyMusics); }
  void playBatleMusics() { select(batleMusics1); }
  void playBatle1Musics() { select(batleMusics); }
  void playBatle2Musics() { select(batleMusics2); }
  void playBatle3Musics() { select(batleMusics3); }
  void playBatle4Musics() { select(batleMusics4); }

  EStyleMusic styleMusic() const { return _styleMusic; }
  void set_styleMusic(EStyleMusic v);

  // The playlist of a radio channel 1..7; null outside.
  Clips* channel(int radio_station);
  const Clips* selected() const { return selClips; }

 private:
  void select(Clips& c) {
    selClips = &c;
    playMusic();
  }
  Clips* selClips = nullptr;
  EStyleMusic _styleMusic = EStyleMusic::calm;
};
