#pragma once
// A puzzle piece hidden in the world. Driving into it stores the find, saves, and shows the
// picture with the pieces found so far; a piece found before is gone when the scene starts.
#include "platform/core/Component.h"

class PUZZLE_ : public vk::Component {
  VK_COMPONENT(PUZZLE_)
  int ID = 0;  // 0..29

  void fields(vk::FieldVisitor& v) override { v("ID", ID); }
  void on_start() override;
  void on_trigger_enter(vk::Collider& other) override;
};
