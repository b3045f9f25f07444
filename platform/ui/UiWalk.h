#pragma once
// The walk over the shown UI that drawing and hit testing share, so both see the same layout in
// the same order: the root canvases (those under no other canvas) by sort_order, each one's tree
// depth first, parents before children. That is the drawing order, so of the objects a point hits
// the last one met lies on top.
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace vk {

class Engine;

// The shown root canvases in drawing order (sort_order, then creation).
std::vector<Canvas*> ui_roots(const Engine& engine);

// An object met on the walk, one with a layout of its own (a canvas or a rect transform).
struct UiNode {
  GameObject& object;
  const LayoutFrame& frame;  // its own rectangle and the map to screen pixels
  Canvas* canvas;            // null unless it carries one
  RectTransform* rect;       // null unless it carries one
};

// Visits the shown objects with a layout in the tree of O, laid out in PARENT. visit(node, state)
// may change its copy of STATE; the change reaches that object's descendants only (the painter
// passes a rotation down this way).
template <class State, class Visit>
void walk_ui(GameObject& o, const LayoutFrame& parent, State state, Visit& visit) {
  LayoutFrame f = parent;
  auto* canvas = o.get_component<Canvas>();
  auto* rect = o.get_component<RectTransform>();
  if (canvas)
    f = canvas->frame();
  else if (rect)
    f = rect->frame_in(parent);
  if (canvas || rect) visit(UiNode{o, f, canvas, rect}, state);
  for (GameObject* child : o.children())
    if (child->active_self()) walk_ui(*child, f, state, visit);
}

// The tree of a root canvas.
template <class State, class Visit>
void walk_ui(Canvas& root, State state, Visit& visit) {
  walk_ui(root.game_object(), root.frame(), std::move(state), visit);
}

}  // namespace vk
