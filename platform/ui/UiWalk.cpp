#include "platform/ui/UiWalk.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace vk {
namespace {

bool below_canvas(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->get_component<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<Canvas*> ui_roots(const Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.find_components<Canvas>())
    if (c->is_active_and_enabled() && !below_canvas(c->game_object())) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return roots;
}

}  // namespace vk
