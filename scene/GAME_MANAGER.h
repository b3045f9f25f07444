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
#include "platform/ui/Image.h"

class GAME_MANAGER : public vk::Component {
  VK_COMPONENT(GAME_MANAGER)
  static constexpr bool kUnique = true;

  // --- class-wide: mode flags (written by the menu and the level buttons, then by the start-up) ---
  static inline int DRIFT_MODE = 0;          // 1: a drift event (also free drift)
  static inline int DRIFT_FREE = 0;          // 1: the drift scene runs without levels; kept across modes
  static inline int RACING_MODE = 0;         // 1: championship or rally event
  static inline int PARKOVKA_MODE = 0;       // 1: parking or drag event
  static inline int PARKOVKA_LEVEL_ID = 0;   // chosen level 1..36 of the current family
  static inline int PARKOVKA_LEVEL_ID2 = 0;  // the level a placed finish opens
  static inline int PARKOVKA_MESTO_ID = 0;   // best place before this run: 0 none, 1..3
  // Place thresholds: seconds (a time at or under earns the place) or drift points (at or over).
  static inline int PARKOVKA_1_TIME_ = 0;
  static inline int PARKOVKA_2_TIME_ = 0;
  static inline int PARKOVKA_3_TIME_ = 0;

  // --- class-wide: outcome flags ---
  static inline int PARKOVKA_FINISH = 0;  // parking/drag: 0 running, 1 result pending, 2 shown
  static inline int PARKOVKA_FALIED = 0;  // any mode: 0 none, 1 failure pending, 2 shown
  static inline int RACING_FINISH = 0;    // championship: 0, 1 pending, 2 shown
  static inline int RALLY_FINISH = 0;     // rally event: 0, 1 pending, 2 shown
  static inline int DRIFT_FINISH = 0;     // drift event: 0, 3/2/1 place earned, 222 handled
  static inline int DRIFT_FALIED = 0;     // drift event: 0, 1 missed, -1 scoring a win, 2 shown

  // --- class-wide: the run ---
  static inline float start__race_timer = 0;    // seconds since an event's briefing was closed
  static inline float CAR_LEVEL_ = 0;           // car condition 0..1, 1 undamaged
  static inline int FOTO_modes = 0;             // 1 while the free photo camera is active
  static inline float grazz_alpha = 0;          // dirt on the wheels
  static inline float grazz_alpha2 = 0;         // grass spray on the body, 0..2
  static inline float grazz_alpha3 = 0;         // mud spray, 0..1.5
  static inline vk::PrefabRef SNOW_FX_;         // falling-foliage effect of a hit tree on the snow map
  static inline vk::PrefabRef SUMMER_FX_;       // ... and elsewhere
  static inline int RALLY_ID_ = 0;              // next free-rally gate 0..4
  static inline bool RALLY_CHECKPOINT = false;  // one-frame pulse: a rally gate was passed
  static inline int RALLY_LAP = 0;              // free-rally lap; 6 ends the run
  static inline float TRAFFIC_TIMER = 0;        // seconds until traffic may spawn again
  static inline int CHASE = 0;                  // 1 while a police chase runs
  static inline int POLICE_LOAD = 0;            // police enabled in the settings
  static inline int RR = 0;                     // the drag scene's random engine torque, 5000..9999
  static inline int PZ = 0;                     // puzzle pieces found

  static void statics(vk::FieldVisitor& v);

  // --- screens ---
  vk::Ref<vk::GameObject> UI, MENU_PHONE, PHONE, PHONE2, PHONE3, LAODING, ANIMALS;
  vk::Ref<vk::GameObject> phone_mainmenu, phone_menu, phone_quit, phone_restart;
  vk::Ref<vk::GameObject> BANDIT_FALIED, FALIED, FALIED2;
  vk::Ref<vk::GameObject> PARKOVKA_WIN, PARKOVKA_FALIE, PARKOVKA_1_ST, PARKOVKA_2_ST, PARKOVKA_3_ST;
  vk::Ref<vk::GameObject> START_1, START_2, START_3, TIME_;
  vk::Ref<vk::GameObject> blight1, blight2, FOTO_BACk;
  vk::Ref<vk::GameObject> DRIFT_UI, RALLY_UI, COUNTER, PUZZLE_IMG;
  // --- condition display (the bar may be absent: then the condition is neither set up nor shown) ---
  vk::Ref<vk::Image> CAR_LEVEL_IMG;
  vk::Ref<vk::GameObject> CAR_DANGER, LIGHT_SMOKE, HARD_SMOKE;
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
  vk::TextureRef BLACK_LINES, YELLOW_MAGIC, WHITE_LINES, ABSTRACT, DESERT_CAMO, FIRE_SKULL, BLUE_LINES,
      DRIFT_PRO, FOREST_CAM, DRIFT_WORKS, FLASH, RED_QUARANTIN, FANK_CAMO, FREESTYLE, RALLY_1, RALLY_2,
      RALLY_3, QUILLON, WINTER_1, WINTER_2, WINTER_3, WINTER_4, WINTER_5, WINTER_6, WINTER_7, WINTER_8;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<GAME_MANAGER>& h);

  void on_create() override;
  void on_start() override;
  void on_update() override;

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
  void RESTART_FALIED_PARKOVKA();
  void CLOSE_FALIED_PARKOVKA();
  void RESTART_();
  void QUIT_();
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
  void reset_other_subsystems();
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
  // Event results (EventResults.cpp); event is an events::Event.
  void place_run(int event, float measure);
  void drift_result();
  void failure_screen(bool with_tone);
  void show_star(int place);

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
