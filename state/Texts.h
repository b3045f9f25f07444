#pragma once
// The game's own texts in both languages, read from config/texts.json of the running engine's
// assets: {"KEY": {"en": "...", "ru": "..."}}. A text may hold "{}" places, filled in order. Shown
// in the language MENU_MANAGER_state::LANGUNAGE names (1 Russian, else English).
//
// In the shared layer because the menu, the driving scenes, events and the radio all show texts.
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace texts {

// The text of KEY in the current language, each "{}" replaced by the next of ARGS. A missing
// file, key or language throws vk::SceneError naming the file and the key.
std::string get(std::string_view key, std::initializer_list<std::string_view> args = {});

// The value of KEY for a language (0 English, 1 Russian), of any JSON type (a list of tips).
const nlohmann::json& entry(std::string_view key, int language);

// Throws vk::SceneError "<assets>/config/texts.json: WHAT".
[[noreturn]] void fail(std::string_view what);

// An {"en": "...", "ru": "..."} pair of any config file, English first; WHERE starts the
// vk::SceneError thrown when it is not such a pair.
std::array<std::string, 2> pair(const nlohmann::json& value, std::string_view where);

// 1 for Russian, 0 for English: the index into a pair.
int language();

}  // namespace texts
