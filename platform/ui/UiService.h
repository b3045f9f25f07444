#pragma once
// Pointer input over the UI: hit tests, pointer down and up, clicks and drags.
//
// Hit test: the top-most shown Graphic with raycast_target whose object's rectangle holds the
// point. Canvases are searched in sort_order; within one, objects draw in hierarchy order (a child
// over its parent, a later sibling over an earlier one) and the last drawn wins.
//
// Pointer target: from the hit object up to, not including, its canvas object, the first object
// that carries a component other than layout and graphics (RectTransform, Canvas, Text, Image) —
// so a press on a button's label reaches the button. Its shown components get on_pointer_down;
// the same object gets on_pointer_up when that pointer is released, wherever it is by then. A
// release over the same target is a click, handled by the Selectable controls on it (Button,
// Slider, Dropdown). While a drop-down's list is open, a press chooses a row or, anywhere else,
// only closes the list.
//
// Pointers: at the start of each frame the mouse (id kMouse) and every touch (its own id) are
// fed in from Input; tests and the script driver may call the pointer functions directly.
#include <vector>

#include "platform/core/Engine.h"

namespace vk {

struct Pointer {
  int id = 0;
  Vec2 press_position, position;
  Vec2 delta;              // movement this frame
  Ref<GameObject> hit;     // under the pointer when it went down
  Ref<GameObject> target;  // received on_pointer_down
  bool dragging = false;   // moved more than kDragThreshold pixels since the press
};

class UiService : public Service {
 public:
  static constexpr int kMouse = -1;
  static constexpr float kDragThreshold = 10;  // pixels

  UiService();
  int frame_order() const override { return 1; }  // right after Input
  void begin_frame() override;

  static UiService& get();  // the live engine's

  GameObject* hit_test(Vec2 point) const;
  // The object whose components handle pointer events on a hit, or null.
  static GameObject* pointer_target(GameObject* hit);

  // Each returns the pointer target, or null when nothing took the press.
  GameObject* pointer_down(Vec2 point, int id = 0);
  // A press on an object whatever covers it (the script driver's touch buttons), at its centre.
  GameObject* pointer_down(GameObject& hit, int id = 0);
  void pointer_move(Vec2 point, int id = 0);
  // Returns the target when the release made a click, else null.
  GameObject* pointer_up(Vec2 point, int id = 0);
  GameObject* pointer_up(int id = 0);  // released where it is
  void pointer_cancel(int id);         // released without a click
  // A press and release at one point.
  GameObject* click(Vec2 point);

  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* pointer(int id) const;
  // A pointer held down on the object or on something below it (a steering wheel, a free-look pad).
  const Pointer* pointer_on(const GameObject& object) const;

 private:
  static constexpr int kClick = -2;
  GameObject* press(GameObject* hit, Vec2 point, int id);
  bool list_took_press(Vec2 point);
  Pointer* find(int id);

  std::vector<Pointer> pointers_;
};

}  // namespace vk
