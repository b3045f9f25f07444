#pragma once
// The game service's own screens, shown in the game: the achievement list and a leaderboard.
// Whoever asks the service to show one (ADS_FREE.ACHIV_MENU, the free-run record buttons) only
// leaves a request; this component, placed in any scene that needs it, opens the screen.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class SERVICE_SCREEN : public vk::Component {
  VK_COMPONENT(SERVICE_SCREEN)
  vk::Ref<vk::GameObject> WINDOW;
  vk::Ref<vk::Text> TITLE, LIST;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override {
    v("WINDOW", WINDOW);
    v("TITLE", TITLE);
    v("LIST", LIST);
  }
  static void handlers(vk::Handlers<SERVICE_SCREEN>& h) { h("HIDE_SCREEN", &SERVICE_SCREEN::HIDE_SCREEN); }
  void on_update() override;
  void HIDE_SCREEN();

  // The screens' contents in the current language.
  static std::string achievements_text();
  static std::string leaderboard_text(std::string_view board);
};
