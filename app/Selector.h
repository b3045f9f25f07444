#pragma once
// Script selectors: an object path ("UI/PHONE"), a component type ("GAME_MANAGER": the first shown
// object carrying it), a handler ("GAME_MANAGER.PAUSE": the shown button bound to it) or a handler
// of a chosen instance ("LEVEL_ID[level=7].SELECT_LEVEL", where level is a field of the bound
// component, or arg, the binding's argument).
#include <nlohmann/json.hpp>
#include <string>

namespace vk {
class Engine;
class GameObject;
class Button;
class Component;
}  // namespace vk

namespace app {

// An object, shown or hidden; null with why set when there is none.
vk::GameObject* select_object(vk::Engine& e, const std::string& selector, std::string& why);
// A shown, interactable button; null with why set otherwise.
vk::Button* select_button(vk::Engine& e, const std::string& selector, std::string& why);
// A component on a shown object, enabled or not: "Type" (the first) or "Type[FIELD=VALUE]" (the
// first whose own field FIELD reads VALUE). Null with why set when there is none.
vk::Component* select_component(vk::Engine& e, const std::string& selector, std::string& why);
// One field of a component's own (per-instance) fields, as JSON; false when it has none.
bool read_instance_field(vk::Component& c, const std::string& field, nlohmann::json& out);
// Splits "Type.FIELD" (the type may hold "[FIELD=VALUE]"); false when it is not of that form.
bool split_field(const std::string& s, std::string& type, std::string& field);
// "Type.FIELD": a class-wide field when the type has one by that name, else the field of an
// instance as select_component finds it ("Type[FIELD=VALUE].OTHER" always an instance's).
bool read_field(vk::Engine& e, const std::string& type_field, nlohmann::json& out, std::string& why);
// Sets a field of one instance from JSON; false with the reason when it has none or the value does not fit.
bool write_instance_field(vk::Component& c, const std::string& field, const nlohmann::json& value, std::string& why);

}  // namespace app
