#pragma once
// The label of a waypoint marker (mission targets) set in the scene in both languages; shows the
// one of the language stored when its object is first shown.
#include <string>

#include "platform/core/Component.h"

class LANG_CHANGE2 : public vk::Component {
  VK_COMPONENT(LANG_CHANGE2)
  std::string RUS, ENG;

  void fields(vk::FieldVisitor& v) override {
    v("RUS", RUS);
    v("ENG", ENG);
  }
  void on_create() override;
};
