#include "state/Texts.h"

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"
#include "state/MENU_MANAGER_state.h"

namespace texts {
namespace {

constexpr std::array<const char*, 2> kLanguages{"en", "ru"};

}  // namespace

void fail(std::string_view what) {
  throw vk::SceneError((vk::engine().assets().dir() / "config" / "texts.json").string() + ": " + std::string(what));
}

int language() { return MENU_MANAGER_state::LANGUNAGE == 1 ? 1 : 0; }

const nlohmann::json& entry(std::string_view key, int language) {
  const nlohmann::json& doc = vk::engine().assets().config("texts");
  const auto it = doc.find(key);
  const char* lang = kLanguages[language == 1 ? 1 : 0];
  if (it == doc.end() || !it->is_object() || !it->contains(lang))
    fail("no text \"" + std::string(key) + "\" in \"" + lang + "\"");
  return (*it)[lang];
}

std::string get(std::string_view key, std::initializer_list<std::string_view> args) {
  const nlohmann::json& value = entry(key, language());
  if (!value.is_string()) fail("text \"" + std::string(key) + "\" is not a string");
  const std::string& text = value.get_ref<const std::string&>();
  std::string out;
  size_t from = 0;
  for (std::string_view arg : args) {
    const size_t at = text.find("{}", from);
    if (at == std::string::npos) break;
    out.append(text, from, at - from).append(arg);
    from = at + 2;
  }
  return out.append(text, from);
}

std::array<std::string, 2> pair(const nlohmann::json& value, std::string_view where) {
  std::array<std::string, 2> out;
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    const auto it = value.is_object() ? value.find(kLanguages[i]) : value.end();
    if (it == value.end() || !it->is_string())
      throw vk::SceneError(std::string(where) + ": no \"" + kLanguages[i] + "\" text");
    out[i] = it->get<std::string>();
  }
  return out;
}

}  // namespace texts
