#pragma once
// Stacks the shown children from the bottom of its rectangle upwards, in child order, spacing
// units apart: a hidden child takes no room and what stood above it drops into its place (the
// digital speed takes the gauges' place when a view hides them). The children anchor to the
// bottom edge (anchor y 0); their x stays as authored.
#include "platform/core/Component.h"

namespace vk {

class VerticalLayoutGroup : public Component {
  VK_COMPONENT(VerticalLayoutGroup)
  float padding = 0;  // below the lowest child
  float spacing = 0;  // between children

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_start() override { arrange(); }
  void on_late_update() override { arrange(); }  // after the frame's updates showed or hid children
  void arrange();
};

}  // namespace vk
