#pragma once
// JSON reading and writing of reflected fields, shared by the scene builder, the class-state
// reset and the script commands.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Reflect.h"

namespace vk {

class AssetDb;

// A data error in a field: the field's path ("gears[2].torque") and what is wrong.
struct FieldError {
  std::string field;
  std::string message;
};

struct FieldReadContext {
  const AssetDb* assets = nullptr;  // null: asset names are not checked
  // Called for every object reference; the default leaves references null.
  std::function<void(const RefSlot&, const std::string& path, const std::string& field)> on_ref;
  // Called for every handler binding after its plain parts are read.
  std::function<void(HandlerBinding&, const nlohmann::json& desc, const std::string& field)> on_binding;
};

// Reads the listed fields of a visitable thing from a JSON object; an unknown key, a wrong type
// or an unknown asset throws FieldError.
void read_fields(const std::function<void(FieldVisitor&)>& visit, const nlohmann::json& values,
                 FieldReadContext& ctx, const std::string& prefix = "");
void read_slot(const Slot& slot, const nlohmann::json& value, FieldReadContext& ctx, const std::string& field);

nlohmann::json write_slot(const Slot& slot);
nlohmann::json write_fields(const std::function<void(FieldVisitor&)>& visit);

// Finds a field by name in a visitor; false when there is none.
bool find_field(const std::function<void(FieldVisitor&)>& visit, std::string_view name, Slot& out);

}  // namespace vk
