#pragma once
// Class-wide fields of MINIGAME_ZONE, the ones other systems read and write.
#include "platform/core/Reflect.h"
#include "state/GAME_MANAGER_state.h"
#include "state/SceneStart.h"

struct MINIGAME_ZONE_state {
  static inline bool IN_DRIFT_ZONE = false;  // the car stopped in a drift zone: the start screen is requested
  static inline bool IN_RALLY_ZONE = false;  // the same for a rally zone
  static inline bool IN_DRIFT_GAME = false;  // a free drift run is in progress
  static inline bool IN_RALLY_GAME = false;  // a free rally run is in progress
  static inline int DRIFT_MISSION_ACCES =
      0;  // mission link: 0 none, 1 requested, 2 run ended, 3 screen closed
  static inline int RALLY_MISSION_ACCES = 0;  // the same for the rally run
  static inline bool RALLY_EXIT = false;      // the car is outside the rally track volume

  static void statics(vk::FieldVisitor& v) {
    v("IN_DRIFT_ZONE", IN_DRIFT_ZONE);
    v("IN_RALLY_ZONE", IN_RALLY_ZONE);
    v("IN_DRIFT_GAME", IN_DRIFT_GAME);
    v("IN_RALLY_GAME", IN_RALLY_GAME);
    v("DRIFT_MISSION_ACCES", DRIFT_MISSION_ACCES);
    v("RALLY_MISSION_ACCES", RALLY_MISSION_ACCES);
    v("RALLY_EXIT", RALLY_EXIT);
  }
  // No free run, zone request or mission link survives into a new scene.
  static void scene_start() {
    IN_DRIFT_ZONE = IN_RALLY_ZONE = IN_DRIFT_GAME = IN_RALLY_GAME = RALLY_EXIT = false;
    DRIFT_MISSION_ACCES = RALLY_MISSION_ACCES = 0;
    GAME_MANAGER_state::RALLY_ID_ = 0;
    GAME_MANAGER_state::RALLY_CHECKPOINT = false;
  }
};
