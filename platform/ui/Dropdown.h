#pragma once
// A choice of one option out of a list. A click opens the list below the control, one row per
// option as high as the control; pressing a row chooses it and closes the list.
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace vk {

class Dropdown : public Selectable {
  VK_COMPONENT(Dropdown)
  std::vector<std::string> options;
  int value = 0;                                 // index of the chosen option; set it through set_value
  Ref<Text> caption;                             // shows the chosen option, when set
  std::vector<HandlerBinding> on_value_changed;  // dynamic bindings get the index

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override { expanded_ = false; }

  // Clamps to the options; when the index changes the bindings are called with it.
  void set_value(int index);
  void set_value_without_notify(int index);

  bool click() override;  // opens or closes the list
  bool expanded() const { return expanded_; }
  void choose(int index);
  void collapse() { expanded_ = false; }
  // Rows of the open list on screen; item_at is -1 off the rows.
  Rect item_rect(int index) const;
  int item_at(Vec2 point) const;

 private:
  int constrained(int index) const;
  void show_caption();
  bool expanded_ = false;
};

}  // namespace vk
