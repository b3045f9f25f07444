#include "scene/GAME_MANAGER.h"

#include <array>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"
#include "scene/BOOK.h"
#include "scene/DIRT_ZONE.h"
#include "scene/LOCATION_MANAGER.h"
#include "scene/MINIGAME_ZONE.h"
#include "scene/WATER_CONTROL.h"
#include "state/BANDIT_UI_state.h"
#include "state/MENU_MANAGER_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/POLICE_CONTROL_state.h"
#include "state/POLICE_UI_state.h"
#include "state/RovakCarControllerV2_state.h"
#include "state/SceneStart.h"
#include "state/game.h"
#include "vehicle/look.h"
#include "velkor/ids.h"

VK_REGISTER(GAME_MANAGER);
VK_SCENE_START_RESET(GAME_MANAGER_state);

namespace {

constexpr vk::Color kYellow{1, 1, 0, 1};
constexpr vk::Color kRed{1, 0, 0, 1};
constexpr vk::Color kGrass{1, 1, 1, 0};  // grass and dirt tints, clear
constexpr vk::Color kMud{0.2f, 0.1f, 0, 0};

vk::Color with_alpha(vk::Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

void GAME_MANAGER::fields(vk::FieldVisitor& v) {
  v("UI", UI);
  v("MENU_PHONE", MENU_PHONE);
  v("PHONE", PHONE);
  v("PHONE2", PHONE2);
  v("PHONE3", PHONE3);
  v("LAODING", LAODING);
  v("ANIMALS", ANIMALS);
  v("phone_mainmenu", phone_mainmenu);
  v("phone_menu", phone_menu);
  v("phone_quit", phone_quit);
  v("phone_restart", phone_restart);
  v("BANDIT_FALIED", BANDIT_FALIED);
  v("FALIED", FALIED);
  v("FALIED2", FALIED2);
  v("PARKOVKA_WIN", PARKOVKA_WIN);
  v("PARKOVKA_FALIE", PARKOVKA_FALIE);
  v("PARKOVKA_1_ST", PARKOVKA_1_ST);
  v("PARKOVKA_2_ST", PARKOVKA_2_ST);
  v("PARKOVKA_3_ST", PARKOVKA_3_ST);
  v("START_1", START_1);
  v("START_2", START_2);
  v("START_3", START_3);
  v("TIME_", TIME_);
  v("blight1", blight1);
  v("blight2", blight2);
  v("FOTO_BACk", FOTO_BACk);
  v("DRIFT_UI", DRIFT_UI);
  v("RALLY_UI", RALLY_UI);
  v("COUNTER", COUNTER);
  v("PUZZLE_IMG", PUZZLE_IMG);
  fields_free_runs(v);
  v("CAR_LEVEL_IMG", CAR_LEVEL_IMG);
  v("CAR_DANGER", CAR_DANGER);
  v("LIGHT_SMOKE", LIGHT_SMOKE);
  v("HARD_SMOKE", HARD_SMOKE);
  v("EFFFECT1", EFFFECT1);
  v("PC2", PC2);
  v("PHONE_SMS", PHONE_SMS);
  v("CLICK", CLICK);
  v("START_SND", START_SND);
  v("START_SND2", START_SND2);
  v("CAR_OBJ", CAR_OBJ);
  v("CAR_OBJ_", CAR_OBJ_);
  v("HUD", HUD);
  v("RESULT_TEXT", RESULT_TEXT);
  v("UNLOCK_TEXT", UNLOCK_TEXT);
  v("NEXT_LEVEL_BUTTON", NEXT_LEVEL_BUTTON);
  v("WHEEL", WHEEL);
  v("GRAZZ", GRAZZ);
  v("GRAZZ2", GRAZZ2);
  v("GRAZZ3", GRAZZ3);
  v("NORM_WHEEL", NORM_WHEEL);
  v("DIRT_WHEEL", DIRT_WHEEL);
  v("SNOW_WHEEL", SNOW_WHEEL);
  v("SNOW_FX", SNOW_FX);
  v("SUMMER_FX", SUMMER_FX);
  v("WHITE_TEX", WHITE_TEX);
  v("BLACK_TEX", BLACK_TEX);
  v("BLUE_TEX", BLUE_TEX);
  v("DARK_BLUE_TEX", DARK_BLUE_TEX);
  v("DARK_GREEN_TEX", DARK_GREEN_TEX);
  v("FIOLET_TEX", FIOLET_TEX);
  v("GREEN_TEX", GREEN_TEX);
  v("ORANGE_TEX", ORANGE_TEX);
  v("PINK_TEX", PINK_TEX);
  v("RED_TEX", RED_TEX);
  v("YELLOW_TEX", YELLOW_TEX);
#define GAME_MANAGER_VISIT_STYLE(n) v(#n, n);
  VELKOR_STYLE_TEXTURES(GAME_MANAGER_VISIT_STYLE)
#undef GAME_MANAGER_VISIT_STYLE
}

void GAME_MANAGER::handlers(vk::Handlers<GAME_MANAGER>& h) {
  h("PAUSE", &GAME_MANAGER::PAUSE);
  h("CLOSE_PHONE", &GAME_MANAGER::CLOSE_PHONE);
  h("RESTART_PHONE", &GAME_MANAGER::RESTART_PHONE);
  h("RESTART_PHONE_NO", &GAME_MANAGER::RESTART_PHONE_NO);
  h("RESTART_PHONE_YES", &GAME_MANAGER::RESTART_PHONE_YES);
  h("MAINMENU_PHONE", &GAME_MANAGER::MAINMENU_PHONE);
  h("MAINMENU_PHONE_NO", &GAME_MANAGER::MAINMENU_PHONE_NO);
  h("MAINMENU_PHONE_YES", &GAME_MANAGER::MAINMENU_PHONE_YES);
  h("QUIT_PHONE", &GAME_MANAGER::QUIT_PHONE);
  h("QUIT_PHONE_NO", &GAME_MANAGER::QUIT_PHONE_NO);
  h("QUIT_PHONE_YES", &GAME_MANAGER::QUIT_PHONE_YES);
  h("FOTO_MODE", &GAME_MANAGER::FOTO_MODE);
  h("FOTO_MODE_BACK", &GAME_MANAGER::FOTO_MODE_BACK);
  h("CLOSE_SMS", &GAME_MANAGER::CLOSE_SMS);
  h("CLOSE_SMS2", &GAME_MANAGER::CLOSE_SMS2);
  h("CLOSE_SMS3", &GAME_MANAGER::CLOSE_SMS3);
  h("CLOSE_WIN_PARKOVKA", &GAME_MANAGER::CLOSE_WIN_PARKOVKA);
  h("NEXT_LEVEL", &GAME_MANAGER::NEXT_LEVEL);
  h("RESTART_FALIED_PARKOVKA", &GAME_MANAGER::RESTART_FALIED_PARKOVKA);
  h("CLOSE_FALIED_PARKOVKA", &GAME_MANAGER::CLOSE_FALIED_PARKOVKA);
  h("RESTART_", &GAME_MANAGER::RESTART_);
  h("QUIT_", &GAME_MANAGER::QUIT_);
  h("START_DRIFT", &GAME_MANAGER::START_DRIFT);
  h("CLOSE_DRIFT", &GAME_MANAGER::CLOSE_DRIFT);
  h("SHOW_DRIFT_RECORDS", &GAME_MANAGER::SHOW_DRIFT_RECORDS);
  h("START_RALLY", &GAME_MANAGER::START_RALLY);
  h("CLOSE_RALLY", &GAME_MANAGER::CLOSE_RALLY);
  h("SHOW_RALLY_RECORDS", &GAME_MANAGER::SHOW_RALLY_RECORDS);
  h("SHOW_PUZZLE", &GAME_MANAGER::SHOW_PUZZLE);
  h("CLOSE_PUZZLE", &GAME_MANAGER::CLOSE_PUZZLE);
  h("_SHOW_ADS", &GAME_MANAGER::NOTHING);
  h("SHOW_CAMERAS", &GAME_MANAGER::NOTHING);
  h("SHOW_CAMERAS2", &GAME_MANAGER::NOTHING);
  h("HIDE_CAMERAS", &GAME_MANAGER::NOTHING);
}

// ---- start-up ----

void GAME_MANAGER::on_create() {
  const int scene = engine().scene_index();
  clear_grass();
  listener(true);
  BOOK::BOOK_PICKUP = 0;
  PARKOVKA_FALIED = 0;
  POLICE_LOAD = prefs::get_int("POLICE");
  RR = vk::Random::range(5000, 10000);
  start__race_timer = 0;
  if (vk::Device* d = vk::services().device) d->set_never_sleep(true);
  if (scene != scenes::kParking && scene != scenes::kDrift && scene != scenes::kDrag && scene != scenes::kRally) show(ANIMALS, prefs::get_int("ANIMALS") == 1);
  if (scene != scenes::kWorld) LOCATION_MANAGER::CURRENT_MAP = 1;
  apply_settings();
  if (prefs::get_int("PLAY_FIRST_TIME") == 0) {
    prefs::set_int("PLAY_FIRST_TIME", 1);
    MENU_MANAGER_state::RATE_LATER = true;
  }
  PARKOVKA_FINISH = RACING_FINISH = RALLY_FINISH = PARKOVKA_FALIED = 0;
  set_mode_flags(scene);
  choose_start_screen(scene);
  CHASE = 0;
  PARKOVKA_FALIED = 0;
  if (shown(PHONE)) tone();
  if (scene == scenes::kWorld && (shown(PHONE2) || shown(PHONE3))) tone();
}

// The amounts outlive a scene load, so they are zeroed together with the material tints that show
// them; otherwise old dirt would carry on into this scene.
void GAME_MANAGER::clear_grass() {
  DIRT_ZONE::GRAZZ = false;
  grazz_alpha = grazz_alpha2 = grazz_alpha3 = 0;
  set_material_color(GRAZZ, kGrass);
  set_material_color(GRAZZ2, kGrass);
  set_material_color(GRAZZ3, kMud);
}

// Scenes 1 to 4 overwrite all three flags, so at most one of them is on, whatever the menu wrote.
void GAME_MANAGER::set_mode_flags(int scene) {
  switch (scene) {
    case 4:
      DRIFT_MODE = 1, RACING_MODE = 0, PARKOVKA_MODE = 0;
      break;
    case 2:
      DRIFT_MODE = 0, RACING_MODE = 0, PARKOVKA_MODE = 1;
      break;
    case 3:
      DRIFT_MODE = 0, RACING_MODE = 1, PARKOVKA_MODE = 0;
      break;
    case 1:
      DRIFT_MODE = RACING_MODE = PARKOVKA_MODE = 0;
      set_wheel_texture(NORM_WHEEL);
      break;
    default:
      break;  // drag and rally keep what the level buttons wrote
  }
}

void GAME_MANAGER::choose_start_screen(int scene) {
  vignette(false);
  show(MENU_PHONE, false);
  if (shown(PHONE)) {
    vignette(true);
    tone();
    show(UI, false);
  } else if (FOTO_modes == 0) {
    show(UI, true);
  }
  if (scene == scenes::kDrag) PARKOVKA_MODE = 1;  // the drag scene is a parking-style event whatever was written
  if (PARKOVKA_MODE == 1 || RACING_MODE == 1 || DRIFT_MODE == 1) {
    show(PHONE, true);
    show(UI, false);
    vignette(true);
  }
  if (scene == scenes::kWorld) story_messages();
  if (scene == scenes::kWorld && prefs::get_int("STORY") == 0) {
    show(PHONE, false);
    show(PHONE2, false);
    show(PHONE3, false);
    vignette(false);
    show(UI, true);
  }
  if (scene == scenes::kDrift && DRIFT_FREE == 1) {
    show(PHONE, false);
    vignette(false);
    show(UI, false);
  }
}

// Each map's story message, until that map's first mission is done.
void GAME_MANAGER::story_messages() {
  // The checks run in turn and a later one overrides the interface state of an earlier one. On map
  // 1 with only ZADANIE_1 done, the first hides PHONE and starts driving, the second opens PHONE2
  // and hides the interface, and the third does nothing because the map is not 2.
  const int map = prefs::get_int("MAP");
  auto message = [this](const vk::Ref<vk::GameObject>& phone) {
    // Compares addresses, so message must be given one of the three members itself, not a copy.
    for (const auto* p : {&PHONE, &PHONE2, &PHONE3}) show(*p, p == &phone);
    show(UI, false);
    vignette(true);
  };
  auto drive = [this] {
    show(UI, true);
    vignette(false);
  };
  if (prefs::get_int("ZADANIE_1") == 1) {
    show(PHONE, false);
    drive();
  } else if (map == 0) {
    message(PHONE);
  }
  if (prefs::get_int("_ZADANIE_1") == 1) {
    show(PHONE2, false);
    show(PHONE3, false);
    drive();
  } else if (map == 1) {
    message(PHONE2);
  }
  if (prefs::get_int("__ZADANIE_1") == 1) {
    show(PHONE3, false);
    drive();
  } else if (map == 2) {
    message(PHONE3);
  }
}

void GAME_MANAGER::apply_settings() {
  // TEXTURE 1..3 picks quality 0..2; a value never set leaves the engine's default.
  const int texture = prefs::get_int("TEXTURE");
  if (texture >= 1 && texture <= 3) set_quality(texture - 1);
  const int bloom = prefs::get_int("BLOOM");
  if (bloom == 0 || bloom == 1) set_bloom(bloom == 1);
  const int blur = prefs::get_int("MOTION_BLUR");
  if ((blur == 0 || blur == 1) && PC2) PC2->set_enabled(blur == 1);
}

void GAME_MANAGER::on_start() {
  state::scene_start();
  if (CAR_LEVEL_IMG) {
    CAR_LEVEL_ = 1;
    CAR_LEVEL_IMG->set_fill_amount(1);
  }
  MENU_MANAGER_state::CAR_COLOR = prefs::get_int("COLOR");
  MENU_MANAGER_state::STYLES_ = prefs::get_int("STYLE");
  FOTO_modes = 0;
  paint_car();
  if (engine().scene_index() == scenes::kWorld) {
    if (LOCATION_MANAGER::CURRENT_MAP == 2)
      SNOW_FX_ = SNOW_FX;
    else
      SUMMER_FX_ = SUMMER_FX;
  }
}

const vk::TextureRef* GAME_MANAGER::paint_texture(int color, int style) const {
  // Colour 11 repeats red: the garage offers it as a second red swatch.
  const std::array<const vk::TextureRef*, 12> colors{
      &WHITE_TEX, &BLACK_TEX,  &BLUE_TEX, &DARK_BLUE_TEX, &DARK_GREEN_TEX, &FIOLET_TEX,
      &GREEN_TEX, &ORANGE_TEX, &PINK_TEX, &RED_TEX,       &YELLOW_TEX,     &RED_TEX};
  const std::array<const vk::TextureRef*, kVelkorStyles> styles{
#define GAME_MANAGER_STYLE_ADDRESS(n) &n,
      VELKOR_STYLE_TEXTURES(GAME_MANAGER_STYLE_ADDRESS)
#undef GAME_MANAGER_STYLE_ADDRESS
  };
  if (style == 0) return color >= 0 && color < int(colors.size()) ? colors[color] : nullptr;
  return style >= 1 && style <= int(styles.size()) ? styles[style - 1] : nullptr;
}

// ---- frame loop ----

void GAME_MANAGER::on_update() {
  const int scene = engine().scene_index();
  if (scene == scenes::kWorld) free_ride_hooks();
  const long frame = vk::Time::frame_count();
  if (frame % 40 == 0 && CAR_LEVEL_IMG) condition_bar();
  if (frame % 35 == 0 && grazz_alpha > 0) wheel_dirt();
  if (LOCATION_MANAGER::CURRENT_MAP == 1 || scene == scenes::kRally) grass_spray();
  if (scene == scenes::kWorld) {
    free_ride_failures();
  } else {
    start_lights();
    event_results();
  }
  book_pause();
  if (vk::Input::get().back_released() && FOTO_modes == 1) leave_photo_mode();
  if (back_key()) return;
  pause_and_interface();
  if (MISSION_MANAGER_state::BUSY_NOW == 1 || shown(PHONE) || shown(LAODING) || shown(PHONE2) ||
      shown(PHONE3))
    show(UI, false);
}

// After every update that may have shown or hidden the interface this frame.
void GAME_MANAGER::on_late_update() {
  // The car reads the keys in its own update: a free run's countdown holds it after that.
  if ((MINIGAME_ZONE::IN_DRIFT_GAME || MINIGAME_ZONE::IN_RALLY_GAME) && COUNTER_TIMER > 0) hold_car();
  const bool driving = shown(UI);
  for (auto& canvas : HUD)
    if (canvas && canvas->enabled() != driving) canvas->set_enabled(driving);
}

void GAME_MANAGER::free_ride_hooks() {
  if (TRAFFIC_TIMER > 0) {
    TRAFFIC_TIMER -= vk::Time::delta();
    if (TRAFFIC_TIMER < 0.01f) TRAFFIC_TIMER = 0;
  }
  // A running game goes first. A zone opens its prompt only while no game runs and the prompt is
  // not already shown.
  if (MINIGAME_ZONE::IN_DRIFT_GAME)
    free_drift_step();
  else if (MINIGAME_ZONE::IN_DRIFT_ZONE && !shown(DRIFT_UI))
    open_drift_prompt();
  if (MINIGAME_ZONE::IN_RALLY_GAME)
    free_rally_step();
  else if (MINIGAME_ZONE::IN_RALLY_ZONE && !shown(RALLY_UI))
    open_rally_prompt();
}

void GAME_MANAGER::condition_bar() {
  if (CAR_LEVEL_ < 0.08f) CAR_LEVEL_ = 0.08f;  // the bar never shows less than 8 %
  vk::Image& bar = *CAR_LEVEL_IMG;
  bar.set_fill_amount(CAR_LEVEL_);
  const float fill = bar.fill_amount;
  if (fill < 0.5f) {
    bar.color = kYellow;
    show(LIGHT_SMOKE, true);
  }
  if (fill < 0.25f) {
    show(CAR_DANGER, true);
    bar.color = kRed;
    show(LIGHT_SMOKE, false);
    show(HARD_SMOKE, true);
  } else {
    show(CAR_DANGER, false);
  }
  if (fill >= 0.5f) {
    bar.color = vk::Color::white();
    show(LIGHT_SMOKE, false);
    show(HARD_SMOKE, false);
  }
}

void GAME_MANAGER::wheel_dirt() {
  const float dt = vk::Time::delta();
  set_wheel_texture(LOCATION_MANAGER::CURRENT_MAP == 2 ? SNOW_WHEEL : DIRT_WHEEL);
  set_material_color(GRAZZ, with_alpha(kGrass, grazz_alpha));
  grazz_alpha -= 0.5f * dt;
  if (RovakCarControllerV2_state::IN_WATER == 1) grazz_alpha -= 10 * dt;
  if (grazz_alpha < 0.01f) {
    set_wheel_texture(NORM_WHEEL);
    set_material_color(GRAZZ, kGrass);
    grazz_alpha = 0;
  }
}

void GAME_MANAGER::grass_spray() {
  const float dt = vk::Time::delta();
  if (RovakCarControllerV2_state::my_speed > 5 && DIRT_ZONE::GRAZZ) {
    set_material_color(GRAZZ3, with_alpha(kMud, grazz_alpha3));
    grazz_alpha3 = std::min(grazz_alpha3 + 2 * dt, 1.5f);
    grazz_alpha2 = std::min(grazz_alpha2 + dt / 3, 2.0f);
  }
  if (vk::Time::frame_count() % 30 != 0 || grazz_alpha2 <= 0) return;
  set_material_color(GRAZZ3, with_alpha(kMud, grazz_alpha3));
  set_material_color(GRAZZ2, with_alpha(kGrass, grazz_alpha2));
  grazz_alpha2 -= 0.5f * dt;
  if (MENU_MANAGER_state::WEATHER != 1) grazz_alpha3 -= 8 * dt;  // rain and snow wash the mud off
  grazz_alpha3 -= dt;
  if (RovakCarControllerV2_state::IN_WATER == 1) {
    grazz_alpha2 -= 10 * dt;
    grazz_alpha3 -= 10 * dt;
  }
  if (grazz_alpha2 < 0.01f) {
    set_material_color(GRAZZ3, kMud);
    set_material_color(GRAZZ2, kGrass);
    grazz_alpha2 = grazz_alpha3 = 0;
  }
}

// The bandit check ignores a pending failure on purpose: a full bandit meter always ends the ride.
void GAME_MANAGER::free_ride_failures() {
  if (BANDIT_UI_state::fill > 0.99f) {
    POLICE_CONTROL_state::wanted_timer = 0;
    POLICE_CONTROL_state::WANTED = 0;
    PARKOVKA_FALIED = 1;
    BANDIT_UI_state::fill = 0;
    fail_screen(BANDIT_FALIED.get());
  }
  if (POLICE_UI_state::fill > 0.99f && PARKOVKA_FALIED == 0) {
    POLICE_CONTROL_state::wanted_timer = 0;
    POLICE_CONTROL_state::WANTED = 0;
    PARKOVKA_FALIED = 1;
    POLICE_UI_state::fill = 0;
    fail_screen(FALIED.get());
    Korsa::report(Korsa::game::achievement_troublemaker);
  }
  if (WATER_CONTROL::WATER_FALIED == 1 && PARKOVKA_FALIED == 0) {
    Korsa::report(Korsa::game::achievement_sailor);
    PARKOVKA_FALIED = 1;
    fail_screen(FALIED2.get());
  }
}

// Callers set PARKOVKA_FALIED first; without it pause_and_interface could switch the interface
// back on. A null screen still gets the tone and the vignette.
void GAME_MANAGER::fail_screen(vk::GameObject* screen) {
  vignette(true);
  show(UI, false);
  show(MENU_PHONE, false);
  tone();
  if (screen) screen->set_active(true);
}

void GAME_MANAGER::start_lights() {
  if (!shown(PHONE)) start__race_timer += vk::Time::delta();
  const float t = start__race_timer;
  if (t < 3.05f) {
    if (t > 1 && !shown(START_1)) {
      play_at_camera(START_SND);
      show(START_1, true);
    }
    if (t > 2 && !shown(START_2)) {
      play_at_camera(START_SND);
      show(START_1, true);
      show(START_2, true);
    }
    // A frame that jumps past 3.05 s skips the third lamp and its sound.
    if (t > 3 && !shown(START_3)) {
      show(START_1, true);
      show(START_2, true);
      show(START_3, true);
      play_at_camera(START_SND2);
    }
  }
  if (t > 3.5f) {
    const int scene = engine().scene_index();
    if (scene == scenes::kParking || scene == scenes::kDrag) show(TIME_, true);
    show(START_1, false);
    show(START_2, false);
    show(START_3, false);
  }
}

void GAME_MANAGER::book_pause() {
  // Moving from 1 to 2 makes the pause happen once. While the value is not 0, any_result_pending
  // keeps pause_and_interface from restarting the clock behind the book.
  if (BOOK::BOOK_PICKUP == -1) {  // the book was just closed
    listener(true);
    vignette(false);
    vk::Time::set_time_scale(1);
    BOOK::BOOK_PICKUP = 0;
  }
  if (BOOK::BOOK_PICKUP == 1) {  // a book was just picked up: read it with the world stopped
    listener(false);
    vignette(true);
    vk::Time::set_time_scale(0);
    show(MENU_PHONE, false);
    show(UI, false);
    BOOK::BOOK_PICKUP = 2;
  }
}

// The back key opens the phone but never closes it: only its buttons do.
bool GAME_MANAGER::back_key() {
  if (!vk::Input::get().back_released() || FOTO_modes != 0 || BOOK::BOOK_PICKUP != 0 ||
      POLICE_UI_state::fill >= 0.99f)
    return false;
  for (const auto* screen : {&PHONE, &PHONE2, &PHONE3, &PARKOVKA_WIN, &PARKOVKA_FALIE, &MENU_PHONE, &DRIFT_UI,
                             &RALLY_UI, &COUNTER})
    if (shown(*screen)) return false;
  open_phone();
  return true;
}

// Any non-zero value counts, including handled ones such as 2, -1 and 222, so the interface stays
// off after a result is shown until the flags return to 0.
bool GAME_MANAGER::any_result_pending() const {
  return PARKOVKA_FINISH != 0 || PARKOVKA_FALIED != 0 || RACING_FINISH != 0 || DRIFT_FINISH != 0 ||
         DRIFT_FALIED != 0 || RALLY_FINISH != 0 || BOOK::BOOK_PICKUP != 0 || FOTO_modes != 0;
}

void GAME_MANAGER::pause_and_interface() {
  // The phone and the puzzle picture come first: they stop the world even while a result is
  // pending.
  if (shown(MENU_PHONE) || shown(PUZZLE_IMG)) {
    listener(false);
    vk::Time::set_time_scale(0);
    show(UI, false);
    return;
  }
  if (any_result_pending()) return;
  for (const auto* screen : {&PHONE, &PHONE2, &PHONE3, &LAODING, &FALIED, &DRIFT_UI, &RALLY_UI, &COUNTER})
    if (shown(*screen)) return;
  // Reached on every frame of plain driving, so code that stops the clock must also make one of
  // the tests above true, or the stop is undone here.
  show(UI, true);
  listener(true);
  vk::Time::set_time_scale(1);
}

// ---- shared pieces ----

void GAME_MANAGER::show(const vk::Ref<vk::GameObject>& o, bool on) {
  // A scene may leave a screen unset: showing it does nothing, and shown() reports false.
  if (o) o->set_active(on);
}

bool GAME_MANAGER::shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_self(); }

void GAME_MANAGER::tone() { play_at_camera(PHONE_SMS); }
void GAME_MANAGER::click() { play_at_camera(CLICK); }

void GAME_MANAGER::vignette(bool on) {
  if (EFFFECT1) EFFFECT1->set_enabled(on);
}

// The camera manager switches it off again once photo mode ends.
void GAME_MANAGER::enable_free_look() {
  if (vk::Camera* cam = vk::Camera::main())
    if (auto* l = cam->get_component<look>()) l->set_enabled(true);
}

void GAME_MANAGER::set_quality(int level) { vk::Quality::get().set_level(level); }

void GAME_MANAGER::set_bloom(bool on) {
  if (vk::Camera* cam = vk::Camera::main())
    if (auto* b = cam->get_component<vk::Bloom>()) b->set_enabled(on);
}

// Works on the material looked up by name, not on one renderer's copy as paint_car does.
void GAME_MANAGER::set_material_color(const vk::MaterialRef& m, vk::Color c) {
  if (m.empty()) return;
  if (auto mat = vk::RenderService::get().material(m.name)) mat->color = c;
}

void GAME_MANAGER::set_wheel_texture(const vk::TextureRef& t) {
  if (WHEEL.empty()) return;
  if (auto mat = vk::RenderService::get().material(WHEEL.name)) mat->main_texture = t;
}

// The body's own material copy takes the paint, so other cars sharing the asset keep theirs.
void GAME_MANAGER::paint_car() {
  const vk::TextureRef* tex = paint_texture(MENU_MANAGER_state::CAR_COLOR, MENU_MANAGER_state::STYLES_);
  if (!tex || !CAR_OBJ) return;
  auto* body = CAR_OBJ->get_component<vk::MeshRenderer>();
  if (!body) return;
  vk::Material& m = body->material();
  m.main_texture = *tex;
  m.spec_gloss_texture = *tex;
}

void GAME_MANAGER::play_at_camera(const vk::ClipRef& clip) {
  if (clip.empty()) return;
  vk::Camera* cam = vk::Camera::main();
  // Without a main camera the clip plays at the origin.
  vk::AudioSource::play_clip_at_point(clip.name, cam ? cam->transform().position() : vk::Vec3{});
}

void GAME_MANAGER::listener(bool on) {
  // The volume is class-wide and read from the profile at each switch-on. pause_and_interface does
  // that on every driving frame, so a changed MASTER_VOLUME takes effect without a scene load.
  vk::AudioListener::volume = on ? prefs::get_float("MASTER_VOLUME") : 0;
  if (vk::Camera* cam = vk::Camera::main())
    if (auto* l = cam->get_component<vk::AudioListener>()) l->set_enabled(on);
}
