#pragma once
// Script selectors: an object path ("UI/PHONE"), a component type ("GAME_MANAGER": the first shown
// object carrying it), a handler ("GAME_MANAGER.PAUSE": the shown button bound to it) or a handler
// of a chosen instance ("LEVEL_ID[level=7].SELECT_LEVEL", where level is a field of the bound
// component, or arg, the binding's argument).
#include <string>

namespace vk {
class Engine;
class GameObject;
class Button;
}  // namespace vk

namespace app {

// An object, shown or hidden; null with why set when there is none.
vk::GameObject* select_object(vk::Engine& e, const std::string& selector, std::string& why);
// A shown, interactable button; null with why set otherwise.
vk::Button* select_button(vk::Engine& e, const std::string& selector, std::string& why);

}  // namespace app
