#pragma once
// The sound of an event selection screen: a random clip of its list each time it is shown.
#include <vector>

#include "platform/core/Component.h"

class TRACK_SELECT : public vk::Component {
  VK_COMPONENT(TRACK_SELECT)
  std::vector<vk::ClipRef> CLIPS;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override { v("CLIPS", CLIPS); }
  void on_enable() override;
};
