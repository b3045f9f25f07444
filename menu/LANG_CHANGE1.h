#pragma once
// A 3D text set in the scene in both languages (signs in the driving scenes); shows the one of
// the language stored when its object is first shown.
#include <string>

#include "platform/core/Component.h"

class LANG_CHANGE1 : public vk::Component {
  VK_COMPONENT(LANG_CHANGE1)
  std::string RUS, ENG;

  void fields(vk::FieldVisitor& v) override {
    v("RUS", RUS);
    v("ENG", ENG);
  }
  void on_create() override;
};
