#include "menu/MENU_MANAGER.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "events/OneShot.h"
#include "menu/MenuFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"
#include "profile/ProfileOps.h"
#include "state/GAME_MANAGER_state.h"
#include "state/TIMER2_state.h"
#include "state/TIMER_state.h"
#include "state/Texts.h"
#include "velkor/ids.h"

namespace {

// The scene fader on the menu object, while it still fades the picture in. Looked up by name:
// the fader belongs to the driving scenes' code, which the menu does not build on.
bool fader_running(const vk::GameObject& menu) {
  for (const auto& c : menu.components())
    if (std::string_view(c->type_name()) == "ScreenFader" && c->enabled()) return true;
  // A menu object without a fader counts as faded in, as does one whose fader is disabled, so the
  // tap prompt is then ready at once.
  return false;
}

constexpr vk::Color kMapChosen{1.0f, 0.2f, 0.2f, 0.6f};
constexpr vk::Color kMapOther{0.7f, 0.7f, 0.7f, 0.6f};
constexpr vk::Color kWeatherChosen{0.0f, 1.0f, 0.0f, 0.8f};
constexpr vk::Color kWeatherOther{0.4f, 0.4f, 0.4f, 0.4f};

void tint(const vk::Ref<vk::Image>& image, vk::Color c) {
  if (image) image->color = c;
}

// The engine frees the menu's objects and their assets itself when the next scene loads.
void load_driving_scene(int index) { vk::engine().load_scene(index); }

}  // namespace

void MENU_MANAGER::fields(vk::FieldVisitor& v) {
#define MENU_VISIT(n) v(#n, n);
  MENU_OBJECTS(MENU_VISIT)
  MENU_IMAGES(MENU_VISIT)
  MENU_TEXTS(MENU_VISIT)
  MENU_OPTION_BUTTONS(MENU_VISIT)
  MENU_PAINT_TEXTURES(MENU_VISIT)
  VELKOR_MENU_STYLE_TEXTURES(MENU_VISIT)
  MENU_MIRRORS(MENU_VISIT)
#undef MENU_VISIT
  v("MASTER_VOLUME", MASTER_VOLUME);
  v("ENGINE_VOLUME", ENGINE_VOLUME);
  v("RADIO_VOLUME", RADIO_VOLUME);
  v("RUS_LANG", RUS_LANG);
  v("ENG_LANG", ENG_LANG);
  v("EFFECT", EFFECT);
  v("PC2", PC2);
  v("GRASS_COLOR", GRASS_COLOR);
  v("WHEEL", WHEEL);
  v("DISKI", DISKI);
  v("NORM_WHEEL", NORM_WHEEL);
  v("CLICK", CLICK);
  v("START_SND", START_SND);
  v("OPEN", OPEN);
  v("COLOR_SND", COLOR_SND);
  v("ApplicationLink", ApplicationLink);
  v("Title", Title);
  v("Description", Description);
  v("ImageUrl", ImageUrl);
  v("select_map", select_map);
  v("select_weather_memory", select_weather_memory);
  v("PROGRESS_", PROGRESS_);
  v("FIRST_LAUNCH", FIRST_LAUNCH);
  v("FIRST_GAME", FIRST_GAME);
  v("FIRST_LAUNCH_RELEASE", FIRST_LAUNCH_RELEASE);
  v("FIRST_LAUNCH_RELEASE3", FIRST_LAUNCH_RELEASE3);
  v("FIRST_LAUNCH_RELEASE4", FIRST_LAUNCH_RELEASE4);
  v("FIRST_LAUNCH_RELEASE5", FIRST_LAUNCH_RELEASE5);
  v("FIRST_LAUNCH_RELEASE6", FIRST_LAUNCH_RELEASE6);
  v("FIRST_LAUNCH_RELEASE7", FIRST_LAUNCH_RELEASE7);
  v("MASTER_VOLUME_", MASTER_VOLUME_);
  v("ENGINE_VOLUME_", ENGINE_VOLUME_);
  v("RADIO_VOLUME_", RADIO_VOLUME_);
}

// --- shared helpers ---

void MENU_MANAGER::click() const { events::play_at_camera(CLICK); }

void MENU_MANAGER::backdrop(bool on) const { menu_fx::set_effect(EFFECT.get(), on); }

// Unassigned references are skipped, so handlers can switch any window without checking it first.
void MENU_MANAGER::show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

// An unassigned object counts as hidden.
bool MENU_MANAGER::shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_self(); }

std::string MENU_MANAGER::progress_text(float percent) {
  // In float, as the stored value is: 12.345f * 100 is exactly 1234.5, which goes to the even 1234.
  const float rounded = std::nearbyint(percent * 100.0f) / 100.0f;
  // At most two decimals, trailing zeros dropped ("12.5", "100"): what the shortest form of the
  // rounded float gives, written so that the browser build's libc++ (no float to_chars) has it too.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(rounded));
  std::string text(buf);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + "%";
}

std::string MENU_MANAGER::volume_text(float value) {
  // The cast alone would truncate, so rounding comes first: 0.456 becomes 45.6 and shows as 46%,
  // not 45%.
  return std::to_string(static_cast<int>(std::nearbyint(value * 100.0f))) + "%";
}

// --- creation, first frame, every frame ---

void MENU_MANAGER::on_create() {
  if (prefs::get_int("PLAY_FIRST_RELEASE6") == 0) {
    prefs::set_int("PLAY_FIRST_RELEASE6", 1);
    backdrop(true);
    show(MAIN_MENU_WIN, false);
    show(WELCOME_WINDOW, true);
  }
  menu_fx::set_never_sleep();
  menu_fx::set_material_color(GRASS_COLOR, vk::Color::white());
  menu_fx::set_main_texture(WHEEL, NORM_WHEEL);

  FIRST_LAUNCH = prefs::get_int("LAUNCH_FIRST_TIME");
  FIRST_GAME = prefs::get_int("PLAY_FIRST_TIME");
  FIRST_LAUNCH_RELEASE = prefs::get_int("PLAY_FIRST_RELEASE");
  FIRST_LAUNCH_RELEASE3 = prefs::get_int("PLAY_FIRST_RELEASE3");
  FIRST_LAUNCH_RELEASE4 = prefs::get_int("PLAY_FIRST_RELEASE4");
  FIRST_LAUNCH_RELEASE5 = prefs::get_int("PLAY_FIRST_RELEASE5");
  FIRST_LAUNCH_RELEASE6 = prefs::get_int("PLAY_FIRST_RELEASE6");
  FIRST_LAUNCH_RELEASE7 = prefs::get_int("PLAY_FIRST_RELEASE7");

  // Release 1 resets progress: this start then counts as a first launch.
  if (profile::menu_start().release1) {
    FIRST_GAME = 0;
    FIRST_LAUNCH = 0;
    FIRST_LAUNCH_RELEASE = 1;
  }

  tint_first_tabs();
  backdrop(false);
  for (auto* o : {&WEATHER_SETUP, &RACING_WIN, &RACING_CLOSED, &RACING_CLOSED2, &PARKOVKA_WIN,
                  &PARKOVKA_CLOSED, &QUIT_GAME_WIN, &RATE_GAME_WIN})
    show(*o, false);
  show(MAIN_MENU_WIN, true);

  if (FIRST_GAME == 1 && !RATE_LATER) {
    prefs::set_int("PLAY_FIRST_TIME", 2);
    show(MAIN_MENU_WIN, false);
    show(RATE_GAME_WIN, true);
    show(LOADING_, false);
    loading___ = 0;
  }

  read_settings();
  apply_resolution();

  if (FIRST_GAME != 1 && FIRST_LAUNCH == 0) {
    backdrop(true);
    prefs::set_int("LAUNCH_FIRST_TIME", 1);
    show(MAIN_MENU_WIN, false);
    show(WELCOME_WINDOW, true);
  }
  menu_fx::set_anisotropic_filtering(FILTERING == 1);
  LANGUNAGE = prefs::get_int("LANGUAGE");
  show_language();
}

void MENU_MANAGER::read_settings() {
  CONTROL_STYLE = prefs::get_int("CONTROL_STYLE");
  FILTERING = prefs::get_int("FILTERING");
  VIBRATOR = prefs::get_int("VIBRATOR");
  TEXTURE_QUALITY = prefs::get_int("TEXTURE");
  DISTANCE_VIEW = prefs::get_int("DISTANCE");
  TERRAIN_QUALITY = prefs::get_int("TERRAIN");
  MOTION_BLUR = prefs::get_int("MOTION_BLUR");
  BLOOM_FX = prefs::get_int("BLOOM");
  GRASS_ = prefs::get_int("GRASS");
  STORY_ = prefs::get_int("STORY");
  TRAFFIC_ = prefs::get_int("TRAFFIC");
  BPAN_ = prefs::get_int("BPAN");
  FPS_ = prefs::get_int("FPS");
  DEFORM_ = prefs::get_int("DEFORM");
  CAM_ = prefs::get_int("CAM");
  HANDS_ = prefs::get_int("HANDS");
  TILT_ = prefs::get_int("TILT");
  MASTER_VOLUME_ = prefs::get_float("MASTER_VOLUME");
  ENGINE_VOLUME_ = prefs::get_float("ENGINE_VOLUME");
  RADIO_VOLUME_ = prefs::get_float("RADIO_VOLUME");
  CAR_COLOR = prefs::get_int("COLOR");
  STYLES_ = prefs::get_int("STYLE");
  RIMS_ = prefs::get_int("RIMS");
  select_map = prefs::get_int("MAP");
  select_weather_memory = prefs::get_int("WEATHERS");
  // The sliders' own handlers would write the keys back: set them quietly, with their texts.
  for (auto [slider, text, value] : {std::tuple{MASTER_VOLUME, MASTER_VOLUME_TEXT, MASTER_VOLUME_},
                                     std::tuple{ENGINE_VOLUME, ENGINE_VOLUME_TEXT, ENGINE_VOLUME_},
                                     std::tuple{RADIO_VOLUME, RADIO_VOLUME_TEXT, RADIO_VOLUME_}}) {
    if (slider) slider->set_value_without_notify(value);
    if (text) text->text = volume_text(value);
  }
  menu_fx::set_listener(MASTER_VOLUME_);
  CONTROL_TYPE = prefs::get_int("CONTROL");
  STERRING_HELP = prefs::get_int("HELP");
  ABS_ = prefs::get_int("ABS");
  TCS_ = prefs::get_int("TCS");
  ESP_ = prefs::get_int("ESP");
  ANIAMLS_ = prefs::get_int("ANIMALS");
  GEAR_ = prefs::get_int("GEAR");
  POLICE_ = prefs::get_int("POLICE");
}

// Scales the recorded screen size by RESOLUTION - 10 percent: a stored 85 gives 75, so 1920 x 1080
// renders at 1440 x 810. Multiplying before dividing keeps precision in integers: 1366 * 75 / 100
// is 1024, while 1366 / 100 * 75 would be 975. RESOLUTION must be above 10, or the size is zero or
// negative.
void MENU_MANAGER::apply_resolution() {
  RES_X_ORI = prefs::get_int("RES_X");
  RES_Y_ORI = prefs::get_int("RES_Y");
  RESOLUTION_PERCENT = prefs::get_int("RESOLUTION") - 10;
  RES_X = RES_X_ORI * RESOLUTION_PERCENT / 100;
  RES_Y = RES_Y_ORI * RESOLUTION_PERCENT / 100;
  menu_fx::set_render_size(RES_X, RES_Y);
}

void MENU_MANAGER::show_language() {
  const bool russian = LANGUNAGE == 1;
  for (auto* image : {&LANG_IMG, &LANG_IMG2})
    if (*image) (*image)->sprite = russian ? RUS_LANG : ENG_LANG;
  for (auto* text : {&LANGUAGE_TEXT, &LANGUAGE_TEXT2})
    if (*text) (*text)->text = texts::get("language_name");
}

// The array order is the stored MAP value, 0 to 2; a value outside that range leaves all three in
// the unchosen tint.
void MENU_MANAGER::highlight_map() {
  const vk::Ref<vk::Image>* maps[] = {&MAP1, &MAP2, &MAP3};
  for (int i = 0; i < 3; ++i) tint(*maps[i], i == select_map ? kMapChosen : kMapOther);
}

void MENU_MANAGER::on_start() {
  if (prefs::get_int("REKL") == 1) show(REK, false);
  // The event clocks; the boost hint TIMER1 keeps no clock.
  TIMER_state::sec = 0;
  TIMER_state::race_start = 0;
  TIMER2_state::sec = 0;
  WEATHER = 1;
  highlight_map();

  PROGRESS_ = profile::clamp_progress();
  if (PROGRESS_TEXT) PROGRESS_TEXT->text = progress_text(PROGRESS_);

  show(ZAMOK_DRIFT, prefs::get_int("LEVEL12") == 1);
  show(ZAMOK_DRAG, prefs::get_int("DRIFT12") == 1);
  CAR_COLOR = prefs::get_int("COLOR");
  UPDATE_COLORS_();
  open_notices();

  if (!shown(WELCOME_WINDOW) && !shown(OPEN_DRAG) && !shown(OPEN_DRIFT) && !shown(RATE_GAME_WIN)) {
    show(MAIN_MENU_WIN, false);
    show(WELCOME_TAP, true);
  }
  refresh_car();
  show(LOADING_, false);
}

// The one-time notices that the drift and the drag event have opened; both may show at once.
void MENU_MANAGER::open_notices() {
  // The OPEN_DRIFT key shares its name with the window; once it is 1, the notice stays away on
  // later starts.
  if (prefs::get_int("LEVEL12") == 0 && prefs::get_int("OPEN_DRIFT") == 0) {
    events::play_at_camera(OPEN);
    show(ZAMOK_DRIFT, false);
    backdrop(true);
    show(MAIN_MENU_WIN, false);
    show(OPEN_DRIFT, true);
    prefs::set_int("OPEN_DRIFT", 1);
  }
  // Drag also waits for drift to be open: with DRIFT12 at 0 but LEVEL12 at 1 nothing shows and the
  // key stays 0, so the notice can still come on a later start.
  if (prefs::get_int("DRIFT12") == 0 && prefs::get_int("OPEN_DRAG") == 0 && prefs::get_int("LEVEL12") == 0) {
    events::play_at_camera(OPEN);
    show(ZAMOK_DRAG, false);
    backdrop(true);
    show(MAIN_MENU_WIN, false);
    show(OPEN_DRAG, true);
    prefs::set_int("OPEN_DRAG", 1);
  }
}

// A style replaces the separate rims and paint, so those two are applied only when STYLES_ is 0.
void MENU_MANAGER::refresh_car() {
  if (STYLES_ != 0) {
    UPDATE_SKINS_();
  } else {
    UPDATE_RIMS_();
    UPDATE_COLORS_();
  }
}

// Map 2 swaps the rain block for the snow block. The button order matches select_weather_memory,
// so 2 lights FOG_BORDER.
void MENU_MANAGER::refresh_weather_buttons() {
  show(SNOW_BLOCK, select_map == 2);
  show(RAIN_BLOCK, select_map != 2);
  const vk::Ref<vk::Image>* buttons[] = {&SUNNY_BORDER, &RAIN_BORDER, &FOG_BORDER, &NIGHT_BORDER};
  for (int i = 0; i < 4; ++i) tint(*buttons[i], i == select_weather_memory ? kWeatherChosen : kWeatherOther);
}

void MENU_MANAGER::on_update() {
  vk::Input& input = vk::Input::get();
  if (shown(WELCOME_TAP)) {
    // A tap released while the fader still runs is ignored, and the waiting text stays up until
    // then.
    const bool ready = !fader_running(game_object());
    show(WELCO_TEXT2, ready);
    show(WELCO_TEXT, !ready);
    if (ready && input.pointer_released()) {
      click();
      show(WELCOME_TAP, false);
      show(MAIN_MENU_WIN, true);
    }
  } else {
    show(WELCO_TEXT, true);
    show(WELCO_TEXT2, false);
  }

  if (vk::Time::frame_count() % 5 == 0) {
    // GOOGLE_ENTER is class-wide and is set even when no game service exists, so sign-in is
    // attempted at most once per run, and not before the main menu is visible.
    if (shown(MAIN_MENU_WIN) && !GOOGLE_ENTER) {
      if (vk::GameServices* games = vk::services().games) games->sign_in();
      GOOGLE_ENTER = true;
    }
    refresh_weather_buttons();
    refresh_options();
    refresh_car();
  }

  // QUIT_MENU hides the main menu, so further Back presses do nothing here until it is shown
  // again.
  if (input.back_released() && shown(MAIN_MENU_WIN)) {
    click();
    QUIT_MENU();
  }

  // A one-shot request, as set by DRIFTING_FREE_MODE; clearing it keeps the sound and the window
  // changes from repeating every frame.
  if (loading___ == 1) {
    events::play_at_camera(START_SND);
    for (auto* o : {&DRAG_WIN, &RALLY_WIN, &DRIFT_WIN, &PARKOVKA_WIN, &RACING_WIN}) show(*o, false);
    loading___ = 0;
    show(MAIN_MENU_WIN, false);
    show(LOADING_, true);
  }
  // Comes after the loading branch so that the rating window wins when both apply in one frame.
  if (shown(RATE_GAME_WIN)) show(LOADING_, false);
}

// --- mode launch ---

void MENU_MANAGER::START_FREE_RIDE() {
  // Only opens the weather set-up; the ride itself is launched by _START_FREE_RIDE.
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(WEATHER_SETUP, true);
}

// Button numbers start at 1 but the stored map at 0. The tint is refreshed here because on_update
// does not redraw the map buttons.
void MENU_MANAGER::_SELECT_MAP1() {
  click();
  select_map = 0;
  prefs::set_int("MAP", select_map);
  highlight_map();
}

void MENU_MANAGER::_SELECT_MAP2() {
  click();
  select_map = 1;
  prefs::set_int("MAP", select_map);
  highlight_map();
}

void MENU_MANAGER::_SELECT_MAP3() {
  click();
  select_map = 2;
  prefs::set_int("MAP", select_map);
  highlight_map();
}

namespace {
// memory counts from 0 and WEATHER from 1, so FOG stores 2 and sets WEATHER to 3. The border tint
// follows at the next refresh_weather_buttons.
void choose_weather(MENU_MANAGER& m, int memory) {
  m.click();
  MENU_MANAGER::WEATHER = memory + 1;
  m.select_weather_memory = memory;
  prefs::set_int("WEATHERS", memory);
  prefs::save();
}
}  // namespace

void MENU_MANAGER::SUNNY() { choose_weather(*this, 0); }
void MENU_MANAGER::RAIN() { choose_weather(*this, 1); }
void MENU_MANAGER::FOG() { choose_weather(*this, 2); }
void MENU_MANAGER::NIGHT() { choose_weather(*this, 3); }

void MENU_MANAGER::WEATHER_OPEN() {
  click();
  show(MAIN_MENU_WIN, false);
  show(WEATHER_SETUP, true);
}

void MENU_MANAGER::_START_FREE_RIDE() {
  events::play_at_camera(START_SND);
  WEATHER = select_weather_memory + 1;
  prefs::set_int("AFTER_LOADING", 0);
  prefs::set_int("MAP", select_map);
  show(MAIN_MENU_WIN, false);
  show(WEATHER_SETUP, false);
  show(LOADING_, true);
  load_driving_scene(scenes::kWorld);
}

void MENU_MANAGER::START_PARKOVKA() {
  events::play_at_camera(START_SND);
  show(MAIN_MENU_WIN, false);
  show(LOADING_, true);
  load_driving_scene(scenes::kParking);
}

void MENU_MANAGER::START_RACING() {
  events::play_at_camera(START_SND);
  show(MAIN_MENU_WIN, false);
  show(LOADING_, true);
  load_driving_scene(scenes::kChampionship);
}

void MENU_MANAGER::DRIFTING_FREE_MODE() {
  events::play_at_camera(START_SND);
  backdrop(true);
  show(DRIFT_WIN, false);
  loading___ = 1;
  GAME_MANAGER_state::DRIFT_FREE = 1;
  load_driving_scene(scenes::kDrift);
}

void MENU_MANAGER::_SELECT_RALLY() { vk::engine().load_scene(scenes::kRally); }

VK_REGISTER(MENU_MANAGER);
