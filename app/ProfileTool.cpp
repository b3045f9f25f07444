/*
 * Moves profile values between text and the store, with profile::key_type deciding for a given key
 * whether it is read and written as int or float. The command-line tool and the script commands
 * share the write path, so both refuse the same keys and values. Failures come back as text in
 * why, and the caller adds its own prefix and exit status.
 */
#include "ProfileTool.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/services/ProfileStore.h"
#include "profile/Catalogue.h"

namespace app {
namespace {

std::string format(const vk::ProfileStore::Value& v) {
  std::ostringstream s;
  if (auto* i = std::get_if<int>(&v))
    s << *i;
  else
    s << std::get<float>(v);
  return s.str();
}

}  // namespace

// The text is parsed whole before the store is touched, so a refusal changes nothing. For an Int
// key "3.0" stops at the dot and is refused, while a float key takes "3".
bool write_profile_value(vk::ProfileStore& store, const std::string& key, const std::string& text, std::string& why) {
  auto type = profile::key_type(key);
  if (!type) {
    why = "\"" + key + "\" is not a profile key";
    return false;
  }
  const char* end = text.data() + text.size();
  if (*type == profile::KeyType::Int) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) {
      why = key + " holds an integer, not \"" + text + "\"";
      return false;
    }
    store.set_int(key, v);
  } else {
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars accepts "inf" and "nan", so the finite test is what keeps them out of the store.
    if (ec != std::errc() || p != end || !std::isfinite(v)) {
      why = key + " holds a number, not \"" + text + "\"";
      return false;
    }
    store.set_float(key, v);
  }
  return true;
}

std::optional<double> read_profile_value(const vk::ProfileStore& store, const std::string& key, std::string& why) {
  auto type = profile::key_type(key);
  if (!type) {
    why = "\"" + key + "\" is not a profile key";
    return std::nullopt;
  }
  return *type == profile::KeyType::Int ? store.get_int(key) : static_cast<double>(store.get_float(key));
}

// Needs at least one word in cmd. Returns 0 when done, 1 when saving failed and 2 for a bad key,
// value or form.
int run_profile_command(vk::ProfileStore& store, const std::vector<std::string>& cmd) {
  const std::string& verb = cmd[0];
  std::string why;
  if (verb == "list" && cmd.size() == 1) {
    for (const auto& e : store.list()) std::cout << e.key << " " << format(e.value) << "\n";
    return 0;
  }
  if (verb == "get" && cmd.size() == 2) {
    // Printing through the typed getter keeps integers whole: as a double, 12345678 would come out
    // as 1.23457e+07.
    auto type = profile::key_type(cmd[1]);
    if (!type) {
      std::cerr << "velkor: \"" << cmd[1] << "\" is not a profile key\n";
      return 2;
    }
    if (*type == profile::KeyType::Int)
      std::cout << store.get_int(cmd[1]) << "\n";
    else
      std::cout << store.get_float(cmd[1]) << "\n";
    return 0;
  }
  if (verb == "set" && cmd.size() == 3) {
    if (!write_profile_value(store, cmd[1], cmd[2], why)) {
      std::cerr << "velkor: " << why << "\n";
      return 2;
    }
    // The flush of a dirty store at exit belongs to play, which main does not reach for this
    // command, so the save has to happen here.
    if (!store.save()) {
      std::cerr << "velkor: the profile " << store.path().string() << " could not be saved\n";
      return 1;
    }
    return 0;
  }
  std::cerr << "velkor: usage: velkor profile list | get KEY | set KEY VALUE [--profile PATH]\n";
  return 2;
}

}  // namespace app
