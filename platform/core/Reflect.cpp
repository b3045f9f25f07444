/*
 * Maps enum values to text and resolves stored names to live components. A binding holds names
 * rather than pointers to its component or handler, so each invoke finds the component on the
 * target, then its type in the Registry, then the handler, and returns false if a step fails.
 */
#include "platform/core/Reflect.h"

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace vk {

const char* asset_section(AssetKind kind) {
  switch (kind) {
    case AssetKind::Clip: return "clips";
    case AssetKind::Material: return "materials";
    case AssetKind::Texture: return "textures";
    case AssetKind::Mesh: return "meshes";
    case AssetKind::Sprite: return "sprites";
    case AssetKind::Font: return "fonts";
    case AssetKind::PhysicsMaterial: return "physics_materials";
    case AssetKind::Prefab: return "prefabs";
  }
  return "?";
}

const char* arg_type_name(ArgType t) {
  switch (t) {
    case ArgType::None: return "no argument";
    case ArgType::Int: return "an integer";
    case ArgType::Float: return "a number";
    case ArgType::Bool: return "true or false";
    case ArgType::String: return "a string";
    case ArgType::Object: return "an object path";
  }
  return "?";
}

bool assign_object_ref(Ref<GameObject>& ref, GameObject* object) {
  ref = Ref<GameObject>(object);
  return true;
}

// object must not be null. The first accepted component wins, so component order matters when
// several match.
Component* find_component_of(GameObject* object, bool (*accept)(Component*)) {
  for (auto& c : object->components())
    if (accept(c.get())) return c.get();
  return nullptr;
}

Component* HandlerBinding::target_component() const {
  GameObject* o = target.get();
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (component == c->type_name()) return c.get();
  return nullptr;
}

bool HandlerBinding::invoke(const HandlerArg& value) const {
  Component* c = target_component();
  if (!c) return false;
  const ComponentType* type = Registry::get().find(component);
  const HandlerInfo* h = type ? type->handler(handler) : nullptr;
  if (!h) return false;
  // Unless dynamic is set, the caller's value is ignored. The argument must hold the type the
  // handler was registered with, or std::get throws std::bad_variant_access.
  h->call(*c, dynamic ? value : arg);
  return true;
}

}  // namespace vk
