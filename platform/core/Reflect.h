/*
 * Turns typed fields and member functions into uniform, type-erased forms. A component hands each
 * field to a FieldVisitor, whose operator() calls make_slot to wrap the field's address in a Slot
 * chosen by type at compile time; the visitor then works on the field through that Slot. Lists and
 * nested structs unfold step by step into further slots. Handlers treats member functions in a
 * similar way, storing a callable that takes a Component and a HandlerArg. Slots borrow the field,
 * so they must not outlive it.
 */
#pragma once
// Reflection of serialised fields and button handlers. A component lists its fields once in
// fields(FieldVisitor&) and its handlers once in a static handlers(); the scene loader, the
// class-state reset and the script commands all work through these lists.
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class GameObject;
class Component;
class FieldVisitor;

// Kinds of named assets, each a top-level section of the catalogue files assets/*.json.
enum class AssetKind { Clip, Material, Texture, Mesh, Sprite, Font, PhysicsMaterial, Prefab };
const char* asset_section(AssetKind kind);  // "clips", "materials", ...

struct AssetName {
  std::string name;  // empty: none
  bool empty() const { return name.empty(); }
  bool operator==(const AssetName&) const = default;
};
// The kind is part of the type, so a clip name cannot be assigned to a material field although
// both hold just a string.
template <AssetKind K>
struct Asset : AssetName {
  static constexpr AssetKind kind = K;
};
using ClipRef = Asset<AssetKind::Clip>;
using MaterialRef = Asset<AssetKind::Material>;
using TextureRef = Asset<AssetKind::Texture>;
using MeshRef = Asset<AssetKind::Mesh>;
using SpriteRef = Asset<AssetKind::Sprite>;
using FontRef = Asset<AssetKind::Font>;
using PhysicsMaterialRef = Asset<AssetKind::PhysicsMaterial>;
using PrefabRef = Asset<AssetKind::Prefab>;

// ListSlot::at returns a Slot while Slot itself contains a ListSlot, so the name has to be
// declared first.
struct Slot;

struct RefSlot {
  void* ref;
  const char* target;                            // "GameObject" or the component type's name
  bool (*assign)(void* ref, GameObject* object);  // false when the object lacks the component
  GameObject* (*object_of)(const void* ref);
};
struct AssetSlot {
  AssetName* asset;
  AssetKind kind;
};
// at gives a slot into the list's own storage, which a later resize can invalidate: resize first,
// then fetch the elements.
struct ListSlot {
  void* list;
  size_t (*size)(const void* list);
  void (*resize)(void* list, size_t n);
  Slot (*at)(void* list, size_t i);
};
struct StructSlot {
  void* value;
  void (*visit)(void* value, FieldVisitor& v);
};

// Button handlers: zero-argument or one-argument member functions.
using HandlerArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;
enum class ArgType { None, Int, Float, Bool, String, Object };
const char* arg_type_name(ArgType t);

// A click or value-change binding: {target object, component type, handler name, argument}.
// With dynamic set, the widget passes its own value (a slider's float, a drop-down's index).
struct HandlerBinding {
  Ref<GameObject> target;
  std::string component;
  std::string handler;
  HandlerArg arg;
  bool dynamic = false;
  // Calls the handler; false when the target or its component is gone.
  bool invoke(const HandlerArg& value = {}) const;
  Component* target_component() const;
};

// Enum fields arrive as int*, so a visitor cannot tell them from plain integers. A new alternative
// here needs a matching branch in make_slot.
struct Slot {
  std::variant<int*, float*, bool*, std::string*, Vec2*, Vec3*, Color*, RefSlot, AssetSlot, ListSlot, StructSlot,
               HandlerBinding*>
      v;
};

// Declared ahead because FieldVisitor's template calls it, while the definition needs the traits
// and helpers below.
template <class T>
Slot make_slot(T& field);

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, Slot slot) = 0;
  template <class T>
  void operator()(const char* name, T& field) {
    visit(name, make_slot(field));
  }
};

template <class T>
const char* component_type_name() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "GameObject";
  else
    return T::kTypeName;
}

template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};
template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.fields(v); };

bool assign_object_ref(Ref<GameObject>& ref, GameObject* object);
Component* find_component_of(GameObject* object, bool (*accept)(Component*));

template <class T>
Slot make_slot(T& field) {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                std::is_same_v<T, Color> || std::is_same_v<T, HandlerBinding>) {
    return Slot{&field};
  } else if constexpr (std::is_enum_v<T>) {
    // The slot reads and writes a whole int, so with a one-byte enum it would reach into
    // neighbouring memory; other sizes are rejected at compile time.
    static_assert(sizeof(T) == sizeof(int));
    return Slot{reinterpret_cast<int*>(&field)};
  } else if constexpr (std::is_base_of_v<AssetName, T>) {
    return Slot{AssetSlot{&field, T::kind}};
  } else if constexpr (is_ref<T>::value) {
    using Target = std::remove_pointer_t<decltype(field.get())>;
    if constexpr (std::is_same_v<Target, GameObject>) {
      return Slot{RefSlot{
          &field, "GameObject",
          [](void* r, GameObject* o) { return assign_object_ref(*static_cast<Ref<GameObject>*>(r), o); },
          [](const void* r) { return static_cast<const Ref<GameObject>*>(r)->get(); }}};
    } else {
      return Slot{RefSlot{&field, component_type_name<Target>(), [](void* r, GameObject* o) {
                            // dynamic_cast also accepts a component derived from Target, whereas
                            // HandlerBinding compares type names.
                            auto accept = [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; };
                            Component* c = o ? find_component_of(o, accept) : nullptr;
                            *static_cast<T*>(r) = T(static_cast<Target*>(c));
                            // A null object clears the reference and counts as success; an object
                            // without the component also leaves it null, but returns false.
                            return o == nullptr || c != nullptr;
                          },
                          [](const void* r) -> GameObject* {
                            Target* t = static_cast<const T*>(r)->get();
                            return t ? &t->game_object() : nullptr;
                          }}};
    }
  } else if constexpr (is_vector<T>::value) {
    // Elements go back through make_slot, so lists of structs or of other lists work. It needs a
    // real element reference, which std::vector<bool> does not give.
    return Slot{ListSlot{
        &field, [](const void* l) { return static_cast<const T*>(l)->size(); },
        [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
        [](void* l, size_t i) { return make_slot((*static_cast<T*>(l))[i]); }}};
  } else if constexpr (Reflectable<T>) {
    return Slot{StructSlot{&field, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->fields(v); }}};
  } else {
    // The condition depends on T, so it fails only when an unsupported type reaches this branch.
    static_assert(sizeof(T) == 0, "field type is not serialisable");
  }
}

struct HandlerInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(Component&, const HandlerArg&)> call;
};

// Collects C's handlers into a vector owned by the caller, which must outlive this object. The
// member function's signature selects the overload, and that overload sets both the ArgType and
// the matching std::get, so the two must be kept in step when adding a type.
template <class C>
class Handlers {
 public:
  explicit Handlers(std::vector<HandlerInfo>& out) : out_(out) {}
  void operator()(const char* name, void (C::*fn)()) {
    // The cast to C is unchecked, so the component passed in must be a C. HandlerBinding::invoke
    // looks up both the component and its handler list by the same type name.
    add(name, ArgType::None, [fn](Component& c, const HandlerArg&) { (static_cast<C&>(c).*fn)(); });
  }
  void operator()(const char* name, void (C::*fn)(int)) {
    // std::get does not convert: an int handler given the float 2.0 throws instead of receiving 2.
    add(name, ArgType::Int, [fn](Component& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(std::get<int>(a)); });
  }
  void operator()(const char* name, void (C::*fn)(float)) {
    add(name, ArgType::Float,
        [fn](Component& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(std::get<float>(a)); });
  }
  void operator()(const char* name, void (C::*fn)(bool)) {
    add(name, ArgType::Bool,
        [fn](Component& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(std::get<bool>(a)); });
  }
  void operator()(const char* name, void (C::*fn)(std::string)) {
    add(name, ArgType::String,
        [fn](Component& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(std::get<std::string>(a)); });
  }
  void operator()(const char* name, void (C::*fn)(GameObject*)) {
    add(name, ArgType::Object,
        [fn](Component& c, const HandlerArg& a) { (static_cast<C&>(c).*fn)(std::get<GameObject*>(a)); });
  }

 private:
  void add(const char* name, ArgType arg, std::function<void(Component&, const HandlerArg&)> call) {
    out_.push_back(HandlerInfo{name, arg, std::move(call)});
  }
  std::vector<HandlerInfo>& out_;
};

}  // namespace vk
