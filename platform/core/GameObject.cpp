#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace vk {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Runs before the members are destroyed, so component destructors find the lifetimes of the
  // object and its components already ended.
  lifetime_.end();
  for (auto& c : components_) c->lifetime_.end();
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  if (!engine_) return;  // not in a scene yet: activation runs when the engine adopts it
  bool parent_shown = !parent_ || parent_->active_in_hierarchy_;
  if (!parent_shown) return;
  if (active)
    engine_->activate(*this);
  else
    engine_->deactivate(*this);
}

void GameObject::refresh_hierarchy_state() {
  // Uses the parent's stored flag, so a parent has to be refreshed before its children.
  active_in_hierarchy_ = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
}

void GameObject::set_parent(GameObject* p, bool keep_world) {
  if (p == parent_) return;
  if (p) p->look_in();  // its contents come before a new child
  for (GameObject* q = p; q; q = q->parent_)
    if (q == this) return;  // would make a cycle
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool was_shown = active_in_hierarchy_;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  transform_.mark_stale();
  if (keep_world) transform_.set_position_and_rotation(pos, rot);
  if (!engine_) return;
  bool now_shown = active_self_ && (!p || p->active_in_hierarchy_);
  if (was_shown && !now_shown) engine_->deactivate(*this);
  if (!was_shown && now_shown) engine_->activate(*this);
}

GameObject* GameObject::find_child(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    cur->look_in();
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::string GameObject::path() const {
  std::string p = name;
  for (GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

void GameObject::build_stub() const {
  auto* self = const_cast<GameObject*>(this);
  if (engine_)
    engine_->build_stub(*self);
  else
    stub_->build_in_loader(*self);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  look_in();
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (engine_) engine_->component_attached(ref);
}

}  // namespace vk
