#pragma once
// A free drift or rally zone of the winter map. Its class-wide flags say which run is requested or
// in progress; traffic, police and the car controller read them too.
#include "platform/core/Component.h"

class MINIGAME_ZONE : public vk::Component {
  VK_COMPONENT(MINIGAME_ZONE)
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
};
