#pragma once
// Class-wide fields of BOOK, the ones other systems read and write. The level-up panel pauses the
// world through the same flag as a book.
#include "platform/core/Reflect.h"

struct BOOK_state {
  static inline int BOOK_PICKUP = 0;  // 0 none open, 1 just picked up, 2 reading, -1 just closed

  static void statics(vk::FieldVisitor& v) { v("BOOK_PICKUP", BOOK_PICKUP); }
};
