#include "ProfileTool.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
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

bool write_profile_value(vk::ProfileStore& store, const std::string& key, const std::string& text, std::string& why) {
  auto type = profile::key_type(key);
  if (!type) {
    why = "\"" + key + "\" is not a profile key";
    return false;
  }
  const char* end = text.data() + text.size();
  const auto [lo, hi] = profile::key_limits(key);
  double v = 0;
  if (*type == profile::KeyType::Int) {
    long long i = 0;
    auto [p, ec] = std::from_chars(text.data(), end, i);
    if (ec == std::errc::invalid_argument || p != end) {
      why = key + " holds an integer, not \"" + text + "\"";
      return false;
    }
    v = ec == std::errc() ? static_cast<double>(i) : std::numeric_limits<double>::infinity();
  } else {
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::invalid_argument || p != end || std::isnan(v)) {
      why = key + " holds a number, not \"" + text + "\"";
      return false;
    }
    if (ec != std::errc()) v = std::numeric_limits<double>::infinity();
  }
  if (!(v >= lo && v <= hi)) {
    std::ostringstream s;
    if (*type == profile::KeyType::Int)
      s << key << " holds " << static_cast<long long>(lo) << " to " << static_cast<long long>(hi);
    else
      s << key << " holds " << lo << " to " << hi;
    s << ", not " << text;
    why = s.str();
    return false;
  }
  if (*type == profile::KeyType::Int)
    store.set_int(key, static_cast<int>(v));
  else
    store.set_float(key, static_cast<float>(v));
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

int run_profile_command(const std::filesystem::path& file, const std::vector<std::string>& cmd) {
  const std::string& verb = cmd[0];
  std::string why;
  // Reading never changes the file: a damaged one is reported, not moved aside.
  vk::ProfileStore store(file, verb == "set" ? vk::ProfileStore::Access::play : vk::ProfileStore::Access::inspect);
  if (verb != "set" && !store.problem().empty()) {
    std::cerr << "velkor: the profile " << file.string() << " cannot be read: " << store.problem() << "\n";
    return 2;
  }
  if (verb == "list" && cmd.size() == 1) {
    for (const auto& e : store.list()) std::cout << e.key << " " << format(e.value) << "\n";
    return 0;
  }
  if (verb == "get" && cmd.size() == 2) {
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
