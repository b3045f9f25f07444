#pragma once
// Component types by name: factory, handlers and class-wide fields. Each component's source file
// registers it with VK_REGISTER(Type).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldJson.h"

namespace vk {

struct ComponentType {
  std::string name;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<HandlerInfo> handlers;
  void (*statics)(FieldVisitor&) = nullptr;  // class-wide fields
  void (*reset_extra)() = nullptr;           // class-wide state that is not a field
  bool unique = false;                       // at most one per object
  nlohmann::json defaults;                   // class-wide fields at program start

  const HandlerInfo* handler(std::string_view name) const;
};

class Registry {
 public:
  static Registry& get();
  void add(ComponentType type);
  const ComponentType* find(std::string_view name) const;
  const std::map<std::string, ComponentType, std::less<>>& all() const { return types_; }

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
};

// Returns every class-wide field to its program-start value. For tests; the game never calls it.
void reset_class_state();
// Reads or writes one class-wide field as JSON ("Type", "FIELD"); false when there is none.
bool read_class_field(std::string_view type, std::string_view field, nlohmann::json& out);
bool write_class_field(std::string_view type, std::string_view field, const nlohmann::json& value,
                       std::string& error);

template <class T>
bool register_component() {
  ComponentType t;
  t.name = T::kTypeName;
  t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  if constexpr (requires(Handlers<T>& h) { T::handlers(h); }) {
    Handlers<T> h(t.handlers);
    T::handlers(h);
  }
  // Registration runs during static initialisation, after the class's own inline fields are
  // initialised (they come first in the same file), so this is the program-start state.
  if constexpr (requires(FieldVisitor& v) { T::statics(v); }) {
    t.statics = &T::statics;
    t.defaults = write_fields(t.statics);
  }
  if constexpr (requires { T::reset_statics(); }) t.reset_extra = &T::reset_statics;
  if constexpr (requires { T::kUnique; }) t.unique = T::kUnique;
  Registry::get().add(std::move(t));
  return true;
}

}  // namespace vk

#define VK_REGISTER(T) \
  [[maybe_unused]] static const bool vk_registered_##T = ::vk::register_component<T>()
