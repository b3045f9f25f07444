#include "Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "Options.h"
#include "ProfileTool.h"
#include "Selector.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "velkor/ids.h"

namespace app {
namespace {

// Verb → (least, most) argument count; -1 for "the rest of the line".
const std::map<std::string, std::pair<int, int>> kVerbs = {
    {"scene", {1, 1}},      {"frames", {1, 1}},       {"wait", {1, 1}},        {"press", {1, -1}},
    {"down", {1, -1}},      {"up", {1, -1}},          {"key", {2, 2}},         {"axis", {2, 2}},
    {"tilt", {1, 1}},       {"teleport", {4, 4}},     {"teleport-to", {1, -1}}, {"set-key", {2, 2}},
    {"set-field", {2, -1}}, {"expect", {2, -1}},      {"expect-key", {3, 3}},  {"expect-field", {3, -1}},
    {"tap", {1, -1}},       {"expect-enabled", {2, -1}}, {"expect-text", {3, -1}},
    {"expect-position", {5, -1}}, {"expect-heading", {3, -1}}, {"expect-bearing", {5, -1}},
    {"until", {2, -1}}, {"wait-until", {2, -1}}, {"turn", {2, -1}}, {"expect-event", {1, -1}}};

bool is_check(const std::string& verb) { return verb.rfind("expect", 0) == 0; }

// strtod stops at the first character it cannot use, so the end test refuses "5x", and the finite
// test refuses "nan" and overflow such as "1e999". out is written even when the result is false.
bool parse_double(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A number the game's floats can hold.
bool parse_float(const std::string& s, float& out) {
  double v;
  if (!parse_double(s, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

// Equality allows a slack of one millionth of b, but not less than 1e-6: against 1000 it is 0.001,
// against 0.5 it is 0.000001. The slack widens <= and >=, while < and > stay strict, so a value
// just below b satisfies both == and <.
bool compare(double a, const std::string& op, double b) {
  if (op == "==") return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
  if (op == "!=") return !compare(a, "==", b);
  if (op == "<") return a < b;
  if (op == "<=") return a <= b || compare(a, "==", b);
  if (op == ">") return a > b;
  if (op == ">=") return a >= b || compare(a, "==", b);
  return false;
}

// Compares a read value with a script value: numbers (true/false as 1/0) by OP, anything else by
// == or != only; false with why set when the comparison cannot be made.
bool compare_json(nlohmann::json have, const std::string& op, nlohmann::json want, std::string& why) {
  if (have.is_boolean()) have = have.get<bool>() ? 1 : 0;
  if (want.is_boolean()) want = want.get<bool>() ? 1 : 0;
  if (have.is_number() && want.is_number()) return compare(have.get<double>(), op, want.get<double>());
  if (op == "==" || op == "!=") return (have == want) == (op == "==");
  why = "only == and != compare non-numbers";
  return false;
}

// Asked before compare, which answers false for an unknown operator and would make a typo look
// like a failed check.
bool is_op(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Rebuilds a selector or value that contained spaces. Runs of blanks in the script come back as
// single spaces, and an empty range gives "".
std::string join(const std::vector<std::string>& v, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + v[i];
  return s;
}

// A script value: JSON when it parses (numbers, true/false, "text"), else the plain text. JSON
// that is out of range or nested too deep is refused: error says why.
std::optional<nlohmann::json> value_of(const std::string& text, std::string& error) {
  vk::JsonError e;
  if (auto v = vk::parse_json(text, vk::kMaxValueDepth, e)) return v;
  if (e.syntax) return text;
  error = e.message;
  return std::nullopt;
}

}  // namespace

Script::Script(const std::filesystem::path& file, float dt)
    : file_(file.string()), dt_(dt), events_(std::make_shared<std::vector<std::string>>()) {
  // Event lines still go to stdout; the script keeps them too, for expect-event.
  vk::log::set_event_sink([events = events_](std::string_view line) {
    events->emplace_back(line);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
  std::ifstream in(file);
  if (!in) throw ScriptError{2, file_ + ": cannot be read"};
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream words(text);
    Command c;
    c.line = n;
    c.text = line;
    if (!(words >> c.verb)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    read(c);
    commands_.push_back(std::move(c));
  }
  if (in.bad()) throw ScriptError{2, file_ + ": cannot be read"};
}

void Script::read(Command& c) const {
  auto v = kVerbs.find(c.verb);
  const std::string at = file_ + ":" + std::to_string(c.line) + ": ";
  if (v == kVerbs.end()) throw ScriptError{2, at + "unknown command \"" + c.verb + "\""};
  int count = static_cast<int>(c.args.size());
  if (count < v->second.first || (v->second.second >= 0 && count > v->second.second))
    throw ScriptError{2, at + "wrong number of arguments: " + c.text};
  check(c);
}

// What can be known before the game runs is checked here, so a typo stops the script before its
// first frame instead of skipping the checks after it.
void Script::check(Command& c) const {
  const auto& a = c.args;
  std::string why;
  const bool until = c.verb == "until" || c.verb == "wait-until";
  if (c.verb == "frames" || c.verb == "wait" || until) {
    double v;
    if (!parse_double(a[0], v) || v < 0) fail(c, "needs a non-negative number", 2);
    const double frames = c.verb == "frames" ? v : std::ceil(v / dt_ - 1e-6);
    if (c.verb == "frames" && v != std::floor(v)) fail(c, "needs a whole number of frames", 2);
    if (frames > static_cast<double>(kMaxFrames))
      fail(c, "more than " + std::to_string(kMaxFrames) + " frames at once", 2);
    c.frames = static_cast<long>(frames);
    if (until) {  // until SECONDS CHECK...: the check, read as a line of its own
      Command check{c.line, a[1], {a.begin() + 2, a.end()}, c.text, 0, {}};
      if (!is_check(check.verb)) fail(c, c.verb + " needs an expect command to wait for", 2);
      read(check);
      c.body.push_back(std::move(check));
    }
  } else if (c.verb == "scene") {
    double v;
    if (!parse_double(a[0], v) || v != std::floor(v) || v < 0 || v >= scenes::kCount)
      fail(c, "needs a scene number 0-" + std::to_string(scenes::kCount - 1), 2);
  } else if (c.verb == "set-field" || c.verb == "expect-field") {
    if (!value_of(join(a, c.verb == "set-field" ? 1 : 2, a.size()), why)) fail(c, why, 2);
  }
}

// Lets play skip loading the scene from the options when the script would replace it at once.
bool Script::starts_with_scene() const { return !commands_.empty() && commands_.front().verb == "scene"; }

void Script::fail(const Command& c, const std::string& why, int status) const {
  throw ScriptError{status, file_ + ":" + std::to_string(c.line) + ": " + c.text + ": " + why};
}

long Script::next(vk::Engine& engine) {
  while (pc_ < commands_.size()) {
    const Command& c = commands_[pc_++];
    if (c.verb == "frames" || c.verb == "wait") return c.frames;
    if (c.verb == "until" || c.verb == "wait-until") {
      // The check again each frame; once the time is up until fails with the check's message,
      // wait-until goes on.
      try {
        run(c.body.front(), engine);
      } catch (const ScriptError& e) {
        if (e.status != 1) throw;
        if (waited_ >= c.frames) {
          waited_ = 0;
          if (c.verb == "wait-until") continue;
          throw ScriptError{e.status, e.message + " (waited " + c.args[0] + " s)"};
        }
        ++waited_;
        --pc_;
        return 1;
      }
      waited_ = 0;
      continue;
    }
    run(c, engine);
  }
  return -1;
}

void Script::run(const Command& c, vk::Engine& engine) {
  const auto& a = c.args;
  std::string why;
  auto number = [&](const std::string& s) {
    float v;
    if (!parse_float(s, v)) fail(c, "\"" + s + "\" is not a number a float can hold");
    return v;
  };
  auto value = [&](const std::string& text) {
    std::optional<nlohmann::json> v = value_of(text, why);
    if (!v) fail(c, why);
    return std::move(*v);
  };
  if (c.verb == "scene") {
    engine.load_scene_now(std::stoi(a[0]));
  } else if (c.verb == "press") {
    std::string sel = join(a, 0, a.size());
    vk::Button* b = select_button(engine, sel, why);
    if (!b) fail(c, why);
    vk::log::event("press " + sel);
    b->click();
  } else if (c.verb == "down" || c.verb == "up") {
    // Through the UI service, as a finger would: the press shows in its drag state, and a release
    // over a button clicks it. Each held selector is its own touch.
    std::string sel = join(a, 0, a.size());
    vk::GameObject* o = select_object(engine, sel, why);
    if (!o) fail(c, why);
    if (!o->active_in_hierarchy()) fail(c, "\"" + sel + "\" is not shown");
    vk::UiService& ui = vk::UiService::get();
    if (c.verb == "down") {
      if (held_.count(sel)) fail(c, "\"" + sel + "\" is held down already");
      int id = next_touch_++;
      if (!ui.pointer_down(*o, id)) fail(c, "\"" + sel + "\" takes no press");
      held_[sel] = id;
    } else {
      auto it = held_.find(sel);
      if (it == held_.end()) fail(c, "\"" + sel + "\" is not held down");
      ui.pointer_up(it->second);
      held_.erase(it);
    }
  } else if (c.verb == "tap") {
    // A finger down and up at the centre of a shown UI object, through the input like a real tap:
    // it lands in the next frame and lifts in the one after.
    std::string sel = join(a, 0, a.size());
    vk::GameObject* o = select_object(engine, sel, why);
    if (!o) fail(c, why);
    auto* rect = o->get_component<vk::RectTransform>();
    if (!rect || !o->active_in_hierarchy()) fail(c, "\"" + sel + "\" is not a shown UI object");
    const vk::Rect r = rect->screen_rect();
    const vk::Vec2 at = (r.min + r.max) * 0.5f;
    vk::Input& input = engine.service<vk::Input>();
    const int id = next_touch_++;
    input.touch_began(id, at);
    input.touch_ended(id, at);
    vk::log::event("tap " + sel);
  } else if (c.verb == "key") {
    if (a[1] != "down" && a[1] != "up") fail(c, "expected down or up");
    engine.service<vk::Input>().set_key(a[0], a[1] == "down");
  } else if (c.verb == "axis") {
    engine.service<vk::Input>().set_axis(a[0], number(a[1]));
  } else if (c.verb == "tilt") {
    engine.service<vk::Input>().set_tilt(number(a[0]));
  } else if (c.verb == "teleport" || c.verb == "teleport-to") {
    vk::GameObject* player = engine.find_with_tag(tags::kPlayer);
    if (!player) fail(c, "no shown object tagged Player");
    vk::Vec3 pos;
    float yaw;
    if (c.verb == "teleport") {
      pos = {number(a[0]), number(a[1]), number(a[2])};
      yaw = number(a[3]);
    } else {
      vk::GameObject* target = select_object(engine, join(a, 0, a.size()), why);
      if (!target) fail(c, why);
      pos = target->transform().position();
      yaw = target->transform().euler_angles().y;
    }
    player->transform().set_position_and_rotation(pos, vk::Quat::euler(0, yaw, 0));
    if (auto* body = player->get_component<vk::Rigidbody>()) {  // "at rest": no speed carried over
      body->set_velocity({});
      body->set_angular_velocity({});
    }
  } else if (c.verb == "turn") {
    // Any object to a heading (yaw, degrees) about its place: the garage car for its pictures.
    vk::GameObject* o = select_object(engine, join(a, 0, a.size() - 1), why);
    if (!o) fail(c, why);
    o->transform().set_rotation(vk::Quat::euler(0, static_cast<float>(number(a.back())), 0));
  } else if (c.verb == "set-key") {
    vk::ProfileStore* store = vk::services().profile;
    if (!store) fail(c, "no profile store");
    if (!write_profile_value(*store, a[0], a[1], why)) fail(c, why);
  } else if (c.verb == "expect-key") {
    vk::ProfileStore* store = vk::services().profile;
    if (!store) fail(c, "no profile store");
    if (!is_op(a[1])) fail(c, "unknown comparison \"" + a[1] + "\"");
    auto v = read_profile_value(*store, a[0], why);
    if (!v) fail(c, why);
    double want;
    if (!parse_double(a[2], want)) fail(c, "\"" + a[2] + "\" is not a number");
    if (!compare(*v, a[1], want))
      fail(c, a[0] + " is " + nlohmann::json(*v).dump());
  } else if (c.verb == "set-field") {
    std::string type, field;
    if (!split_field(a[0], type, field)) fail(c, "expected Type.FIELD");
    // A class-wide field when the type has one by that name, else the field of an instance.
    nlohmann::json have;
    if (type.find('[') == std::string::npos && vk::read_class_field(type, field, have)) {
      if (!vk::write_class_field(type, field, value(join(a, 1, a.size())), why)) fail(c, why);
    } else {
      vk::Component* comp = select_component(engine, type, why);
      if (!comp) fail(c, why);
      if (!write_instance_field(*comp, field, value(join(a, 1, a.size())), why)) fail(c, why);
    }
  } else if (c.verb == "expect-field") {
    if (!is_op(a[1])) fail(c, "unknown comparison \"" + a[1] + "\"");
    nlohmann::json have;
    if (!read_field(engine, a[0], have, why)) fail(c, why);
    if (!compare_json(have, a[1], value(join(a, 2, a.size())), why)) {
      if (!why.empty()) fail(c, why);
      fail(c, a[0] + " is " + have.dump());
    }
  } else if (c.verb == "expect-enabled") {
    vk::Component* comp = select_component(engine, join(a, 0, a.size() - 1), why);
    if (!comp) fail(c, why);
    const nlohmann::json want = value(a.back());
    if (!want.is_boolean()) fail(c, "expected true or false");
    if (comp->enabled() != want.get<bool>()) fail(c, std::string("it is ") + (comp->enabled() ? "enabled" : "disabled"));
  } else if (c.verb == "expect-text") {
    // The text of the object's text element: expect-text SELECTOR == "Shown words".
    size_t op = a.size();
    for (size_t i = 1; i < a.size(); ++i)
      if (is_op(a[i])) op = i;
    if (op == a.size() || (a[op] != "==" && a[op] != "!=")) fail(c, "expected SELECTOR == \"text\"");
    vk::GameObject* o = select_object(engine, join(a, 0, op), why);
    if (!o) fail(c, why);
    auto* text = o->get_component<vk::Text>();
    if (!text) fail(c, "\"" + join(a, 0, op) + "\" has no text");
    nlohmann::json want = value(join(a, op + 1, a.size()));
    if (!want.is_string()) want = join(a, op + 1, a.size());
    if ((text->text == want.get<std::string>()) != (a[op] == "=="))
      fail(c, "the text is " + nlohmann::json(text->text).dump());
  } else if (c.verb == "expect-bearing") {
    // Where a point (X, Z) lies from the object's heading, in degrees: positive to the right,
    // negative to the left, as a driver would steer to it.
    vk::GameObject* o = select_object(engine, join(a, 0, a.size() - 4), why);
    if (!o) fail(c, why);
    const std::string& op = a[a.size() - 2];
    if (!is_op(op)) fail(c, "unknown comparison \"" + op + "\"");
    const vk::Vec3 p = o->transform().position();
    const double to = std::atan2(number(a[a.size() - 4]) - p.x, number(a[a.size() - 3]) - p.z) * 180.0 / M_PI;
    const double bearing = std::remainder(to - o->transform().euler_angles().y, 360.0);
    if (!compare(bearing, op, number(a.back()))) fail(c, "the point lies at " + std::to_string(bearing) + " degrees");
  } else if (c.verb == "expect-position" || c.verb == "expect-heading") {
    // World position X Y Z, or heading (yaw, degrees), each within a tolerance.
    const size_t n = c.verb == "expect-position" ? 4 : 2;
    vk::GameObject* o = select_object(engine, join(a, 0, a.size() - n), why);
    if (!o) fail(c, why);
    const float within = static_cast<float>(number(a.back()));
    if (c.verb == "expect-position") {
      const vk::Vec3 want{static_cast<float>(number(a[a.size() - 4])), static_cast<float>(number(a[a.size() - 3])),
                          static_cast<float>(number(a[a.size() - 2]))};
      const vk::Vec3 p = o->transform().position();
      if ((p - want).length() > within)
        fail(c, "it is at " + nlohmann::json({p.x, p.y, p.z}).dump());
    } else {
      const float yaw = o->transform().euler_angles().y;
      const float off = std::fabs(std::remainder(yaw - static_cast<float>(number(a[a.size() - 2])), 360.0f));
      if (off > within) fail(c, "its heading is " + std::to_string(yaw));
    }
  } else if (c.verb == "expect-event") {
    const std::string line = join(a, 0, a.size());
    if (!vk::log::events_enabled()) fail(c, "needs --log-events");
    if (std::find(events_->begin(), events_->end(), line) == events_->end())
      fail(c, "no event \"" + line + "\" logged so far");
  } else if (c.verb == "expect") {
    const std::string& state = a.back();
    if (state != "active" && state != "inactive") fail(c, "expected active or inactive");
    std::string sel = join(a, 0, a.size() - 1);
    vk::GameObject* o = select_object(engine, sel, why);
    bool shown = o && o->active_in_hierarchy();
    if (!o && state == "active") fail(c, why);
    if (!o && vk::Registry::get().find(sel)) return;  // no shown carrier: inactive holds
    if (!o) fail(c, why);
    if (shown != (state == "active")) fail(c, "\"" + sel + "\" is " + (shown ? "active" : "inactive"));
  }
}

}  // namespace app
