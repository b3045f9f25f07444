#pragma once
// Base of the drawn UI elements (Text, Image): a tint and whether it takes part in hit tests.
// Graphics only show things; pointer events pass through them to the object that handles them.
#include "platform/core/Component.h"

namespace vk {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycast_target = true;  // blocks and receives pointer hits

 protected:
  void graphic_fields(FieldVisitor& v) {
    v("color", color);
    v("raycast_target", raycast_target);
  }
};

}  // namespace vk
