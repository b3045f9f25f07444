#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER(VerticalLayoutGroup);

void VerticalLayoutGroup::fields(FieldVisitor& v) {
  v("padding", padding);
  v("spacing", spacing);
}

void VerticalLayoutGroup::arrange() {
  float bottom = padding;
  for (GameObject* child : game_object().children()) {
    auto* rt = child->active_self() ? child->get_component<RectTransform>() : nullptr;
    if (!rt) continue;
    rt->anchored_position.y = bottom + rt->pivot.y * rt->size_delta.y;
    bottom += rt->size_delta.y + spacing;
  }
}

}  // namespace vk
