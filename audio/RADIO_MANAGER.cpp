#include "audio/RADIO_MANAGER.h"

#include <algorithm>
#include <cmath>

#include "audio/music.h"
#include "state/Texts.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "profile/Prefs.h"

VK_REGISTER(RADIO_MANAGER);

namespace {

constexpr vk::Color kPlaying{0.55f, 0.85f, 0.99f, 0.85f};
constexpr vk::Color kStopped{1, 1, 1, 0.85f};
constexpr const char* kChannels[] = {"DNB FM", "Rock FM", "Electro FM", "BPAN FM", "Metal FM", "Trance FM", "HIT FM"};

bool shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_self(); }
void show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
void set_text(const vk::Ref<vk::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
std::string prompt() { return texts::get("radio_prompt"); }

}  // namespace

const char* RADIO_MANAGER::channel_text(int channel) {
  return channel >= 1 && channel <= 7 ? kChannels[channel - 1] : "";
}

void RADIO_MANAGER::fields(vk::FieldVisitor& v) {
  v("RADIO_BUTTON", RADIO_BUTTON);
  v("RADIO_UI", RADIO_UI);
  v("RADIO_MODE", RADIO_MODE);
  v("ONLINE_RADIO", ONLINE_RADIO);
  v("PLAYER_UI", PLAYER_UI);
  v("RADIO_OBJ", RADIO_OBJ);
  v("Player", Player);
  v("RADIO_BUTTON_PLAY", RADIO_BUTTON_PLAY);
  v("RADIO_BUTTON_STOP", RADIO_BUTTON_STOP);
  v("RADIO_BUTTON_NEXT", RADIO_BUTTON_NEXT);
  v("RADIO_BUTTON_PREV", RADIO_BUTTON_PREV);
  v("STATION_TXT", STATION_TXT);
  v("SONG_TXT", SONG_TXT);
  v("TIMER_TXT", TIMER_TXT);
  v("PLAYER_OBJ", PLAYER_OBJ);
  v("PLAYER_PLAY_BUTTON", PLAYER_PLAY_BUTTON);
  v("PLAYER_STOP_BUTTON", PLAYER_STOP_BUTTON);
  v("PLAYER_GENRE_TXT", PLAYER_GENRE_TXT);
  v("PLAYER_SONG", PLAYER_SONG);
  v("RADIO_SOURCE", RADIO_SOURCE);
  v("RADIO_SOURCE2", RADIO_SOURCE2);
  v("NOISE", NOISE);
  v("recordPlaytime", recordPlaytime);
}

void RADIO_MANAGER::handlers(vk::Handlers<RADIO_MANAGER>& h) {
  h("OPEN_RADIO", &RADIO_MANAGER::OPEN_RADIO);
  h("HIDE_RADIO", &RADIO_MANAGER::HIDE_RADIO);
  h("SELECT_ONLIE", &RADIO_MANAGER::SELECT_ONLIE);
  h("SELECT_PLAYER", &RADIO_MANAGER::SELECT_PLAYER);
  h("PLAY_RADIO", &RADIO_MANAGER::PLAY_RADIO);
  h("STOP_RADIO", &RADIO_MANAGER::STOP_RADIO);
  h("PLAY_MP3", &RADIO_MANAGER::PLAY_MP3);
  h("STOP_MP3", &RADIO_MANAGER::STOP_MP3);
  h("NEXT_MP3", &RADIO_MANAGER::NEXT_MP3);
  h("PREV_MP3", &RADIO_MANAGER::PREV_MP3);
}

void RADIO_MANAGER::on_start() {
  float volume = prefs::get_float("RADIO_VOLUME");
  if (RADIO_SOURCE) RADIO_SOURCE->volume = volume;
  // The rear speaker plays a little quieter; a negative volume would be meaningless.
  if (RADIO_SOURCE2) RADIO_SOURCE2->volume = std::max(0.0f, volume - 0.2f);
}

void RADIO_MANAGER::on_update() {
  if (vk::Time::frame_count() % 100 != 0) return;
  if (shown(RADIO_UI) && shown(ONLINE_RADIO) && !shown(RADIO_BUTTON_PLAY) && STATION_TXT && Player)
    STATION_TXT->text = Player->station_name();
}

bool RADIO_MANAGER::radio_stopped() const { return shown(RADIO_BUTTON_PLAY); }

void RADIO_MANAGER::tint(bool playing) {
  if (!RADIO_BUTTON) return;
  if (auto* image = RADIO_BUTTON->get_component<vk::Image>()) image->color = playing ? kPlaying : kStopped;
}

void RADIO_MANAGER::subscribe() {
  if (Player) Player->subscribe(*this, *this);
}

void RADIO_MANAGER::play_noise() {
  if (NOISE.empty()) return;
  vk::Camera* cam = vk::Camera::main();
  vk::AudioSource::play_clip_at_point(NOISE.name, cam ? cam->transform().position() : vk::Vec3{});
}

void RADIO_MANAGER::set_genre_text(const std::string& s) {
  if (!PLAYER_GENRE_TXT) return;
  if (auto* t = PLAYER_GENRE_TXT->get_component<vk::Text>()) t->text = s;
}

void RADIO_MANAGER::set_music_player(bool on) {
  if (!PLAYER_OBJ) return;
  if (auto* m = PLAYER_OBJ->get_component<music>()) m->set_enabled(on);
  if (auto* s = PLAYER_OBJ->get_component<vk::AudioSource>()) s->set_enabled(on);
}

void RADIO_MANAGER::OPEN_RADIO() {
  show(RADIO_BUTTON, false);
  show(RADIO_UI, true);
  if (shown(PLAYER_UI)) {
    show(RADIO_MODE, false);
  } else {
    show(RADIO_MODE, true);
    show(PLAYER_UI, false);
  }
  if (shown(ONLINE_RADIO)) {
    show(RADIO_OBJ, true);
    show(RADIO_MODE, false);
    if (radio_stopped()) {
      subscribe();
      onPlaybackEnd(Player ? Player->station() : 0);
    }
  }
}

void RADIO_MANAGER::HIDE_RADIO() {
  if (radio_stopped()) {
    show(RADIO_OBJ, false);
    show(ONLINE_RADIO, false);
    // The MP3 player may still be playing with the panel closed: music is then still on.
    if (!shown(PLAYER_OBJ)) RADIO_ = 0;
  }
  show(RADIO_UI, false);
  show(RADIO_BUTTON, true);
}

void RADIO_MANAGER::SELECT_ONLIE() {
  show(RADIO_MODE, false);
  show(ONLINE_RADIO, true);
  set_text(SONG_TXT, "");
  if (RADIO_BUTTON_NEXT) RADIO_BUTTON_NEXT->interactable = false;
  if (RADIO_BUTTON_PREV) RADIO_BUTTON_PREV->interactable = false;
  set_text(STATION_TXT, prompt());
}

void RADIO_MANAGER::PLAY_RADIO() {
  tint(true);
  RADIO_ = 1;
  play_noise();
  set_text(SONG_TXT, "");
  show(RADIO_OBJ, true);
  if (RADIO_BUTTON_NEXT) RADIO_BUTTON_NEXT->interactable = true;
  if (RADIO_BUTTON_PREV) RADIO_BUTTON_PREV->interactable = true;
  show(RADIO_BUTTON_PLAY, false);
  show(RADIO_BUTTON_STOP, true);
  subscribe();
  onPlaybackEnd(Player ? Player->station() : 0);
  if (Player) set_text(STATION_TXT, Player->station_name());
}

void RADIO_MANAGER::STOP_RADIO() {
  tint(false);
  RADIO_ = 0;
  set_text(SONG_TXT, "Song");
  if (RADIO_BUTTON_NEXT) RADIO_BUTTON_NEXT->interactable = false;
  if (RADIO_BUTTON_PREV) RADIO_BUTTON_PREV->interactable = false;
  show(RADIO_BUTTON_PLAY, true);
  show(RADIO_BUTTON_STOP, false);
  show(RADIO_OBJ, false);
  show(RADIO_MODE, true);
  show(ONLINE_RADIO, false);
  show(PLAYER_UI, false);
  onPlaybackEnd(Player ? Player->station() : 0);
}

void RADIO_MANAGER::SELECT_PLAYER() {
  show(PLAYER_PLAY_BUTTON, true);
  show(PLAYER_STOP_BUTTON, false);
  show(RADIO_MODE, false);
  show(PLAYER_UI, true);
  set_genre_text(prompt());
}

void RADIO_MANAGER::PLAY_MP3() {
  tint(true);
  RADIO_ = 1;
  show(PLAYER_PLAY_BUTTON, false);
  show(PLAYER_STOP_BUTTON, true);
  show(PLAYER_GENRE_TXT, true);
  set_genre_text("DNB");
  show(PLAYER_OBJ, true);
  set_music_player(true);
  RADIO_STATION_SEL = true;
  RADIO_STATION = 1;
}

void RADIO_MANAGER::STOP_MP3() {
  tint(false);
  RADIO_ = 0;
  show(PLAYER_PLAY_BUTTON, true);
  show(PLAYER_STOP_BUTTON, false);
  set_music_player(false);
  show(PLAYER_GENRE_TXT, false);
  show(RADIO_MODE, true);
  show(PLAYER_UI, false);
  show(PLAYER_OBJ, false);
  set_text(PLAYER_SONG, "Song");
  show(ONLINE_RADIO, false);
}

void RADIO_MANAGER::step_channel(int by) {
  play_noise();
  RADIO_STATION += by;
  if (RADIO_STATION > 7) RADIO_STATION = 1;
  if (RADIO_STATION < 1) RADIO_STATION = 7;
  RADIO_STATION_SEL = true;
  set_genre_text(channel_text(RADIO_STATION));
}

void RADIO_MANAGER::NEXT_MP3() { step_channel(1); }
void RADIO_MANAGER::PREV_MP3() { step_channel(-1); }

void RADIO_MANAGER::onPlaybackEnd(int) {
  set_text(TIMER_TXT, vk::StreamPlayer::format_time(0));
  if (radio_stopped()) {
    set_text(SONG_TXT, "Song");
    set_text(STATION_TXT, prompt());
  }
}

void RADIO_MANAGER::onBufferingProgressUpdate(int, float progress) {
  set_text(TIMER_TXT, vk::StreamPlayer::kBufferingText + std::to_string(std::lround(progress * 100)) + "%");
}

void RADIO_MANAGER::onRecordChange(int, const vk::StreamRecord& record) {
  currentRecord = record;
  set_text(SONG_TXT, record.title + record.artist);
}

void RADIO_MANAGER::onRecordPlayTimeUpdate(int, const vk::StreamRecord&, float playtime) {
  int whole = int(std::floor(playtime));
  if (whole == recordPlaytime) return;
  recordPlaytime = whole;
  set_text(TIMER_TXT, vk::StreamPlayer::format_time(playtime));
}
