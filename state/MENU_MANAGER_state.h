#pragma once
// Class-wide fields of MENU_MANAGER, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct MENU_MANAGER_state {
  // --- class-wide, read by the driving scenes ---
  static inline bool GOOGLE_ENTER = false;    // game-service sign-in started in this run
  // The first driving scene was entered in this run: the rate prompt waits for a later launch,
  // not the return from that first drive.
  static inline bool RATE_LATER = false;
  static inline int STYLES_ = 0;              // current style, 0 plain paint, 1..26 (mirror of STYLE)
  static inline int loading___ = 0;           // 1: a scene load was just requested, show the loading screen
  static inline int LANGUNAGE = 0;            // 0 English, 1 Russian (mirror of LANGUAGE)
  static inline int LANGUNAGE_CHANGED = 0;    // 1 once the language button was used
  static inline int VIBRATOR = 0;             // mirror of the VIBRATOR key
  static inline int FILTERING = 0;            // mirror of the FILTERING key
  static inline int WEATHER = 1;              // next visit: 1 sunny, 2 rain/snow, 3 fog, 4 night
  static inline int CAR_COLOR = 0;            // paint 0..10 (mirror of COLOR)
  static inline int RESOLUTION_PERCENT = 75;  // render scale in percent: RESOLUTION - 10
  static inline int RES_X_ORI = 0;            // screen size recorded at first launch
  static inline int RES_Y_ORI = 0;
  static inline int RES_X = 0;  // render size: RES_*_ORI * RESOLUTION_PERCENT / 100
  static inline int RES_Y = 0;

  static void statics(vk::FieldVisitor& v) {
    v("GOOGLE_ENTER", GOOGLE_ENTER);
    v("RATE_LATER", RATE_LATER);
    v("STYLES_", STYLES_);
    v("loading___", loading___);
    v("LANGUNAGE", LANGUNAGE);
    v("LANGUNAGE_CHANGED", LANGUNAGE_CHANGED);
    v("VIBRATOR", VIBRATOR);
    v("FILTERING", FILTERING);
    v("WEATHER", WEATHER);
    v("CAR_COLOR", CAR_COLOR);
    v("RESOLUTION_PERCENT", RESOLUTION_PERCENT);
    v("RES_X_ORI", RES_X_ORI);
    v("RES_Y_ORI", RES_Y_ORI);
    v("RES_X", RES_X);
    v("RES_Y", RES_Y);
  }
};
