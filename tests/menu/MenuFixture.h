#pragma once
// The real menu scene on a fresh (or prepared) profile store, with presses by handler name.
#include <gtest/gtest.h>

#include <string>

#include "harness/TestWorld.h"
#include "menu/MENU_MANAGER.h"
#include "platform/services/Device.h"
#include "platform/services/GameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"

namespace vkt {

class MenuTest : public ::testing::Test {
 protected:
  TestWorld w;

  // Loads scene 0 and runs its first frames (creation, first frame, the 5th-frame refresh).
  void start_menu(int frames = 6) {
    w.engine().load_scene_now(0);
    w.frames(frames);
  }
  MENU_MANAGER& menu() { return *w.engine().find_component<MENU_MANAGER>(); }
  vk::GameObject* obj(const std::string& path) { return w.object(path); }
  bool shown(const std::string& path) {
    vk::GameObject* o = obj(path);
    return o && o->active_in_hierarchy();
  }
  // The first shown, interactable button bound to handler (of component, when given).
  vk::Button* button_for(const std::string& handler, const std::string& component = "") {
    for (vk::Button* b : w.engine().find_components<vk::Button>())
      for (const auto& binding : b->on_click)
        if (binding.handler == handler && (component.empty() || binding.component == component) &&
            b->is_interactable())
          return b;
    return nullptr;
  }
  void press(const std::string& handler, const std::string& component = "") {
    vk::Button* b = button_for(handler, component);
    ASSERT_NE(b, nullptr) << "no visible button for " << handler;
    b->click();
  }
  int key(const char* k) { return w.profile().get_int(k); }
  float fkey(const char* k) { return w.profile().get_float(k); }
  void set(const char* k, int v) { w.profile().set_int(k, v); }
  void setf(const char* k, float v) { w.profile().set_float(k, v); }
  // A profile that has been through one menu start already, as on a later day.
  void returning_profile() {
    start_menu(2);
    vk::reset_class_state();
    w.engine().load_scene_now(0);
  }
};

}  // namespace vkt
