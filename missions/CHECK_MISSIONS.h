#pragma once
// The story-progress lines: missions done over missions, per map, read afresh each time the
// screen is shown.
#include <array>
#include <string>

#include "platform/core/Component.h"

namespace vk {
class Text;
}

class CHECK_MISSIONS : public vk::Component {
  VK_COMPONENT(CHECK_MISSIONS)
  vk::Ref<vk::Text> MAP1_TXT, MAP2_TXT, MAP3_TXT;
  std::array<int, 14> ZAD{};            // copies of the first map's mission keys
  std::array<int, 11> ZAD2{};           // the second map's
  std::array<int, 11> ZAD3{};           // the winter map's
  int MAP1_ = 0, MAP2_ = 0, MAP3_ = 0;  // missions done

  void fields(vk::FieldVisitor& v) override;
  void on_enable() override;
};
