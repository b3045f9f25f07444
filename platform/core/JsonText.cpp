#include "platform/core/JsonText.h"

#include <cmath>
#include <limits>
#include <vector>

namespace vk {
namespace {

using nlohmann::json;

// Builds the document from the library's SAX events, keeping the path to the value being read.
class Builder {
 public:
  Builder(json& root, int max_depth) : root_(root), max_depth_(max_depth) {}

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(json::number_integer_t v) { return value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value(v); }
  bool number_float(json::number_float_t v, const std::string&) { return value(v); }
  bool string(std::string& v) {
    if (!open_.empty() && open_.back().value->is_object() && open_.back().key == "name") open_.back().name = v;
    return value(std::move(v));
  }
  bool binary(json::binary_t& v) { return value(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool key(std::string& k) {
    open_.back().key = k;
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    error_.syntax = e.id != 406;  // 406: a number beyond a double
    if (error_.syntax)
      error_.message = "not valid JSON at byte " + std::to_string(at) + ": " + e.what();
    else
      error_.message = where() + "number out of range: " + (token.size() > 40 ? token.substr(0, 40) + "..." : token);
    return false;
  }

  const JsonError& error() const { return error_; }

 private:
  struct Open {
    json* value;
    std::string key;   // objects: the member being read
    std::string name;  // objects: their "name", once read
  };

  json* put(json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& c = *open_.back().value;
    if (c.is_array()) {
      c.push_back(std::move(v));
      return &c.back();
    }
    return &(c[open_.back().key] = std::move(v));
  }
  bool value(json v) {
    put(std::move(v));
    return true;
  }

  bool open(json container) {
    if (static_cast<int>(open_.size()) >= max_depth_) {
      error_.message = where() + "nested deeper than " + std::to_string(max_depth_) + " levels";
      return false;
    }
    open_.push_back({put(std::move(container)), {}, {}});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  // Scene objects sit in "objects" or "children" arrays, or are a prefab's root.
  bool is_scene_object(size_t i) const {
    if (!open_[i].value->is_object()) return false;
    if (i == 0) return !open_[0].value->contains("objects");
    const Open& array = open_[i - 1];
    return array.value->is_array() && i >= 2 && (open_[i - 2].key == "objects" || open_[i - 2].key == "children");
  }

  // "A/B: components[0].fields.x: " for the value being read.
  std::string where() const {
    std::string objects, rest;
    for (size_t i = 0; i < open_.size(); ++i) {
      if (is_scene_object(i)) {
        std::string part = open_[i].name.empty() ? rest : open_[i].name;
        if (!part.empty()) objects += (objects.empty() ? "" : "/") + part;
        rest.clear();
      }
      // An array's element being read is its last when it is open itself, else the next.
      const size_t inside = i + 1 < open_.size() ? 1 : 0;
      if (open_[i].value->is_array())
        rest += "[" + std::to_string(open_[i].value->size() - inside) + "]";
      else
        rest += (rest.empty() ? "" : ".") + open_[i].key;
    }
    constexpr size_t kLongest = 120;  // a path down a deep nest says nothing more past this
    if (rest.size() > kLongest) rest = rest.substr(0, kLongest) + "...";
    std::string out = objects.empty() ? rest : rest.empty() ? objects : objects + ": " + rest;
    return out.empty() ? "" : out + ": ";
  }

  json& root_;
  int max_depth_;
  std::vector<Open> open_;
  JsonError error_;
};

}  // namespace

std::optional<json> parse_json(std::string_view text, int max_depth, JsonError& error) {
  json root;
  Builder b(root, max_depth);
  if (json::sax_parse(text, &b)) return root;
  error = b.error();
  return std::nullopt;
}

int json_depth(const json& j) {
  int deepest = 0;
  std::vector<std::pair<const json*, int>> todo{{&j, 0}};
  while (!todo.empty()) {
    auto [v, d] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    deepest = std::max(deepest, d + 1);
    for (const json& child : *v) todo.push_back({&child, d + 1});
  }
  return deepest;
}

bool json_int(const json& j, int& out) {
  constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (j.is_number_unsigned()) {
    if (j.get<json::number_unsigned_t>() > static_cast<json::number_unsigned_t>(hi)) return false;
  } else if (j.is_number_integer()) {
    auto v = j.get<json::number_integer_t>();
    if (v < lo || v > hi) return false;
  } else {
    return false;
  }
  out = j.get<int>();
  return true;
}

bool json_float(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace vk
