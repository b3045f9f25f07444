#pragma once
// In the parking and drag scenes: switches on the one level object the menu chose. The level
// objects are authored hidden.
#include <vector>

#include "platform/core/Component.h"

class LevelSelector : public vk::Component {
 public:
  std::vector<vk::Ref<vk::GameObject>> LEVELS;  // level 1 first

  void fields(vk::FieldVisitor& v) override { v("LEVELS", LEVELS); }
  void on_create() override;
};

class SLECT_PARKOVKA_LEVEL : public LevelSelector {
  VK_COMPONENT(SLECT_PARKOVKA_LEVEL)
};

class SELECT_DRAG_LEVEL : public LevelSelector {
  VK_COMPONENT(SELECT_DRAG_LEVEL)
};
