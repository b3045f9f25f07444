/*
 * Keeps the chosen index within the options, mirrors it in the caption and notifies bindings when
 * it changes; the open list's rows are computed from the control's screen rectangle on demand.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/ui/Bindings.h"

namespace vk {

VK_REGISTER(Dropdown);

void Dropdown::fields(FieldVisitor& v) {
  selectable_fields(v);
  v("options", options);
  v("value", value);
  v("caption", caption);
  v("on_value_changed", on_value_changed);
}

void Dropdown::on_enable() {
  value = constrained(value);
  show_caption();
}

int Dropdown::constrained(int index) const {
  // With no options the upper bound stays 0 rather than -1, so the index becomes 0 and the caption
  // blank.
  return std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
}

void Dropdown::show_caption() {
  if (Text* t = caption.get())
    t->text = value < static_cast<int>(options.size()) ? options[value] : std::string();
}

void Dropdown::set_value_without_notify(int index) {
  value = constrained(index);
  show_caption();
}

void Dropdown::set_value(int index) {
  index = constrained(index);
  // Compared after clamping: with three options and value 2, a request for 9 calls no bindings.
  if (index == value) return;
  set_value_without_notify(index);
  invoke_value_bindings(on_value_changed, static_cast<float>(value));
}

bool Dropdown::click() {
  if (!is_interactable()) return false;
  expanded_ = !expanded_;
  return true;
}

void Dropdown::choose(int index) {
  // Closed first, so handlers run by set_value already see the list collapsed.
  expanded_ = false;
  set_value(index);
}

Rect Dropdown::item_rect(int index) const {
  auto* rt = get_component<RectTransform>();
  if (!rt) return {};
  Rect r = rt->screen_rect();
  float h = r.size().y;
  // For a control with min.y 100 and height 30, row 0 spans 70 to 100 and row 1 spans 40 to 70.
  return {{r.min.x, r.min.y - h * static_cast<float>(index + 1)},
          {r.max.x, r.min.y - h * static_cast<float>(index)}};
}

int Dropdown::item_at(Vec2 point) const {
  if (!expanded_) return -1;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (item_rect(i).contains(point)) return i;
  return -1;
}

}  // namespace vk
