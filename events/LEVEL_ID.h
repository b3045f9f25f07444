#pragma once
// The level buttons of the five event families on the menu's selection screens. They differ only
// in their profile keys, the mode flags they set and the scene they load, so they share the logic
// below and each family is one small component.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "profile/Catalogue.h"

// What tells one family's buttons from another's.
struct LevelFamily {
  const profile::Family& keys;
  int scene;           // event scene loaded by an open level
  void (*set_mode)();  // the mode flags of the event scene
  bool rally_weather;  // draws a sunny or rainy sky for the event
};

class LevelButton : public vk::Component {
 public:
  int ID = 1;      // level number 1..36
  int CLOSED = 0;  // copy of the lock key: 1 locked
  int PLACE = 0;   // copy of the best place: 0 none, 1..3
  vk::ClipRef CLOSED_SND, START_SND;
  vk::Ref<vk::Image> MESTO_IMG;  // place badge
  vk::SpriteRef MESTO1, MESTO2, MESTO3;
  int FIRTST_LEVELS = 0;  // copy of the family's seeded flag
  int hh = 0;             // rally: the last weather draw 0..3

  static constexpr vk::Color kClosedTint{1, 0.15f, 0.15f, 0.4f};
  static constexpr vk::Color kOpenTint{0.2f, 0.2f, 0.2f, 0.6f};

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_start() override;
  void SELECT_LEVEL();

 protected:
  virtual const LevelFamily& family() const = 0;

 private:
  void seed_family();
  void show_state();
};

// Lets each family's component list the shared handler under its own type.
template <class T>
void level_button_handlers(vk::Handlers<T>& h) {
  h("SELECT_LEVEL", &T::SELECT_LEVEL);
}

#define VK_LEVEL_BUTTON(T)                                                 \
  class T : public LevelButton {                                           \
    VK_COMPONENT(T)                                                        \
    static constexpr bool kUnique = true;                                  \
    static void handlers(vk::Handlers<T>& h) { level_button_handlers(h); } \
                                                                           \
   protected:                                                              \
    const LevelFamily& family() const override;                            \
  }

VK_LEVEL_BUTTON(LEVEL_ID);    // parking
VK_LEVEL_BUTTON(RACING_ID1);  // championship race
VK_LEVEL_BUTTON(DRIFT_ID);    // drift
VK_LEVEL_BUTTON(DRAG_ID);     // drag
VK_LEVEL_BUTTON(RALLY_ID);    // rally

#undef VK_LEVEL_BUTTON
