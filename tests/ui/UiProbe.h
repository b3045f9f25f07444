/*
 * Bound handlers arrive under the names listed in handlers(), pointer events through the virtual
 * overrides; each call adds to a public counter or list that a test reads afterwards.
 */
#pragma once
// Test components that count what the UI delivers to them.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vkt {

class UiProbe : public vk::Component {
  VK_COMPONENT(UiProbe)
  int hits = 0, downs = 0, ups = 0;
  // Kept in order of arrival, so a test can check the sequence as well as the count.
  std::vector<float> values;
  std::vector<int> indices;

  static void handlers(vk::Handlers<UiProbe>& h) {
    h("HIT", &UiProbe::HIT);
    h("VALUE", &UiProbe::VALUE);
    h("INDEX", &UiProbe::INDEX);
  }
  void HIT() { ++hits; }
  void VALUE(float v) { values.push_back(v); }
  void INDEX(int i) { indices.push_back(i); }
  void on_pointer_down() override { ++downs; }
  void on_pointer_up() override { ++ups; }
};

}  // namespace vkt
