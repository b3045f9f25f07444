#pragma once
// The scene manager of every driving scene (scenes 1 to 6). It owns the mode and outcome flags
// that the events, missions, police, traffic and the car controller share, sets the scene up from
// the profile and the flags the menu wrote, runs the per-frame rules that decide whether the
// driving interface is shown and the clock runs, and carries the buttons of the phone menu, the
// start message screens and the result and failure screens.
//
// Its class-wide fields outlive scene loads: the menu and the level buttons write the mode flags
// before the scene loads, the start-up here rewrites them.
#include "platform/core/Component.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GAME_MANAGER_state.h"
#include "velkor/styles.h"

class GAME_MANAGER : public vk::Component, public GAME_MANAGER_state {
  VK_COMPONENT(GAME_MANAGER)
  static constexpr bool kUnique = true;

  // --- screens ---
  vk::Ref<vk::GameObject> UI, MENU_PHONE, PHONE, PHONE2, PHONE3, LAODING, ANIMALS;
  vk::Ref<vk::GameObject> phone_mainmenu, phone_menu, phone_quit, phone_restart;
  vk::Ref<vk::GameObject> BANDIT_FALIED, FALIED, FALIED2;
  vk::Ref<vk::GameObject> PARKOVKA_WIN, PARKOVKA_FALIE, PARKOVKA_1_ST, PARKOVKA_2_ST, PARKOVKA_3_ST;
  // The result screen's own lines and its next-level button (optional).
  vk::Ref<vk::Text> RESULT_TEXT, UNLOCK_TEXT;
  vk::Ref<vk::GameObject> NEXT_LEVEL_BUTTON;
  vk::Ref<vk::GameObject> START_1, START_2, START_3, TIME_;
  vk::Ref<vk::GameObject> blight1, blight2, FOTO_BACk;
  vk::Ref<vk::GameObject> DRIFT_UI, RALLY_UI, COUNTER, PUZZLE_IMG;
  // --- free drift run: pages, in-run display, texts, flashes ---
  vk::Ref<vk::GameObject> DRIFT_MAIN_UI, DRIFT_FINISH_UI, DRIFT_UI_GAME, DRIFT_UI_RETURN, DRIFT_UI_LOWSPEED;
  vk::Ref<vk::Text> DRIFT_UI_BEST_SCORE, DRIFT_UI_CURRENT_SCORE, DRIFT_UI_BEST_SCORE2, DRIFT_CURRENT_SCORE,
      DRIFT_MAIN_SCORE, DRIFT_TIME_TXT;
  vk::Ref<vk::Image> DRIFT_UI_SCORE_ADD, DRIFT_UI_SCORE_BURN;
  vk::Ref<vk::GameObject> DRIFT_SCREEN_FX;
  vk::ClipRef DRIFT_ADD_SND;
  // --- free rally run ---
  vk::Ref<vk::GameObject> RALLY_MAIN_UI, RALLY_FINISH_UI, RALLY_FINISH2_UI, RALLY_UI_GAME, RALLY_EXIT_UI;
  vk::Ref<vk::Text> RALLY_UI_BEST_SCORE, RALLY_UI_BEST_SCORE2, RALLY_UI_CURRENT_SCORE, RALLY_LAP_TXT,
      RALLY_TIME_TXT;
  // --- the free runs' start countdown, and the puzzle picture's counter ---
  vk::Ref<vk::GameObject> COUNTER_1, COUNTER_2, COUNTER_3;
  vk::ClipRef COUNTER_SND, COUNTER_SND2;
  vk::Ref<vk::Text> PUZZLE_FOUND;

  // --- per run: the free drift ---
  float DRIFT_TIME_ = 0;       // counted seconds left, from 199
  float DRIFT_TT_ = 0;         // accumulator of the one-second tick
  int DRIFT_CURSCORE_ = 0;     // points of the slide not yet banked
  int DRIFT_ALLSCORE_ = 0;     // banked total
  float DRIFT_MULTIPLIER_ = 0; // seconds of the current slide
  float DRIFT_ADD_ = 0;        // bank delay, 4 s after a slide
  float DRIFT_ADD_SCORE = 0;   // seconds of the slide, for its start delay
  float DRIFT_CRASHTIME_ = 0;  // lock-out after a crash
  float COUNTER_TIMER = 0;     // start countdown (both runs)
  bool A_ = false, B_ = false, C_ = false;  // countdown lamps lit
  float ice_timer = 0;         // seconds off the ice
  float low_speed = 0;         // seconds below 25 km/h
  // --- per run: the free rally (clock in counted minutes, seconds and hundredths) ---
  float RALLY_MIN = 0, RALLY_SEC = 0, RALLY_MSEC = 0;
  float RALLY_SEND_TIMER = 0;  // whole counted seconds of the run
  float RALLY_TIMER = 0;       // frame accumulator
  float RALLY_BEST_MIN = 0, RALLY_BEST_SEC = 0, RALLY_BEST_MSEC = 0;
  float exit_timer = 0;        // seconds off the track
  // --- condition display (the bar may be absent: then the condition is neither set up nor shown) ---
  vk::Ref<vk::Image> CAR_LEVEL_IMG;
  vk::Ref<vk::GameObject> CAR_DANGER, LIGHT_SMOKE, HARD_SMOKE;
  // Canvases shown only with the driving interface UI (touch controls, event targets): they go
  // with it under the briefing, the pause phone, photo mode and the result screens.
  std::vector<vk::Ref<vk::Canvas>> HUD;
  // --- effects and sounds ---
  vk::Ref<vk::Vignette> EFFFECT1;  // behind every full-screen phone or result screen
  vk::Ref<vk::MotionBlur> PC2;     // follows the motion-blur setting
  vk::ClipRef PHONE_SMS, CLICK, START_SND, START_SND2;
  // --- the car ---
  vk::Ref<vk::GameObject> CAR_OBJ;   // the body whose material carries the paint
  vk::Ref<vk::GameObject> CAR_OBJ_;  // the player car root
  vk::MaterialRef WHEEL, GRAZZ, GRAZZ2, GRAZZ3;
  vk::TextureRef NORM_WHEEL, DIRT_WHEEL, SNOW_WHEEL;
  vk::PrefabRef SNOW_FX, SUMMER_FX;
  // Paint by colour index and by style index (style 0 is plain paint).
  vk::TextureRef WHITE_TEX, BLACK_TEX, BLUE_TEX, DARK_BLUE_TEX, DARK_GREEN_TEX, FIOLET_TEX, GREEN_TEX,
      ORANGE_TEX, PINK_TEX, RED_TEX, YELLOW_TEX;
#define GAME_MANAGER_DECLARE_STYLE(n) vk::TextureRef n;
  VELKOR_STYLE_TEXTURES(GAME_MANAGER_DECLARE_STYLE)
#undef GAME_MANAGER_DECLARE_STYLE

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<GAME_MANAGER>& h);

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;

  // The paint texture for a colour and a style; null outside the tables.
  const vk::TextureRef* paint_texture(int color, int style) const;

  // --- phone menu, pause and photo mode ---
  void PAUSE();
  void CLOSE_PHONE();
  void RESTART_PHONE();
  void RESTART_PHONE_NO();
  void RESTART_PHONE_YES();
  void MAINMENU_PHONE();
  void MAINMENU_PHONE_NO();
  void MAINMENU_PHONE_YES();
  void QUIT_PHONE();
  void QUIT_PHONE_NO();
  void QUIT_PHONE_YES();
  void FOTO_MODE();
  void FOTO_MODE_BACK();
  // --- start message, result and failure screens ---
  void CLOSE_SMS();
  void CLOSE_SMS2();
  void CLOSE_SMS3();
  void CLOSE_WIN_PARKOVKA();
  void NEXT_LEVEL();
  void RESTART_FALIED_PARKOVKA();
  void CLOSE_FALIED_PARKOVKA();
  void RESTART_();
  void QUIT_();
  // --- free runs and the puzzle picture ---
  void START_DRIFT();
  void CLOSE_DRIFT();
  void SHOW_DRIFT_RECORDS();
  void START_RALLY();
  void CLOSE_RALLY();
  void SHOW_RALLY_RECORDS();
  void SHOW_PUZZLE();
  void CLOSE_PUZZLE();
  // _SHOW_ADS, SHOW_CAMERAS, SHOW_CAMERAS2, HIDE_CAMERAS: buttons that do nothing any more.
  void NOTHING();

  // --- frame-loop steps owned by the free runs and the event results (their own files) ---
  void free_drift_step();
  void open_drift_prompt();
  void free_rally_step();
  void open_rally_prompt();
  void event_results();

 private:
  // Start-up.
  void clear_grass();
  void apply_settings();
  void set_mode_flags(int scene);
  void choose_start_screen(int scene);
  void story_messages();
  void paint_car();
  // Frame loop, in its order.
  void free_ride_hooks();
  void condition_bar();
  void wheel_dirt();
  void grass_spray();
  void free_ride_failures();
  void start_lights();
  void book_pause();
  bool back_key();
  void pause_and_interface();
  // Shared pieces.
  void open_phone();
  void confirm_page(const vk::Ref<vk::GameObject>& page, bool open);
  void leave_photo_mode();
  void close_message(const vk::Ref<vk::GameObject>& screen);
  vk::Routine delayed_return();
  void leave_failure(int scene);
  void load_running(int scene);
  void fail_screen(vk::GameObject* screen);
  bool any_result_pending() const;
  // Event results (GAME_MANAGER_results.cpp); event is an events::Event.
  void place_run(int event, float measure);
  void drift_result();
  void failure_screen(bool with_tone);
  void show_star(int place);
  void result_lines(int event, float measure, bool opened);
  // Free runs (GAME_MANAGER_free_runs.cpp).
  bool countdown(const vk::Ref<vk::GameObject>& in_run);
  void hold_car();
  void end_drift();
  void drift_bonus();
  void drift_slide(float dt);
  void rally_finish();
  void rally_off_track();
  void rally_clock();
  void run_screen(const vk::Ref<vk::GameObject>& screen);
  void close_run(const vk::Ref<vk::GameObject>& screen, int& mission_link);
  void place_car(vk::Vec3 position, float yaw);
  void slide_text();
  vk::Routine flash(vk::Ref<vk::Image> image, vk::Color color);
  void load_rally_best();
  void fields_free_runs(vk::FieldVisitor& v);

  void tone();
  void click();
  void vignette(bool on);
  void listener(bool on);  // on: enabled at the profile volume; off: disabled and muted
  void play_at_camera(const vk::ClipRef& clip);
  void enable_free_look();
  void set_quality(int level);
  void set_bloom(bool on);
  void set_material_color(const vk::MaterialRef& m, vk::Color c);
  void set_wheel_texture(const vk::TextureRef& t);
  static void show(const vk::Ref<vk::GameObject>& o, bool on);
  static bool shown(const vk::Ref<vk::GameObject>& o);
};
