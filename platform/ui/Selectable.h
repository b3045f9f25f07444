#pragma once
// Base of the UI controls a player operates (Button, Slider, Dropdown). The UI service routes
// pointer presses, drags and clicks on the control's object to it.
#include "platform/core/Component.h"

namespace vk {

class Selectable : public Component {
 public:
  bool interactable = true;  // false: greyed and deaf to the pointer
  // Multiplies the control's look while it is not interactable: greyed by default; lit where a
  // greyed button means the chosen value of a setting.
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, enabled and shown.
  bool is_interactable() const { return interactable && is_active_and_enabled(); }

  // A press and release on the control; false when it did nothing.
  virtual bool click() { return false; }
  // The pointer went down on the control, or moved while it holds it (screen pixels).
  virtual void pointer_pressed(Vec2 /*point*/) {}
  virtual void pointer_dragged(Vec2 /*point*/) {}

 protected:
  void selectable_fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("disabled_color", disabled_color);
  }
};

}  // namespace vk
