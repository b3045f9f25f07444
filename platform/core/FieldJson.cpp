#include "platform/core/FieldJson.h"

#include <algorithm>

#include "platform/core/AssetDb.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonText.h"

namespace vk {
namespace {

// FieldError does not derive from std::exception, so callers have to catch it by its own type.
[[noreturn]] void fail(const std::string& field, const std::string& message) { throw FieldError{field, message}; }

float number(const nlohmann::json& j, const std::string& field) {
  if (!j.is_number()) fail(field, "expected a number, got " + std::string(j.type_name()));
  float f;
  if (!json_float(j, f)) fail(field, "number out of range: " + j.dump());
  return f;
}

// Both bounds are inclusive. A bad element is reported with its index, such as "pos[1]", because
// number gets the extended path.
std::vector<float> numbers(const nlohmann::json& j, size_t min, size_t max, const std::string& field) {
  if (!j.is_array() || j.size() < min || j.size() > max)
    fail(field, "expected an array of " + std::to_string(min) + (min == max ? "" : "-" + std::to_string(max)) +
                    " numbers");
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) out.push_back(number(j[i], field + "[" + std::to_string(i) + "]"));
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Text gives 8-bit channels scaled to 0-1: "#FF8000" becomes 1, 128/255 = 0.502 and 0, and alpha
// keeps its preset 1 because the loop stops before a fourth pair. Array values are taken as they
// stand, with no clamping to 0-1.
Color read_color(const nlohmann::json& j, const std::string& field) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(field, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
      if (hi < 0 || lo < 0) fail(field, "bad hex colour \"" + s + "\"");
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  auto v = numbers(j, 3, 4, field);
  return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

struct Reader : FieldVisitor {
  const nlohmann::json& values;
  FieldReadContext& ctx;
  const std::string& prefix;
  std::vector<const nlohmann::json*> found;  // values read, so that the rest are unknown fields
  Reader(const nlohmann::json& v, FieldReadContext& c, const std::string& p) : values(v), ctx(c), prefix(p) {}
  void visit(const char* name, Slot slot) override {
    auto it = values.find(name);
    if (it == values.end()) return;
    if (std::find(found.begin(), found.end(), &*it) == found.end()) found.push_back(&*it);
    read_slot(slot, *it, ctx, prefix + name);
  }
};

struct Writer : FieldVisitor {
  // Starts as an object because a default json is null; with no fields visited the result is then
  // {}, which read_fields accepts.
  nlohmann::json out = nlohmann::json::object();
  void visit(const char* name, Slot slot) override { out[name] = write_slot(slot); }
};

struct Finder : FieldVisitor {
  std::string_view want;
  Slot* out;
  bool found = false;
  void visit(const char* name, Slot slot) override {
    // visit has no way to stop the walk, so the flag makes the first match win over later slots of
    // the same name.
    if (!found && want == name) {
      *out = slot;
      found = true;
    }
  }
};

}  // namespace

void read_fields(const std::function<void(FieldVisitor&)>& visit, const nlohmann::json& values,
                 FieldReadContext& ctx, const std::string& prefix) {
  if (!values.is_object()) fail(prefix.empty() ? "fields" : prefix, "expected an object");
  Reader r(values, ctx, prefix);
  visit(r);
  if (r.found.size() == values.size()) return;
  for (auto& [key, value] : values.items())
    if (std::find(r.found.begin(), r.found.end(), &value) == r.found.end()) fail(prefix + key, "unknown field");
}

void read_slot(const Slot& slot, const nlohmann::json& j, FieldReadContext& ctx, const std::string& field) {
  std::visit(
      [&](auto&& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, int*>) {
          if (!j.is_number_integer()) fail(field, "expected an integer, got " + std::string(j.type_name()));
          if (!json_int(j, *s)) fail(field, "integer out of range: " + j.dump());
        } else if constexpr (std::is_same_v<S, float*>) {
          *s = number(j, field);
        } else if constexpr (std::is_same_v<S, bool*>) {
          if (!j.is_boolean()) fail(field, "expected true or false, got " + std::string(j.type_name()));
          *s = j.get<bool>();
        } else if constexpr (std::is_same_v<S, std::string*>) {
          if (!j.is_string()) fail(field, "expected a string, got " + std::string(j.type_name()));
          *s = j.get<std::string>();
        } else if constexpr (std::is_same_v<S, Vec2*>) {
          auto v = numbers(j, 2, 2, field);
          *s = {v[0], v[1]};
        } else if constexpr (std::is_same_v<S, Vec3*>) {
          auto v = numbers(j, 3, 3, field);
          *s = {v[0], v[1], v[2]};
        } else if constexpr (std::is_same_v<S, Color*>) {
          *s = read_color(j, field);
        } else if constexpr (std::is_same_v<S, RefSlot>) {
          if (j.is_null()) {
            s.assign(s.ref, nullptr);
          } else if (j.is_string()) {
            if (ctx.on_ref) ctx.on_ref(s, j.get<std::string>(), field);
          } else {
            fail(field, "expected an object path or null");
          }
        } else if constexpr (std::is_same_v<S, AssetSlot>) {
          if (j.is_null()) {
            s.asset->name.clear();
            return;
          }
          if (!j.is_string()) fail(field, "expected an asset name or null");
          std::string name = j.get<std::string>();
          if (ctx.assets && !ctx.assets->has(s.kind, name))
            fail(field, "unknown " + std::string(asset_section(s.kind)) + " asset \"" + name + "\"");
          s.asset->name = std::move(name);
        } else if constexpr (std::is_same_v<S, ListSlot>) {
          if (!j.is_array()) fail(field, "expected an array");
          s.resize(s.list, j.size());
          for (size_t i = 0; i < j.size(); ++i) read_slot(s.at(s.list, i), j[i], ctx, field + "[" + std::to_string(i) + "]");
        } else if constexpr (std::is_same_v<S, StructSlot>) {
          read_fields([&](FieldVisitor& v) { s.visit(s.value, v); }, j, ctx, field + ".");
        } else if constexpr (std::is_same_v<S, HandlerBinding*>) {
          if (!j.is_object()) fail(field, "expected a binding {target, component, handler}");
          for (auto& [key, _] : j.items())
            if (key != "target" && key != "component" && key != "handler" && key != "arg" && key != "dynamic")
              fail(field + "." + key, "unknown field");
          auto str = [&](const char* key) {
            auto it = j.find(key);
            if (it == j.end() || !it->is_string()) fail(field + "." + key, "expected a string");
            return it->get<std::string>();
          };
          s->component = str("component");
          s->handler = str("handler");
          if (auto it = j.find("dynamic"); it != j.end()) {
            if (!it->is_boolean()) fail(field + ".dynamic", "expected true or false");
            s->dynamic = it->get<bool>();
          }
          if (ctx.on_binding) ctx.on_binding(*s, j, field);
        }
      },
      slot.v);
}

nlohmann::json write_slot(const Slot& slot) {
  return std::visit(
      [](auto&& s) -> nlohmann::json {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, Vec2*>) {
          return {s->x, s->y};
        } else if constexpr (std::is_same_v<S, Vec3*>) {
          return {s->x, s->y, s->z};
        } else if constexpr (std::is_same_v<S, Color*>) {
          return {s->r, s->g, s->b, s->a};
        } else if constexpr (std::is_same_v<S, RefSlot>) {
          GameObject* o = s.object_of(s.ref);
          return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr);
        } else if constexpr (std::is_same_v<S, AssetSlot>) {
          return s.asset->empty() ? nlohmann::json(nullptr) : nlohmann::json(s.asset->name);
        } else if constexpr (std::is_same_v<S, ListSlot>) {
          nlohmann::json a = nlohmann::json::array();
          for (size_t i = 0, n = s.size(s.list); i < n; ++i) a.push_back(write_slot(s.at(s.list, i)));
          return a;
        } else if constexpr (std::is_same_v<S, StructSlot>) {
          return write_fields([&](FieldVisitor& v) { s.visit(s.value, v); });
        } else if constexpr (std::is_same_v<S, HandlerBinding*>) {
          // A list of pairs that each start with a string becomes a JSON object, not an array.
          return {{"component", s->component}, {"handler", s->handler}};
        } else {
          return *s;
        }
      },
      slot.v);
}

nlohmann::json write_fields(const std::function<void(FieldVisitor&)>& visit) {
  Writer w;
  visit(w);
  return w.out;
}

// out is left untouched when the result is false.
bool find_field(const std::function<void(FieldVisitor&)>& visit, std::string_view name, Slot& out) {
  Finder f;
  f.want = name;
  f.out = &out;
  visit(f);
  return f.found;
}

}  // namespace vk
