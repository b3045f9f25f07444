#pragma once
// The game service's own screens, shown in the game: the achievement list and the two
// leaderboards. Whoever asks the service to show one (ADS_FREE.ACHIV_MENU, the free-run record
// buttons) only leaves a request; this component, in any scene that needs it (the menu scene, and
// the driving scenes through the SERVICE_SCREEN prefab), opens the screen at its next frame.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class SERVICE_SCREEN : public vk::Component {
  VK_COMPONENT(SERVICE_SCREEN)
  // One leaderboard's view: the stored best and the latest score.
  struct Board {
    vk::Ref<vk::GameObject> VIEW;
    vk::Ref<vk::Text> BEST, LAST;
    void fields(vk::FieldVisitor& v) {
      v("VIEW", VIEW);
      v("BEST", BEST);
      v("LAST", LAST);
    }
  };

  vk::Ref<vk::GameObject> WINDOW;  // the screen; hidden until a request comes
  vk::Ref<vk::GameObject> ACHIEVEMENTS;
  vk::Ref<vk::Text> COUNT;
  std::vector<vk::Ref<vk::Text>> COLUMNS;  // the achievement list, a page at a time
  int PER_COLUMN = 16;                      // achievements in a column (two lines each)
  vk::Ref<vk::Text> PAGE;                   // "1 / 2"
  Board DRIFT, RALLY;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override {
    v("WINDOW", WINDOW);
    v("ACHIEVEMENTS", ACHIEVEMENTS);
    v("COUNT", COUNT);
    v("COLUMNS", COLUMNS);
    v("PER_COLUMN", PER_COLUMN);
    v("PAGE", PAGE);
    v("DRIFT", DRIFT);
    v("RALLY", RALLY);
  }
  static void handlers(vk::Handlers<SERVICE_SCREEN>& h) {
    h("HIDE_SCREEN", &SERVICE_SCREEN::HIDE_SCREEN);
    h("NEXT_PAGE", &SERVICE_SCREEN::NEXT_PAGE);
  }
  void on_update() override;
  void HIDE_SCREEN();
  void NEXT_PAGE();  // the achievement list's next page, round to the first

 private:
  void show_achievements();
  void show_board(Board& board, const std::string& id, bool time);
  size_t page_ = 0;
};
