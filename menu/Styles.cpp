#include "menu/Styles.h"

#include <filesystem>
#include <map>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"
#include "profile/Prefs.h"
#include "state/Texts.h"

namespace styles {
namespace {

using enum Gate;

Style parse(const nlohmann::json& row, const std::string& where) {
  const nlohmann::json none;
  const auto field = [&](const char* name) -> const nlohmann::json& {
    return row.is_object() && row.contains(name) ? row[name] : none;
  };
  Style s{texts::pair(field("name"), where + ": name"), LockKey, "", 0,
          texts::pair(field("notice"), where + ": notice")};
  const nlohmann::json& gate = field("locked_while");
  const std::string kind = gate.is_object() && gate.size() == 1 ? gate.begin().key() : "";
  const nlohmann::json& bound = kind.empty() ? none : gate.begin().value();
  if (kind == "level_locked" && bound.is_string()) {
    s.key = bound.get<std::string>();
  } else if ((kind == "progress_below" || kind == "puzzles_below") && bound.is_number_integer()) {
    s.gate = kind == "progress_below" ? Progress : Puzzles;
    s.count = bound.get<int>();
  } else {
    throw vk::SceneError(where + ": \"locked_while\" is not one of {\"level_locked\": KEY}, "
                                 "{\"progress_below\": N}, {\"puzzles_below\": N}");
  }
  return s;
}

std::vector<Style> read(const vk::AssetDb& assets) {
  const std::string file = (assets.dir() / "config" / "styles.json").string();
  const nlohmann::json& doc = assets.config("styles");
  const auto rows = doc.find("styles");
  if (rows == doc.end() || !rows->is_array() || rows->size() != size_t(kCount))
    throw vk::SceneError(file + ": \"styles\" is not a list of " + std::to_string(kCount) +
                         " rows (the build's texture lists hold that many)");
  std::vector<Style> out;
  for (size_t k = 0; k < rows->size(); ++k) out.push_back(parse((*rows)[k], file + ": style " + std::to_string(k + 1)));
  return out;
}

}  // namespace

const std::vector<Style>& table() {
  // Tests run engines on different asset folders.
  static std::map<std::filesystem::path, std::vector<Style>> cache;
  const vk::AssetDb& assets = vk::engine().assets();
  if (auto it = cache.find(assets.dir()); it != cache.end()) return it->second;
  return cache[assets.dir()] = read(assets);
}

bool locked(int k) {
  const Style& s = table().at(k);
  switch (s.gate) {
    case LockKey:
      return prefs::get_int(s.key) == 1;
    case Progress:
      return prefs::get_float("PROGRESS") < float(s.count);
    case Puzzles:
      return prefs::get_int("WINTER_PAZL") < s.count;
  }
  return true;
}

}  // namespace styles
