#pragma once
// A collectible book in the world.
#include "platform/core/Component.h"

class BOOK : public vk::Component {
  VK_COMPONENT(BOOK)
  static inline int BOOK_PICKUP = 0;  // 0 none open, 1 just picked up, 2 reading, -1 just closed

  static void statics(vk::FieldVisitor& v) { v("BOOK_PICKUP", BOOK_PICKUP); }
};
