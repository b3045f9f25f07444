#pragma once
// Reading JSON that comes from outside (asset files, script lines): every fault becomes a message
// naming where it is, never an exception of the JSON library or a number that silently wraps.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

// Arrays and objects inside one another in one file: room for 256 nested scene objects with their
// components and fields, and far below what the library's recursive copy and dump can take.
constexpr int kMaxJsonDepth = 1024;
// Levels inside one field value or script value.
constexpr int kMaxValueDepth = 64;

struct JsonError {
  bool syntax = false;  // not JSON at all, as opposed to JSON we refuse (range, depth)
  // "where: what": objects named by their "name", the rest of the path by keys and indices
  // ("Car/Body: components[0].fields.mass: number out of range: 1e309").
  std::string message;
};

// Parses text without recursion; on a fault returns nothing and fills error.
std::optional<nlohmann::json> parse_json(std::string_view text, int max_depth, JsonError& error);

// Levels of arrays and objects in a value (0 for a plain value), counted without recursion.
int json_depth(const nlohmann::json& j);

// A JSON number as an int or a finite float; false when it is not a number of that kind or the
// C++ type cannot hold it (5000000000 for an int, 1e300 for a float).
bool json_int(const nlohmann::json& j, int& out);
bool json_float(const nlohmann::json& j, float& out);

}  // namespace vk
