#pragma once
// Class-wide fields of GAME_MANAGER, the ones other systems read and write.
#include "platform/core/Reflect.h"
#include "state/SceneStart.h"

struct GAME_MANAGER_state {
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
  static void scene_start() { CHASE = 0; }
};
