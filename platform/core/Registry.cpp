/*
 * Keeps component types by name and reaches their class-wide fields through slots and JSON. Types
 * enter through add; reset_class_state then writes each type's stored defaults back into the same
 * fields that read_class_field and write_class_field expose.
 */
#include "platform/core/Registry.h"

#include <cassert>

#include "platform/core/FieldJson.h"

namespace vk {

const HandlerInfo* ComponentType::handler(std::string_view n) const {
  for (auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}

Registry& Registry::get() {
  // Built on first use, so components registering during static initialisation find it ready
  // whatever order the source files are initialised in.
  static Registry r;
  return r;
}

void Registry::add(ComponentType type) {
  assert(!types_.count(type.name) && "component type registered twice");
  // Copied beforehand because type is moved from in the same call that needs the key.
  std::string name = type.name;
  types_.emplace(std::move(name), std::move(type));
}

const ComponentType* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

void reset_class_state() {
  FieldReadContext ctx;
  for (auto& [_, t] : Registry::get().all()) {
    if (t.statics) read_fields(t.statics, t.defaults, ctx);
    if (t.reset_extra) t.reset_extra();
  }
}

bool read_class_field(std::string_view type, std::string_view field, nlohmann::json& out) {
  const ComponentType* t = Registry::get().find(type);
  Slot slot;
  // find_field fills slot, so it runs last, once the type and its statics are known to exist; on
  // failure out stays untouched.
  if (!t || !t->statics || !find_field(t->statics, field, slot)) return false;
  out = write_slot(slot);
  return true;
}

bool write_class_field(std::string_view type, std::string_view field, const nlohmann::json& value,
                       std::string& error) {
  const ComponentType* t = Registry::get().find(type);
  Slot slot;
  if (!t || !t->statics || !find_field(t->statics, field, slot)) {
    error = "no class-wide field " + std::string(type) + "." + std::string(field);
    return false;
  }
  FieldReadContext ctx;
  try {
    read_slot(slot, value, ctx, std::string(type) + "." + std::string(field));
  } catch (const FieldError& e) {
    error = e.field + ": " + e.message;
    return false;
  }
  return true;
}

}  // namespace vk
