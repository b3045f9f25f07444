#include "menu/Links.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"

namespace menu_links {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// config/links.json of the running engine's assets, read once per asset directory (tests run
// engines on different folders).
const Table& table() {
  static std::map<std::filesystem::path, Table> cache;
  if (!vk::Engine::exists()) return cache[{}];
  const vk::AssetDb& assets = vk::engine().assets();
  if (auto it = cache.find(assets.dir()); it != cache.end()) return it->second;
  Table t;
  for (const auto& [key, value] : assets.config("links").items())
    if (value.is_string()) t[key] = value.get<std::string>();
  return cache[assets.dir()] = std::move(t);
}

}  // namespace

const std::string& get(std::string_view key) {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  const Table& t = table();
  auto it = t.find(key);
  if (it != t.end()) return it->second;
  vk::log::warn("no web address \"" + std::string(key) + "\" in links.json");
  return none;
}

std::string vk_share(std::string_view url, std::string_view title, std::string_view description,
                     std::string_view image, bool space_before_image) {
  std::string out = get("vk_share_host") + "share.php";
  out.append("?url=").append(url);
  out.append("&title=").append(title);
  out.append("&description=").append(description);
  out.append(space_before_image ? " &image=" : "&image=").append(image);
  return out;
}

void open(std::string_view url) {
  if (vk::Device* device = vk::services().device) device->open_url(url);
}

}  // namespace menu_links
