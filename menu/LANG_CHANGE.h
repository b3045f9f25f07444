#pragma once
// A text set in the scene in both languages; shows the one of the current language.
#include <string>

#include "platform/core/Component.h"

// The literal for a language (1 Russian, 0 English); null for any other value, which changes
// nothing. Shared by the text switchers of the UI, the 3D texts and the waypoint labels.
const std::string* language_text(int language, const std::string& rus, const std::string& eng);

class LANG_CHANGE : public vk::Component {
  VK_COMPONENT(LANG_CHANGE)
  std::string RUS, ENG;
  int GG = 0;  // not used

  void fields(vk::FieldVisitor& v) override {
    v("RUS", RUS);
    v("ENG", ENG);
    v("GG", GG);
  }
  void on_create() override;
  // In the menu the text follows the language button at once; elsewhere the language cannot
  // change, so the component stops after its first frame.
  void on_late_update() override;

 private:
  void apply();
};
