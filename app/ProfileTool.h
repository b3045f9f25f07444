#pragma once
// Reading and writing profile keys from text, checked against the key catalogue: shared by
// `velkor profile` and the script commands set-key / expect-key.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk {
class ProfileStore;
}

namespace app {

// Writes text as the key's type; false with why set for an unknown key or a value of the wrong type.
bool write_profile_value(vk::ProfileStore& store, const std::string& key, const std::string& text, std::string& why);
// The key's value as a number, read with its catalogue type; nullopt with why set for an unknown key.
std::optional<double> read_profile_value(const vk::ProfileStore& store, const std::string& key, std::string& why);
// velkor profile list | get KEY | set KEY VALUE; returns the exit status.
int run_profile_command(const std::filesystem::path& file, const std::vector<std::string>& command);

}  // namespace app
