#include "profile/Prefs.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"

namespace prefs {
namespace {

using profile::KeyType;

// Names the offending key before the assert, which can only print a fixed text.
void require(std::string_view key, KeyType type) {
  // Under NDEBUG a mismatch only logs the warning, and the caller goes on to the store.
  if (check(key, type)) return;
  auto known = profile::key_type(key);
  std::string as = type == KeyType::Int ? "int" : "float";
  vk::log::warn("profile key " + std::string(key) +
                (known ? " used as " + as + " but catalogued otherwise" : " is not in the catalogue"));
  assert(!"profile key used outside its catalogue type");
}

vk::ProfileStore* store() { return vk::services().profile; }

}  // namespace

// An unknown key gives an empty optional, which equals neither type, so it fails here too.
bool check(std::string_view key, KeyType type) { return profile::key_type(key) == type; }

// A file edited by hand can hold what the game never writes: read values keep to their key's limits.
int get_int(std::string_view key) {
  require(key, KeyType::Int);
  const auto [lo, hi] = profile::key_limits(key);
  return store() ? std::clamp(store()->get_int(key), static_cast<int>(lo), static_cast<int>(hi)) : 0;
}

float get_float(std::string_view key) {
  require(key, KeyType::Float);
  const auto [lo, hi] = profile::key_limits(key);
  const float v = store() ? store()->get_float(key) : 0.0f;
  return std::isfinite(v) ? std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)) : 0.0f;
}

void set_int(std::string_view key, int value) {
  require(key, KeyType::Int);
  if (store()) store()->set_int(key, value);
}

void set_float(std::string_view key, float value) {
  require(key, KeyType::Float);
  if (store()) store()->set_float(key, value);
}

// Without a store the && stops before the call and yields false.
bool save() { return store() && store()->save(); }

}  // namespace prefs
