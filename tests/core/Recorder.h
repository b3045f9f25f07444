/*
 * Hooks other than the fixed update, and the named handlers, append the label and an event name,
 * such as "C:enable", to one log shared by all instances. Tests clear that log, act, then compare
 * it with an expected order.
 */
#pragma once
// A component that writes every hook it receives into a shared log, for order tests.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vkt {

std::vector<std::string>& hook_log();

class Recorder : public vk::Component {
  VK_COMPONENT(Recorder)
  std::string label = "r";
  int fixed_updates = 0;
  static inline int CLASS_COUNTER = 7;
  static inline std::string CLASS_NAME = "start";
  static inline vk::Ref<vk::GameObject> CLASS_REF;

  void fields(vk::FieldVisitor& v) override { v("label", label); }
  static void statics(vk::FieldVisitor& v) {
    v("CLASS_COUNTER", CLASS_COUNTER);
    v("CLASS_NAME", CLASS_NAME);
    v("CLASS_REF", CLASS_REF);
  }
  static void handlers(vk::Handlers<Recorder>& h) {
    h("POKE", &Recorder::POKE);
    h("ADD", &Recorder::ADD);
    h("SCALE", &Recorder::SCALE);
  }
  void POKE() { log("POKE"); }
  void ADD(int n) { log("ADD " + std::to_string(n)); }
  // Truncates to whole hundredths so that no float formatting reaches the log: 1.25 gives "SCALE
  // 125".
  void SCALE(float f) { log("SCALE " + std::to_string(static_cast<int>(f * 100))); }

  void on_create() override { log("create"); }
  void on_enable() override { log("enable"); }
  void on_disable() override { log("disable"); }
  void on_start() override { log("start"); }
  void on_update() override { log("update"); }
  void on_late_update() override { log("late"); }
  // Counted, not logged: a frame can hold several fixed steps or none, which would clutter the
  // expected orders.
  void on_fixed_update() override { ++fixed_updates; }
  void on_destroy() override { log("destroy"); }

 private:
  void log(const std::string& what) { hook_log().push_back(label + ":" + what); }
};

}  // namespace vkt
