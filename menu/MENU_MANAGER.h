#pragma once
// The main menu's manager: owns every menu window and most of the menu's buttons. Its class-wide
// fields outlive the menu scene: the driving scenes read language, weather, paint and style here.
//
// Windows are the menu's only state: every handler shows and hides objects directly. The
// implementation is split by screen: MENU_MANAGER.cpp (start-up, frame, launch), _settings,
// _garage, _events and _dialogs.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Vignette.h"
#include "platform/render/Vintage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/MENU_MANAGER_state.h"
#include "velkor/styles.h"

// Scene objects the menu shows and hides.
#define MENU_OBJECTS(X)                                                                                      \
  X(MAIN_MENU_WIN)                                                                                           \
  X(WELCOME_WINDOW) X(WELCOME_TAP) X(WELCO_TEXT) X(WELCO_TEXT2) X(LOADING_) X(WEATHER_SETUP)                 \
      X(OPTIONS_WINDOW) X(RATE_GAME_WIN) X(QUIT_GAME_WIN) X(VK_GAME_WIN) X(MORE_GAME_WIN) X(MORE_) X(BOOKS_) \
          X(MISSIONS_WIN) \
          X(REK_WIN) X(REK) X(ADS_WINDOW) X(ADS_BANNER) X(CLOSED_WINDOW) X(OPEN_DRIFT) X(OPEN_DRAG)          \
              X(CLOSED_DRIFT_) X(CLOSED_DRAG_) X(ZAMOK_DRIFT) X(ZAMOK_DRAG) X(CLEAR_DATA_WINDOW)             \
                  X(CLEAR_CONFIG_WINDOW) X(RAIN_BLOCK) X(SNOW_BLOCK) X(CAR_OBJ) X(CAR_OBJ_STYLE) X(GDPR_UI)  \
                      X(GDPR_OPTIONS) X(AUDIO_OPTIONS) X(VIDEO_OPTIONS) X(CONTROL_OPTIONS) X(TILT_OPTIONS)   \
                          X(GAME_OPTIONS) X(CAR_SETUP_WINDOW) X(CAR_SETUP_WINDOW2) X(COLOR_MENU_CHOOSE)      \
                              X(STANDART_COLORS) X(RIMS_MENU) X(STYLE_MENU) X(PARKOVKA_WIN) X(RACING_WIN)    \
                                  X(DRIFT_WIN) X(DRAG_WIN) X(RALLY_WIN) X(PARKOVKA_1_LEVELS)                 \
                                      X(PARKOVKA_2_LEVELS) X(PARKOVKA_3_LEVELS) X(RACING_1_LEVELS)           \
                                          X(RACING_2_LEVELS) X(RACING_3_LEVELS) X(DRIFT_1_LEVELS)            \
                                              X(DRIFT_2_LEVELS) X(DRIFT_3_LEVELS) X(DRAG_1_LEVELS)           \
                                                  X(DRAG_2_LEVELS) X(DRAG_3_LEVELS) X(RALLY_1_LEVELS)        \
                                                      X(RALLY_2_LEVELS) X(RALLY_3_LEVELS) X(PARKOVKA_CLOSED) \
                                                          X(RACING_CLOSED) X(RACING_CLOSED2) X(DRAG_CLOSED)  \
                                                              X(RALLY_CLOSED)

// Tinted images: map and weather buttons, event tabs, language flags, car set-up indicators.
#define MENU_IMAGES(X)                                                                                       \
  X(MAP1)                                                                                                    \
  X(MAP2) X(MAP3) X(SUNNY_BORDER) X(RAIN_BORDER) X(FOG_BORDER) X(NIGHT_BORDER) X(PARKOVKA_1) X(PARKOVKA_2)   \
      X(PARKOVKA_3) X(RACING_1) X(RACING_2) X(RACING_3) X(DRIFT_1) X(DRIFT_2) X(DRIFT_3) X(DRAG_1) X(DRAG_2) \
          X(DRAG_3) X(RALLY_1) X(RALLY_2) X(RALLY_3) X(LANG_IMG) X(LANG_IMG2) X(CARSET_IMG1) X(CARSET_IMG2)  \
              X(CARSET_IMG3) X(CARSET_IMG4)

#define MENU_TEXTS(X) \
  X(PROGRESS_TEXT)    \
  X(LANGUAGE_TEXT) X(LANGUAGE_TEXT2) X(MASTER_VOLUME_TEXT) X(RADIO_VOLUME_TEXT) X(ENGINE_VOLUME_TEXT)

// Option buttons; the selected value of a setting is the one made non-interactive.
#define MENU_OPTION_BUTTONS(X)                                                                              \
  X(ARCADE_BUTTON)                                                                                          \
  X(SIMULATOR_BUTTON) X(FILTERING_OFF) X(FILTERING_ON) X(VIBRATION_OFF) X(VIBRATION_ON) X(POLICE_OFF)       \
      X(POLICE_ON) X(BPAN_OFF) X(BPAN_ON) X(TILT_LOW) X(TILT_MED) X(TILT_HIGH) X(CONTROL_1) X(CONTROL_2)    \
          X(CONTROL_3) X(CONTROL_0) X(HELP_1) X(HELP_2) X(HELP_3) X(ABS_OFF) X(ABS_ON) X(TCS_OFF) X(TCS_ON) \
              X(ESP_OFF) X(ESP_ON) X(ANIMALS_OFF) X(ANIMALS_ON) X(GRASS_OFF) X(GRASS_ON) X(HANDS_OFF)       \
                  X(HANDS_ON) X(CAM_OFF) X(CAM_ON) X(DEFORM_OFF) X(DEFORM_ON) X(FPS_OFF) X(FPS_ON)          \
                      X(MOTION_OFF) X(MOTION_ON) X(BLOOM_OFF) X(BLOOM_ON) X(GEAR_OFF) X(GEAR_ON)            \
                          X(TEXTURE_LOW) X(TEXTURE_MED) X(TEXTURE_HIGH) X(DISTANCE_LOW) X(DISTANCE_MED)     \
                              X(DISTANCE_HIGH) X(TERRAIN_LOW) X(TERRAIN_MED) X(TERRAIN_HIGH) X(STORY_OFF)   \
                                  X(STORY_ON) X(TRAFFIC_OFF) X(TRAFFIC_ON) X(RENDER_1) X(RENDER_2)          \
                                      X(RENDER_3) X(RENDER_4) X(RENDER_5)

// Paint textures in stored-value order (the menu car's style textures: VELKOR_MENU_STYLE_TEXTURES).
#define MENU_PAINT_TEXTURES(X)                                                                         \
  X(WHITE_TEX)                                                                                         \
  X(BLACK_TEX) X(BLUE_TEX) X(DARK_BLUE_TEX) X(DARK_GREEN_TEX) X(FIOLET_TEX) X(GREEN_TEX) X(ORANGE_TEX) \
      X(PINK_TEX) X(RED_TEX) X(YELLOW_TEX)
// Integer mirrors of the settings, read at creation and written by the option buttons.
#define MENU_MIRRORS(X)                                                                                    \
  X(TEXTURE_QUALITY)                                                                                       \
  X(DISTANCE_VIEW) X(TERRAIN_QUALITY) X(MOTION_BLUR) X(BLOOM_FX) X(RIMS_) X(CONTROL_TYPE) X(STERRING_HELP) \
      X(ABS_) X(TCS_) X(ESP_) X(ANIAMLS_) X(GRASS_) X(STORY_) X(TRAFFIC_) X(BPAN_) X(GEAR_) X(FPS_)        \
          X(DEFORM_) X(CAM_) X(HANDS_) X(POLICE_) X(TILT_) X(CONTROL_STYLE)

// A profile key as a template argument, so each option button's handler is one table row.
template <size_t N>
struct OptionKey {
  char text[N];
  constexpr OptionKey(const char (&k)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = k[i];
  }
};

class MENU_MANAGER : public vk::Component, public MENU_MANAGER_state {
  VK_COMPONENT(MENU_MANAGER)
  static constexpr bool kUnique = true;

  // --- scene references ---
#define MENU_DECLARE_OBJECT(n) vk::Ref<vk::GameObject> n;
#define MENU_DECLARE_IMAGE(n) vk::Ref<vk::Image> n;
#define MENU_DECLARE_TEXT(n) vk::Ref<vk::Text> n;
#define MENU_DECLARE_BUTTON(n) vk::Ref<vk::Button> n;
#define MENU_DECLARE_TEXTURE(n) vk::TextureRef n;
#define MENU_DECLARE_INT(n) int n = 0;
  MENU_OBJECTS(MENU_DECLARE_OBJECT)
  MENU_IMAGES(MENU_DECLARE_IMAGE)
  MENU_TEXTS(MENU_DECLARE_TEXT)
  MENU_OPTION_BUTTONS(MENU_DECLARE_BUTTON)
  MENU_PAINT_TEXTURES(MENU_DECLARE_TEXTURE)
  VELKOR_MENU_STYLE_TEXTURES(MENU_DECLARE_TEXTURE)
  MENU_MIRRORS(MENU_DECLARE_INT)

  vk::Ref<vk::Slider> MASTER_VOLUME, ENGINE_VOLUME, RADIO_VOLUME;
  vk::SpriteRef RUS_LANG, ENG_LANG;
  vk::Ref<vk::Vignette> EFFECT;  // backdrop behind windows
  vk::Ref<vk::Vintage> PC2;      // the motion-blur option
  vk::MaterialRef GRASS_COLOR, WHEEL, DISKI;
  vk::TextureRef NORM_WHEEL;
  vk::ClipRef CLICK, START_SND, OPEN, COLOR_SND;
  std::string ApplicationLink, Title, Description, ImageUrl;

  int select_map = 0;             // 0..2, this visit's free-ride map
  int select_weather_memory = 0;  // 0 sunny, 1 rain, 2 fog, 3 night
  float PROGRESS_ = 0;
  int FIRST_LAUNCH = 0, FIRST_GAME = 0, FIRST_LAUNCH_RELEASE = 0, FIRST_LAUNCH_RELEASE3 = 0,
      FIRST_LAUNCH_RELEASE4 = 0, FIRST_LAUNCH_RELEASE5 = 0, FIRST_LAUNCH_RELEASE6 = 0,
      FIRST_LAUNCH_RELEASE7 = 0;
  float MASTER_VOLUME_ = 1, ENGINE_VOLUME_ = 0.6f, RADIO_VOLUME_ = 0.7f;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<MENU_MANAGER>& h);

  void on_create() override;
  void on_start() override;
  void on_update() override;

  // --- mode launch ---
  void START_FREE_RIDE();
  void _SELECT_MAP1();
  void _SELECT_MAP2();
  void _SELECT_MAP3();
  void SUNNY();
  void RAIN();
  void FOG();
  void NIGHT();
  void WEATHER_OPEN();
  void _START_FREE_RIDE();
  void START_PARKOVKA();
  void START_RACING();
  void DRIFTING_FREE_MODE();
  void _SELECT_RALLY();

  // --- settings ---
  void OPTIONS_MENU();
  void _AUDIO_OPTIONS_OPEN();
  void _VIDEO_OPTIONS_OPEN();
  void _CONTROLS_OPTIONS_OPEN();
  void _GAME_OPTIONS_OPEN();
  void __AUDIO_OPTIONS_BACK();
  void _VIDEO_OPTIONS_BACK();
  void _CONTROLS_OPTIONS_BACK();
  void __GAME_OPTIONS_BACK();
  void CAR_SETUP_OPEN();
  void CAR_SETUP_CLOSE();
  void CAR_SETUP_MORE();
  void CAR_SETUP_MORE_CLOSE();
  void TILT_BACK();
  void _MASTER_VOL(float value);
  void _RADIO_VOL(float value);
  void _ENGINE_VOL(float value);
  // One option button: writes the setting's key and mirror (see MENU_MANAGER_settings.cpp).
  void set_option(std::string_view key, int value);
  template <OptionKey K, int V>
  void option() {
    set_option(K.text, V);
  }

  // --- garage and styles ---
  void _OPEN_COLOR_MENU();
  void _CLOSE_COLOR_MENU();
  void _OPEN_STANDART_COLORS();
  void _CLOSE_STANDART_COLORS();
  void _OPEN_RIMS_COLORS();
  void _CLOSE_RIMS_COLORS();
  void set_paint(int value);
  void set_rims(int value);
  template <int V>
  void paint() {
    set_paint(V);
  }
  template <int V>
  void rims() {
    set_rims(V);
  }
  void _OPEN_STYLES();
  void _CLOSE_STLES();
  void UPDATE_COLORS_();
  void UPDATE_RIMS_();
  void UPDATE_SKINS_();

  // --- event windows ---
  void SELECT_PARKOVKA();
  void SELECT_RACING();
  void DRIFTING_MENU();
  void DRAG_MENU();
  void _RALLY_MENU();
  void BACK_PARKOVKA();
  void DRIFTING_CLOSE();
  void DRAG_CLOSE();
  void _RALLY_CLOSE();
  void select_group(int event, int group);
  template <int Event, int Group>
  void group() {
    select_group(Event, Group);
  }
  void CLOSED_PARKOVKA();
  void CLOSED_RACING();
  void CLOSED_DRIFT();
  void CLOSED_DRAG();
  void CLOSED_RALLY();
  void _SHOW_CLOSED_DRIFT();
  void _SHOW_CLOSED_DRAG();
  void _CLOSE_CLOSED_DRIFT();
  void _CLOSE_CLOSED_DRAG();
  void OPEN_CLOSED_WINDOW();
  void CLOSED_CLOSED_WINDOW();

  // --- dialogs and links ---
  void CLOSE_WELCOME();
  void RATE_MENU();
  void RATE_MENU_YES();
  void RATE_MENU_NO();
  void QUIT_MENU();
  void QUIT_MENU_YES();
  void QUIT_MENU_NO();
  void VK_MENU();
  void VK_MENU_CANCEL();
  void VK_MENU_OKAY();
  void _OPEN_MORE();
  void _CLOSE_MORE();
  void MORE_MENU();
  void MORE_MENU_CANCEL();
  void MORE_MENU_OKAY();
  void _OPEN_BOOKS();
  void _CLOSE_BOOKS();
  void _OPEN_STORY();
  void _CLOSE_STORY();
  void _OPEN_TRUKA();
  void ___OPEN_REK();
  void ___CLOSE_REK();
  void ___OPEN_URL(std::string address);
  void OPEN_URL(std::string address);
  void _OPEN_ADS_MENU();
  void _CANCEL_ADS_MENU();
  void _ACCEPT_ADS_MENU();
  void OPEN_PRIVACY();
  void OPEN_POLITIC();
  void OPEN_PRIVACY2();
  void CONFIG_WINDOW();
  void DATA_WINDOW();
  void CLEAR_CONFIG_CANCEL();
  void CLEAR_DATA_CANCEL();
  void CLEAR_CONFIG();
  void CLEAR_PLAYER_DATA();
  void _OPEN_GDPR_OPTIONS();
  void CLOSE_GDPR_OPTIONS();
  void CHANGE_LANGUAGE();
  // The share address of VK_MENU_OKAY in the current language.
  std::string vk_share_address() const;

  // --- shared by the screens ---
  void click() const;
  void backdrop(bool on) const;
  static void show(const vk::Ref<vk::GameObject>& o, bool on);
  static bool shown(const vk::Ref<vk::GameObject>& o);
  // Text of a percentage: value rounded to hundredths, halves to even, shortest form, then "%".
  static std::string progress_text(float percent);
  // Text of a volume: value x 100 rounded to a whole number, halves to even, then "%".
  static std::string volume_text(float value);

 private:
  int* mirror(std::string_view key);
  void read_settings();
  void apply_resolution();
  void show_language();
  void tint_first_tabs();
  void refresh_options();
  void refresh_car();
  void refresh_weather_buttons();
  void highlight_map();
  void open_notices();
};
