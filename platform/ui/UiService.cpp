#include "platform/ui/UiService.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiWalk.h"

namespace vk {
namespace {

bool has_raycast_graphic(const GameObject& o) {
  for (Graphic* g : o.get_components<Graphic>())
    if (g->raycast_target && g->is_active_and_enabled()) return true;
  return false;
}

// A disabled component counts too: the press stops at its object, and deliver then skips it.
bool handles_pointer(const GameObject& o) {
  for (auto& c : o.components()) {
    Component* p = c.get();
    if (!dynamic_cast<Graphic*>(p) && !dynamic_cast<RectTransform*>(p) && !dynamic_cast<Canvas*>(p))
      return true;
  }
  return false;
}

// The receivers are collected first because a hook may add or destroy components while the list is
// being walked. Each Ref is resolved just before its call, so a component destroyed or disabled by
// an earlier hook is passed over.
void deliver(GameObject& o, void (Component::*hook)()) {
  std::vector<Ref<Component>> receivers;
  for (auto& c : o.components()) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.get(); c && c->is_active_and_enabled()) (c->*hook)();
}

}  // namespace

UiService::UiService() { Engine::current().service<Input>(); }

UiService& UiService::get() { return Engine::current().service<UiService>(); }

void UiService::begin_frame() {
  // pointer_move adds to delta, so it is cleared once per frame before new input arrives.
  for (Pointer& p : pointers_) p.delta = {};
  Input& in = Input::get();
  Vec2 mouse = in.mouse_position();
  if (in.key_pressed(Input::kMouseButton))
    pointer_down(mouse, kMouse);
  else if (in.key(Input::kMouseButton))
    pointer_move(mouse, kMouse);
  // Not part of the chain above: a button pressed and released within one frame must give both a
  // down and an up.
  if (in.key_released(Input::kMouseButton)) pointer_up(mouse, kMouse);
  for (const Touch& t : in.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        pointer_down(t.position, t.id);
        break;
      case TouchPhase::Moved:
        pointer_move(t.position, t.id);
        break;
      case TouchPhase::Ended:
        pointer_up(t.position, t.id);
        break;
      case TouchPhase::Canceled:
        pointer_cancel(t.id);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

GameObject* UiService::hit_test(Vec2 point) const {
  GameObject* hit = nullptr;
  auto visit = [&](const UiNode& n, int) {
    if (has_raycast_graphic(n.object) && n.frame.screen_rect().contains(point)) hit = &n.object;
  };
  for (Canvas* c : ui_roots(Engine::current())) walk_ui(*c, 0, visit);
  return hit;
}

GameObject* UiService::pointer_target(GameObject* hit) {
  for (GameObject* o = hit; o && !o->get_component<Canvas>(); o = o->parent())
    if (handles_pointer(*o)) return o;
  return nullptr;
}

Pointer* UiService::find(int id) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
  return it == pointers_.end() ? nullptr : &*it;
}

const Pointer* UiService::pointer(int id) const { return const_cast<UiService*>(this)->find(id); }

const Pointer* UiService::pointer_on(const GameObject& object) const {
  // Climbs from the hit object rather than the target, so a press that found no target counts as
  // well.
  for (const Pointer& p : pointers_)
    for (const GameObject* o = p.hit.get(); o; o = o->parent())
      if (o == &object) return &p;
  return nullptr;
}

// An open drop-down list catches the next press: a row chooses, anything else closes it.
bool UiService::list_took_press(Vec2 point) {
  bool took = false;
  for (Dropdown* d : Engine::current().find_components<Dropdown>()) {
    if (!d->expanded()) continue;
    took = true;
    if (int row = d->item_at(point); row >= 0)
      d->choose(row);
    else
      d->collapse();
  }
  return took;
}

GameObject* UiService::pointer_down(Vec2 point, int id) {
  // A press taken by a list adds no pointer record that its release could turn into a click.
  if (list_took_press(point)) return nullptr;
  return press(hit_test(point), point, id);
}

GameObject* UiService::pointer_down(GameObject& hit, int id) {
  auto* rt = hit.get_component<RectTransform>();
  return press(&hit, rt ? rt->screen_rect().center() : Vec2{}, id);
}

GameObject* UiService::press(GameObject* hit, Vec2 point, int id) {
  if (find(id)) pointer_cancel(id);  // a release the backend never reported
  GameObject* target = pointer_target(hit);
  // Recorded before the hooks run, so they can already query the pointer, and recorded without a
  // target too, for pointer_on.
  pointers_.push_back(Pointer{id, point, point, {}, Ref<GameObject>(hit), Ref<GameObject>(target), false});
  if (!target) return nullptr;
  deliver(*target, &Component::on_pointer_down);
  for (Selectable* s : target->get_components<Selectable>()) s->pointer_pressed(point);
  return target;
}

void UiService::pointer_move(Vec2 point, int id) {
  Pointer* p = find(id);
  if (!p || p->position == point) return;
  p->delta = p->delta + (point - p->position);
  p->position = point;
  // Measured from the press, not from the last move: two moves of 6 pixels in one direction make
  // 12 and start a drag. Coming back does not end it.
  if ((point - p->press_position).length() > kDragThreshold) p->dragging = true;
  if (GameObject* target = p->target.get())
    for (Selectable* s : target->get_components<Selectable>()) s->pointer_dragged(point);
}

GameObject* UiService::pointer_up(Vec2 point, int id) {
  Pointer* p = find(id);
  if (!p) return nullptr;
  // The target is copied because the erase invalidates p. Erasing before the hook lets the hook
  // see the pointer as already released.
  Ref<GameObject> target = p->target;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  if (!target) return nullptr;
  deliver(*target, &Component::on_pointer_up);
  // The hook may have destroyed, hidden or moved the target, so both its existence and the hit are
  // checked afresh before this counts as a click.
  if (!target || pointer_target(hit_test(point)) != target.get()) return nullptr;
  bool clicked = false;
  // click() stands before the || so that each control on the target is called, even after one has
  // reported a click.
  for (Selectable* s : target->get_components<Selectable>()) clicked = s->click() || clicked;
  return clicked ? target.get() : nullptr;
}

GameObject* UiService::pointer_up(int id) {
  const Pointer* p = pointer(id);
  return p ? pointer_up(p->position, id) : nullptr;
}

// The target still gets on_pointer_up, so whatever it began on the press can end.
void UiService::pointer_cancel(int id) {
  Pointer* p = find(id);
  if (!p) return;
  Ref<GameObject> target = p->target;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  if (GameObject* t = target.get()) deliver(*t, &Component::on_pointer_up);
}

GameObject* UiService::click(Vec2 point) {
  // A press that found no target has left a record under kClick, which the cancel removes; if a
  // list took the press, the cancel finds nothing.
  if (!pointer_down(point, kClick)) {
    pointer_cancel(kClick);
    return nullptr;
  }
  return pointer_up(point, kClick);
}

}  // namespace vk
