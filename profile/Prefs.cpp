/*
 * Checks each key and type against the catalogue, then forwards the access to the profile store.
 * The store is looked up anew on each call, so one that is set or removed later takes effect at
 * once.
 */
#include "profile/Prefs.h"

#include <cassert>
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

int get_int(std::string_view key) {
  require(key, KeyType::Int);
  return store() ? store()->get_int(key) : 0;
}

float get_float(std::string_view key) {
  require(key, KeyType::Float);
  return store() ? store()->get_float(key) : 0.0f;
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
