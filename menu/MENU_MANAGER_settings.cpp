// The options window: navigation, volume sliders, option buttons and their every-5th-frame refresh.
#include <initializer_list>
#include <utility>

#include "menu/MENU_MANAGER.h"
#include "menu/MenuFx.h"
#include "profile/Prefs.h"
#include "state/game.h"

namespace {

// Makes the button of the current value non-interactive and the others interactive; a value
// that no button stands for leaves them all as they are.
void select(int value, std::initializer_list<std::pair<int, const vk::Ref<vk::Button>*>> choices) {
  // The whole list is searched before any button is touched. With choices 1 to 3 and a value of 0,
  // a single pass would make all three buttons interactive instead of leaving them alone.
  bool known = false;
  for (auto [v, b] : choices) known |= v == value;
  if (!known) return;
  for (auto [v, b] : choices)
    if (*b) (*b)->interactable = v != value;
}

// Replaces the whole colour, so any tint on the image becomes white and only the alpha varies.
void opacity(const vk::Ref<vk::Image>& image, float a) {
  if (image) image->color = {1, 1, 1, a};
}

}  // namespace

// Switches the backdrop on for the whole options tree. The handlers below that move between its
// windows swap one for another and leave the backdrop as it is.
void MENU_MANAGER::OPTIONS_MENU() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(OPTIONS_WINDOW, true);
}

void MENU_MANAGER::_AUDIO_OPTIONS_OPEN() {
  click();
  show(AUDIO_OPTIONS, true);
  show(OPTIONS_WINDOW, false);
}

void MENU_MANAGER::_VIDEO_OPTIONS_OPEN() {
  click();
  show(VIDEO_OPTIONS, true);
  show(OPTIONS_WINDOW, false);
}

void MENU_MANAGER::_CONTROLS_OPTIONS_OPEN() {
  click();
  show(CONTROL_OPTIONS, true);
  show(OPTIONS_WINDOW, false);
}

void MENU_MANAGER::_GAME_OPTIONS_OPEN() {
  click();
  show(GAME_OPTIONS, true);
  show(OPTIONS_WINDOW, false);
}

void MENU_MANAGER::__AUDIO_OPTIONS_BACK() {
  click();
  show(AUDIO_OPTIONS, false);
  show(OPTIONS_WINDOW, true);
}

void MENU_MANAGER::_VIDEO_OPTIONS_BACK() {
  click();
  show(VIDEO_OPTIONS, false);
  show(OPTIONS_WINDOW, true);
}

void MENU_MANAGER::_CONTROLS_OPTIONS_BACK() {
  click();
  show(CONTROL_OPTIONS, false);
  show(OPTIONS_WINDOW, true);
}

void MENU_MANAGER::__GAME_OPTIONS_BACK() {
  click();
  show(GAME_OPTIONS, false);
  show(OPTIONS_WINDOW, true);
}

void MENU_MANAGER::CAR_SETUP_OPEN() {
  click();
  show(CAR_SETUP_WINDOW, true);
  show(OPTIONS_WINDOW, false);
}

void MENU_MANAGER::CAR_SETUP_CLOSE() {
  click();
  show(CAR_SETUP_WINDOW, false);
  show(OPTIONS_WINDOW, true);
}

// The second setup page replaces the first, and CAR_SETUP_MORE_CLOSE returns to the first page,
// not to the options window. Leaving from page two therefore takes two steps back.
void MENU_MANAGER::CAR_SETUP_MORE() {
  click();
  show(CAR_SETUP_WINDOW, false);
  show(CAR_SETUP_WINDOW2, true);
}

void MENU_MANAGER::CAR_SETUP_MORE_CLOSE() {
  click();
  show(CAR_SETUP_WINDOW2, false);
  show(CAR_SETUP_WINDOW, true);
}

// The tilt window is opened by set_option when CONTROL becomes 2, so its way back leads to the
// control options and not to the main options window.
void MENU_MANAGER::TILT_BACK() {
  click();
  show(TILT_OPTIONS, false);
  show(CONTROL_OPTIONS, true);
}

// Takes effect at once, since the listener volume is set here as well as the field, the label and
// the preference. The radio and engine sliders only record and display their values.
void MENU_MANAGER::_MASTER_VOL(float value) {
  MASTER_VOLUME_ = value;
  if (MASTER_VOLUME_TEXT) MASTER_VOLUME_TEXT->text = volume_text(value);
  prefs::set_float("MASTER_VOLUME", value);
  menu_fx::set_listener(value);
}

void MENU_MANAGER::_RADIO_VOL(float value) {
  RADIO_VOLUME_ = value;
  if (RADIO_VOLUME_TEXT) RADIO_VOLUME_TEXT->text = volume_text(value);
  prefs::set_float("RADIO_VOLUME", value);
}

void MENU_MANAGER::_ENGINE_VOL(float value) {
  ENGINE_VOLUME_ = value;
  if (ENGINE_VOLUME_TEXT) ENGINE_VOLUME_TEXT->text = volume_text(value);
  prefs::set_float("ENGINE_VOLUME", value);
}

// The menu's copy of a setting; null for RESOLUTION, which is kept as a render scale.
int* MENU_MANAGER::mirror(std::string_view key) {
  // Keys and field names often differ, such as HELP for STERRING_HELP, so this table is the one
  // link between them. It is built on each call because the addresses belong to this instance. A
  // new option that refresh_options should follow needs a row here.
  const std::pair<std::string_view, int*> mirrors[] = {{"TEXTURE", &TEXTURE_QUALITY},
                                                       {"DISTANCE", &DISTANCE_VIEW},
                                                       {"TERRAIN", &TERRAIN_QUALITY},
                                                       {"MOTION_BLUR", &MOTION_BLUR},
                                                       {"BLOOM", &BLOOM_FX},
                                                       {"FPS", &FPS_},
                                                       {"FILTERING", &FILTERING},
                                                       {"VIBRATOR", &VIBRATOR},
                                                       {"CONTROL", &CONTROL_TYPE},
                                                       {"TILT", &TILT_},
                                                       {"CONTROL_STYLE", &CONTROL_STYLE},
                                                       {"HELP", &STERRING_HELP},
                                                       {"GEAR", &GEAR_},
                                                       {"CAM", &CAM_},
                                                       {"HANDS", &HANDS_},
                                                       {"ABS", &ABS_},
                                                       {"TCS", &TCS_},
                                                       {"ESP", &ESP_},
                                                       {"DEFORM", &DEFORM_},
                                                       {"BPAN", &BPAN_},
                                                       {"TRAFFIC", &TRAFFIC_},
                                                       {"STORY", &STORY_},
                                                       {"ANIMALS", &ANIAMLS_},
                                                       {"GRASS", &GRASS_},
                                                       {"POLICE", &POLICE_}};
  for (auto [k, m] : mirrors)
    if (k == key) return m;
  // An unlisted key also ends here; set_option still stores its preference but has no field to
  // update.
  return nullptr;
}

// Records a choice in two places, the preference and the menu's field. Most visible effects, such
// as vsync, bloom and the quality level, wait for refresh_options, which reads the fields; the
// render size and the tilt window are handled here directly.
void MENU_MANAGER::set_option(std::string_view key, int value) {
  click();
  // Bloom and motion blur never run together: switching one on clears the other first.
  if (key == "MOTION_BLUR" && value == 1) {
    // Both copies have to be cleared. If only the preference changed, the next refresh would read
    // the old field and keep bloom running beside motion blur. Switching an effect off does not
    // bring the other one back.
    prefs::set_int("BLOOM", 0);
    BLOOM_FX = 0;
  }
  if (key == "BLOOM" && value == 1) {
    prefs::set_int("MOTION_BLUR", 0);
    MOTION_BLUR = 0;
  }
  // Runs on each choice of 1, with no check here for an earlier report.
  if (key == "BPAN" && value == 1) Korsa::report(Korsa::game::achievement_it_bpan_baby);

  prefs::set_int(key, value);
  if (int* m = mirror(key)) *m = value;

  if (key == "RESOLUTION") {
    // The preference keeps the raw value while the field holds the real percentage, 10 lower. A
    // value of 85 gives 75, so an original width of 1920 becomes 1920 * 75 / 100 = 1440. Scaling
    // starts from the original size each time, so repeated choices do not add up.
    RESOLUTION_PERCENT = value - 10;
    RES_X = RES_X_ORI * RESOLUTION_PERCENT / 100;
    RES_Y = RES_Y_ORI * RESOLUTION_PERCENT / 100;
    menu_fx::set_render_size(RES_X, RES_Y);
  }
  // Control type 2 has a sensitivity choice of its own, so picking it leads straight on to the
  // tilt window.
  if (key == "CONTROL" && value == 2) {
    show(CONTROL_OPTIONS, false);
    show(TILT_OPTIONS, true);
  }
}

// Brings buttons and effects into line with the fields, whoever changed them. Effects are applied
// again on each call, and most are guarded by a range check so that an unexpected value leaves the
// current state alone, just as select does with the buttons.
void MENU_MANAGER::refresh_options() {
  select(CONTROL_STYLE, {{0, &ARCADE_BUTTON}, {1, &SIMULATOR_BUTTON}});
  select(FILTERING, {{0, &FILTERING_OFF}, {1, &FILTERING_ON}});
  select(VIBRATOR, {{0, &VIBRATION_OFF}, {1, &VIBRATION_ON}});
  select(POLICE_, {{0, &POLICE_OFF}, {1, &POLICE_ON}});
  select(BPAN_, {{0, &BPAN_OFF}, {1, &BPAN_ON}});
  // Runs the opposite way to the driving aids below: this image is at full opacity when the option
  // is on and at half when it is off.
  if (BPAN_ == 1 || BPAN_ == 0) opacity(CARSET_IMG4, BPAN_ == 1 ? 1.0f : 0.5f);
  select(TILT_, {{1, &TILT_LOW}, {2, &TILT_MED}, {3, &TILT_HIGH}});
  select(CONTROL_TYPE, {{0, &CONTROL_1}, {1, &CONTROL_2}, {2, &CONTROL_3}});
  select(STERRING_HELP, {{0, &CONTROL_0}, {1, &HELP_1}, {2, &HELP_2}, {3, &HELP_3}});
  // The driving aids show dimmed while on.
  const std::pair<int, const vk::Ref<vk::Image>*> aids[] = {
      {ABS_, &CARSET_IMG1}, {TCS_, &CARSET_IMG2}, {ESP_, &CARSET_IMG3}};
  // With ABS_ at 1 its image drops to half opacity, and at 0 it returns to full. Other values
  // leave the image unchanged.
  for (auto [value, image] : aids)
    if (value == 0 || value == 1) opacity(*image, value == 1 ? 0.5f : 1.0f);
  select(ABS_, {{0, &ABS_OFF}, {1, &ABS_ON}});
  select(TCS_, {{0, &TCS_OFF}, {1, &TCS_ON}});
  select(ESP_, {{0, &ESP_OFF}, {1, &ESP_ON}});
  select(ANIAMLS_, {{0, &ANIMALS_OFF}, {1, &ANIMALS_ON}});
  select(GRASS_, {{0, &GRASS_OFF}, {1, &GRASS_ON}});
  select(HANDS_, {{0, &HANDS_OFF}, {1, &HANDS_ON}});
  select(CAM_, {{0, &CAM_OFF}, {1, &CAM_ON}});
  select(DEFORM_, {{0, &DEFORM_OFF}, {1, &DEFORM_ON}});
  select(FPS_, {{0, &FPS_OFF}, {1, &FPS_ON}});
  if (FPS_ == 0 || FPS_ == 1) menu_fx::set_vsync(FPS_ == 1);
  select(MOTION_BLUR, {{0, &MOTION_OFF}, {1, &MOTION_ON}});
  if (MOTION_BLUR == 0 || MOTION_BLUR == 1) menu_fx::set_effect(PC2.get(), MOTION_BLUR == 1);
  select(BLOOM_FX, {{0, &BLOOM_OFF}, {1, &BLOOM_ON}});
  if (BLOOM_FX == 0 || BLOOM_FX == 1) menu_fx::set_camera_bloom(BLOOM_FX == 1);
  select(GEAR_, {{0, &GEAR_OFF}, {1, &GEAR_ON}});
  select(TEXTURE_QUALITY, {{1, &TEXTURE_LOW}, {2, &TEXTURE_MED}, {3, &TEXTURE_HIGH}});
  // The setting counts from 1 and the quality levels from 0, so TEXTURE_HIGH, stored as 3, selects
  // level 2.
  if (TEXTURE_QUALITY >= 1 && TEXTURE_QUALITY <= 3) menu_fx::set_quality_level(TEXTURE_QUALITY - 1);
  select(DISTANCE_VIEW, {{1, &DISTANCE_LOW}, {2, &DISTANCE_MED}, {3, &DISTANCE_HIGH}});
  select(TERRAIN_QUALITY, {{1, &TERRAIN_LOW}, {2, &TERRAIN_MED}, {3, &TERRAIN_HIGH}});
  select(STORY_, {{0, &STORY_OFF}, {1, &STORY_ON}});
  select(TRAFFIC_, {{0, &TRAFFIC_OFF}, {1, &TRAFFIC_ON}});
  // Compares the reduced percentage, not the stored preference: a RESOLUTION value of 100 becomes
  // 90 and marks RENDER_5.
  select(RESOLUTION_PERCENT,
         {{60, &RENDER_1}, {75, &RENDER_2}, {80, &RENDER_3}, {85, &RENDER_4}, {90, &RENDER_5}});
}
