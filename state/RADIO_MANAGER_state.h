#pragma once
// Class-wide fields of RADIO_MANAGER, the ones other systems read and write.
#include "platform/core/Reflect.h"

struct RADIO_MANAGER_state {
  static inline int RADIO_ = 0;                  // 1 while the online radio or the MP3 player plays
  static inline int RADIO_STATION = 1;           // MP3 channel 1..7
  static inline bool RADIO_STATION_SEL = false;  // a channel change the music player has not taken yet

  static void statics(vk::FieldVisitor& v) {
    v("RADIO_", RADIO_);
    v("RADIO_STATION", RADIO_STATION);
    v("RADIO_STATION_SEL", RADIO_STATION_SEL);
  }
};
