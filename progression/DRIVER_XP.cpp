#include "progression/DRIVER_XP.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "profile/Prefs.h"
#include "state/BOOK_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "state/game.h"

VK_REGISTER(DRIVER_XP);

namespace {

constexpr int kTopLevel = 9;
constexpr float kLevelUpProgress = 0.383f;

void show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

void fill(const vk::Ref<vk::Image>& image, float amount) {
  if (image) image->set_fill_amount(amount);
}

void play_at_camera(const vk::ClipRef& clip) {
  if (clip.empty()) return;
  vk::Camera* cam = vk::Camera::main();
  vk::AudioSource::play_clip_at_point(clip.name, cam ? cam->transform().position() : vk::Vec3{});
}

}  // namespace

void DRIVER_XP::fields(vk::FieldVisitor& v) {
  v("UI", UI);
  v("UPGR_WIN", UPGR_WIN);
  v("TXT_SPEED", TXT_SPEED);
  v("TXT_ENGINE", TXT_ENGINE);
  v("TXT_CONTROL", TXT_CONTROL);
  v("TXT_BRAKE", TXT_BRAKE);
  v("TXT_CARCAS", TXT_CARCAS);
  v("XP_LINE", XP_LINE);
  v("LEVEL_UP", LEVEL_UP);
  v("SND", SND);
  v("UP1", UP1);
  v("UP2", UP2);
  v("UP3", UP3);
  v("UP4", UP4);
  v("UP5", UP5);
  v("SPEED_LINE", SPEED_LINE);
  v("ENGINE_LINE", ENGINE_LINE);
  v("CONTROL_LINE", CONTROL_LINE);
  v("BRAKE_LINE", BRAKE_LINE);
  v("CARCAS_LINE", CARCAS_LINE);
  v("PLAYER_LEVEL_TEXT", PLAYER_LEVEL_TEXT);
  v("UPGRADE_PANEL_OK", UPGRADE_PANEL_OK);
  v("UPGRADE_PANEL", UPGRADE_PANEL);
  v("XP_PANEL", XP_PANEL);
  v("BUTTON_SHOW", BUTTON_SHOW);
  v("BUTTON_HIDE", BUTTON_HIDE);
  v("XP_FLOAT", XP_FLOAT);
  v("PLAYER_LEVEL", PLAYER_LEVEL);
  v("CHK_UPGRADE", CHK_UPGRADE);
  v("CHK_UPGRADE2", CHK_UPGRADE2);
  v("timer", timer);
  v("save", save);
}

void DRIVER_XP::handlers(vk::Handlers<DRIVER_XP>& h) {
  h("SHOW_PANEL", &DRIVER_XP::SHOW_PANEL);
  h("CLOSE_PANEL", &DRIVER_XP::CLOSE_PANEL);
  h("UPGRADE_SPEED", &DRIVER_XP::UPGRADE_SPEED);
  h("UPGRADE_STEER", &DRIVER_XP::UPGRADE_STEER);
  h("UPGRADE_ENGINE", &DRIVER_XP::UPGRADE_ENGINE);
  h("UPGRADE_BRAKE", &DRIVER_XP::UPGRADE_BRAKE);
  h("UPGRADE_CARCAS", &DRIVER_XP::UPGRADE_CARCAS);
  h("CLOSE_UPGARDE_PANEL", &DRIVER_XP::CLOSE_UPGARDE_PANEL);
}

void DRIVER_XP::on_create() {
  timer = 0;
  SET_PARAM = CHK_UPGRADE = CHK_UPGRADE2 = 0;
  show(BUTTON_SHOW, true);
  show(XP_PANEL, false);
  SPEED_UPGARDE = prefs::get_int("MAX_SPEED");
  ENGINE_UPGRADE = prefs::get_int("ENGINE");
  BRAKE_UPGRADE = prefs::get_int("BRAKE");
  STEER_UPGRADE = prefs::get_int("STEER");
  CARCAS_UPGRADE = prefs::get_int("CARCAS");
  XP_FLOAT = prefs::get_float("XP");
  // The menu writes level 1 on a fresh profile; a world started without it must not divide by 0.
  PLAYER_LEVEL = std::max(1, prefs::get_int("PLAYER_LEVEL"));
  fill(XP_LINE, XP_FLOAT);
  if (PLAYER_LEVEL_TEXT) PLAYER_LEVEL_TEXT->text = std::to_string(PLAYER_LEVEL);
  UPDATE_PARAMS();
}

void DRIVER_XP::UPDATE_PARAMS() {
  const std::pair<const vk::Ref<vk::Image>*, int> bars[] = {{&SPEED_LINE, SPEED_UPGARDE},
                                                            {&ENGINE_LINE, ENGINE_UPGRADE},
                                                            {&CONTROL_LINE, STEER_UPGRADE},
                                                            {&BRAKE_LINE, BRAKE_UPGRADE},
                                                            {&CARCAS_LINE, CARCAS_UPGRADE}};
  for (const auto& [bar, level] : bars) fill(*bar, float(level + 1) / 10);
}

void DRIVER_XP::on_update() {
  const float dt = vk::Time::delta();
  if (vk::Time::time_scale() == 0 && save == 0) {
    save = 1;
    store_level_and_xp();
  }
  if (timer > 0) {
    show(UPGR_WIN, true);
    timer -= dt;
    if (timer < 0.1f) {
      timer = 0;
      show(UPGR_WIN, false);
    }
  }
  if (CHK_UPGRADE2 == 1) {
    play_at_camera(SND);
    CHK_UPGRADE2 = 0;
    timer = 4;
    store_level_and_xp();
    SET_PARAM = 1;
    level_achievement();
  }
  if (XP_PANEL && XP_PANEL->active_self()) fill(XP_LINE, XP_FLOAT);
  if (vk::Time::frame_count() % 50 == 0) {
    if (vk::Time::time_scale() == 1 && save == 1) save = 0;
    const bool open = UPGRADE_PANEL && UPGRADE_PANEL->active_self();
    if (XP_FLOAT > 0.99f && !all_at_top() && !open) open_panel();
  }
  earn();
}

void DRIVER_XP::open_panel() {
  play_at_camera(LEVEL_UP);
  show(UPGRADE_PANEL_OK, false);
  CHK_UPGRADE = 0;
  buttons_usable(SPEED_UPGARDE < kTopLevel, STEER_UPGRADE < kTopLevel, ENGINE_UPGRADE < kTopLevel,
                 BRAKE_UPGRADE < kTopLevel, CARCAS_UPGRADE < kTopLevel);
  show(BUTTON_SHOW, true);
  show(BUTTON_HIDE, false);
  show(XP_PANEL, false);
  show(UPGRADE_PANEL, true);
  BOOK_state::BOOK_PICKUP = 1;
  if (CHK_UPGRADE2 == 0) {
    prefs::set_float("PROGRESS", prefs::get_float("PROGRESS") + kLevelUpProgress);
    CHK_UPGRADE2 = 1;
  }
}

// Checked once a second at 60 fps, adding that frame's time: about 1/60 of the bar per second
// of fast driving at level 1.
void DRIVER_XP::earn() {
  using Car = RovakCarControllerV2_state;
  if (Car::my_speed > 60 && Car::my_rpm > 2200 && XP_FLOAT < 100 && vk::Time::frame_count() % 60 == 0)
    XP_FLOAT += vk::Time::delta() / float(PLAYER_LEVEL);
  if (XP_FLOAT > 0.98f && all_at_top()) XP_FLOAT = 0;  // nothing is left to buy
}

bool DRIVER_XP::all_at_top() const {
  return std::min({SPEED_UPGARDE, ENGINE_UPGRADE, BRAKE_UPGRADE, STEER_UPGRADE, CARCAS_UPGRADE}) >= kTopLevel;
}

void DRIVER_XP::store_level_and_xp() {
  prefs::set_int("PLAYER_LEVEL", PLAYER_LEVEL);
  prefs::set_float("XP", XP_FLOAT);
  prefs::save();
}

void DRIVER_XP::level_achievement() const {
  using G = Korsa::game;
  const std::pair<int, const Korsa::GameId*> table[] = {
      {6, &G::achievement_the_first_experience},         {12, &G::achievement_with_my_eyes_closed},
      {18, &G::achievement_a_master_of_control},         {24, &G::achievement_the_perfection_of_driving},
      {30, &G::achievement_the_driver_of_the_president}, {36, &G::achievement_the_driver_of_god}};
  const int level = prefs::get_int("PLAYER_LEVEL");
  for (const auto& [at, id] : table)
    if (level == at) Korsa::report(*id);
}

void DRIVER_XP::buttons_usable(bool speed, bool steer, bool engine, bool brake, bool body) {
  const std::pair<vk::Ref<vk::Button>*, bool> buttons[] = {
      {&UP1, speed}, {&UP2, steer}, {&UP3, engine}, {&UP4, brake}, {&UP5, body}};
  for (const auto& [button, on] : buttons)
    if (*button) (*button)->interactable = on;
}

// At level 9 nothing is raised, but the choice is still made and the panel confirms it.
void DRIVER_XP::upgrade(int& level, const char* key, const vk::Ref<vk::GameObject>& text) {
  if (level <= kTopLevel - 1) {
    level += 1;
    prefs::set_int(key, level);
  }
  for (const auto* t : {&TXT_SPEED, &TXT_CONTROL, &TXT_ENGINE, &TXT_BRAKE, &TXT_CARCAS}) show(*t, t == &text);
  buttons_usable(false, false, false, false, false);
  show(UPGRADE_PANEL_OK, true);
  CHK_UPGRADE = 1;
  UPDATE_PARAMS();
}

void DRIVER_XP::UPGRADE_SPEED() { upgrade(SPEED_UPGARDE, "MAX_SPEED", TXT_SPEED); }
void DRIVER_XP::UPGRADE_STEER() { upgrade(STEER_UPGRADE, "STEER", TXT_CONTROL); }
void DRIVER_XP::UPGRADE_ENGINE() { upgrade(ENGINE_UPGRADE, "ENGINE", TXT_ENGINE); }
void DRIVER_XP::UPGRADE_BRAKE() { upgrade(BRAKE_UPGRADE, "BRAKE", TXT_BRAKE); }
void DRIVER_XP::UPGRADE_CARCAS() { upgrade(CARCAS_UPGRADE, "CARCAS", TXT_CARCAS); }

void DRIVER_XP::CLOSE_UPGARDE_PANEL() {
  show(UI, true);
  XP_FLOAT = 0;
  PLAYER_LEVEL += 1;
  if (PLAYER_LEVEL_TEXT) PLAYER_LEVEL_TEXT->text = std::to_string(PLAYER_LEVEL);
  fill(XP_LINE, 0);
  buttons_usable(true, true, true, true, true);
  prefs::set_int("PLAYER_LEVEL", PLAYER_LEVEL);
  prefs::save();
  BOOK_state::BOOK_PICKUP = -1;
  CHK_UPGRADE = 0;
  show(UPGRADE_PANEL, false);
}

void DRIVER_XP::SHOW_PANEL() {
  show(BUTTON_SHOW, false);
  show(BUTTON_HIDE, true);
  show(XP_PANEL, true);
}

void DRIVER_XP::CLOSE_PANEL() {
  show(BUTTON_SHOW, true);
  show(BUTTON_HIDE, false);
  show(XP_PANEL, false);
}
