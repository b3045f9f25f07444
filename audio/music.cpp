#include "audio/music.h"

#include "audio/RADIO_MANAGER.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "profile/Prefs.h"

VK_REGISTER(music);

vk::ClipRef Clips::GetClip(bool random) {
  if (clips.empty()) return {};
  int n = int(clips.size());
  i = random ? vk::Random::range(0, n) : (i + 1) % n;
  return clips[size_t(i)];
}

void music::fields(vk::FieldVisitor& v) {
  v("audio1", audio1);
  v("VOLUME", VOLUME);
  v("calmMusics", calmMusics);
  v("enemyMusics", enemyMusics);
  v("batleMusics", batleMusics);
  v("batleMusics1", batleMusics1);
  v("batleMusics2", batleMusics2);
  v("batleMusics3", batleMusics3);
  v("batleMusics4", batleMusics4);
  v("fadingMusic", fadingMusic);
  v("randomClips", randomClips);
  v("selFirstAS", selFirstAS);
}

void music::handlers(vk::Handlers<music>& h) {
  h("playMusic", &music::playMusic);
  h("nextClip", &music::nextClip);
  h("playCalmMusics", &music::playCalmMusics);
  h("playEnemyMusics", &music::playEnemyMusics);
  h("playBatleMusics", &music::playBatleMusics);
  h("playBatle1Musics", &music::playBatle1Musics);
  h("playBatle2Musics", &music::playBatle2Musics);
  h("playBatle3Musics", &music::playBatle3Musics);
  h("playBatle4Musics", &music::playBatle4Musics);
}

void music::on_create() {
  VOLUME = prefs::get_float("RADIO_VOLUME");
  MyMusic = this;
}

void music::on_start() { selClips = &calmMusics; }

Clips* music::channel(int radio_station) {
  switch (radio_station) {
    case 1: return &calmMusics;
    case 2: return &enemyMusics;
    case 3: return &batleMusics1;
    case 4: return &batleMusics;
    case 5: return &batleMusics2;
    case 6: return &batleMusics3;
    case 7: return &batleMusics4;
    default: return nullptr;
  }
}

void music::set_styleMusic(EStyleMusic v) {
  if (v == _styleMusic) return;
  _styleMusic = v;
  // Styles follow the channels' order, so batle takes batleMusics1 and battle1 batleMusics.
  selClips = channel(int(v) + 1);
  playMusic();
}

void music::playMusic() {
  if (!audio1 || !selClips) return;
  selFirstAS = !selFirstAS;
  audio1->clip = selClips->GetClip(randomClips);
  audio1->volume = 0;
  audio1->play();
}

void music::on_late_update() {
  if (vk::Time::frame_count() % 20 != 0 || !audio1) return;
  bool started = false;
  if (RADIO_MANAGER::RADIO_STATION_SEL) {
    if (Clips* c = channel(RADIO_MANAGER::RADIO_STATION)) {
      selClips = c;
      playMusic();
      started = true;
    }
    RADIO_MANAGER::RADIO_STATION_SEL = false;
  }
  if (!started) {
    if (audio1->clip.empty()) {
      playMusic();
      started = true;
    } else if (audio1->clip_length() - audio1->time() <= fadingMusic) {
      playMusic();
      started = true;
    }
  }
  // A track started in this check stays silent until the next one.
  if (!started) audio1->volume = VOLUME;
}
