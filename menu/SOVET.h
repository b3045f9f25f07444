#pragma once
// A random driving tip on the loading screens.
#include <string>

#include "platform/core/Component.h"

class SOVET : public vk::Component {
  VK_COMPONENT(SOVET)
  int GFG = 0;       // the tip drawn, 0..27
  std::string text;  // the tip shown
  int GG = 0;        // not used

  static constexpr int kTips = 28;
  void fields(vk::FieldVisitor& v) override {
    v("GFG", GFG);
    v("text", text);
    v("GG", GG);
  }
  void on_create() override;
  // The tips of config/texts.json. The two languages' lists are separate: one index gives
  // unrelated tips.
  static std::string tip(int index, int language);
};
