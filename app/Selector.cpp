#include "Selector.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldJson.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace app {
namespace {

// Roots may share a name, so a root without the wanted child does not end the search. A leading
// slash is dropped here, but it makes select_object skip the type lookup, so "/NAME" reaches a
// root named like a component type.
vk::GameObject* by_path(vk::Engine& e, const std::string& path) {
  std::string p = path.starts_with('/') ? path.substr(1) : path;
  size_t slash = p.find('/');
  std::string first = p.substr(0, slash);
  for (vk::GameObject* r : e.roots()) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    if (vk::GameObject* hit = r->find_child(p.substr(slash + 1))) return hit;
  }
  return nullptr;
}

// The first component of a shown object, in scene order, that passes the test.
template <class Test>
vk::Component* first_shown(vk::Engine& e, Test test) {
  for (vk::GameObject* r : e.roots()) {
    std::vector<vk::GameObject*> stack{r};
    while (!stack.empty()) {
      vk::GameObject* o = stack.back();
      stack.pop_back();
      if (!o->active_in_hierarchy()) continue;
      for (auto& c : o->components())
        if (test(*c)) return c.get();
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

vk::Component* live_component(vk::Engine& e, const std::string& type) {
  return first_shown(e, [&](vk::Component& c) { return type == c.type_name() && c.is_active_and_enabled(); });
}

struct HandlerSelector {
  std::string type, field, value, handler;
};

bool parse_handler(const std::string& s, HandlerSelector& out) {
  size_t dot = s.rfind('.');
  if (dot == std::string::npos) return false;
  std::string head = s.substr(0, dot);
  out.handler = s.substr(dot + 1);
  size_t open = head.find('[');
  if (open != std::string::npos) {
    size_t eq = head.find('=', open), close = head.find(']', open);
    if (eq == std::string::npos || close != head.size() - 1 || eq > close) return false;
    out.field = head.substr(open + 1, eq - open - 1);
    out.value = head.substr(eq + 1, close - eq - 1);
    head = head.substr(0, open);
  }
  out.type = head;
  return vk::Registry::get().find(out.type) != nullptr;
}

std::string as_text(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

bool value_matches(const nlohmann::json& j, const std::string& want) {
  if (j.is_number()) {
    // Compared as numbers, so "7" matches 7.0. stod throws when the text holds no number, and that
    // counts as no match.
    try {
      return std::stod(want) == j.get<double>();
    } catch (...) {
      return false;
    }
  }
  return as_text(j) == want;
}

bool binding_matches(const vk::HandlerBinding& b, const HandlerSelector& s) {
  if (b.component != s.type || b.handler != s.handler) return false;
  if (s.field.empty()) return true;
  if (s.field == "arg") {
    return std::visit(
        [&](auto&& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, std::monostate>)
            return false;
          else if constexpr (std::is_same_v<A, vk::GameObject*>)
            return a && a->name == s.value;
          else
            return value_matches(nlohmann::json(a), s.value);
        },
        b.arg);
  }
  vk::Component* c = b.target_component();
  vk::Slot slot;
  // The field is read from the very component the binding targets, which tells apart buttons that
  // share a type and handler.
  if (!c || !vk::find_field([c](vk::FieldVisitor& v) { c->fields(v); }, s.field, slot)) return false;
  return value_matches(vk::write_slot(slot), s.value);
}

}  // namespace

vk::GameObject* select_object(vk::Engine& e, const std::string& selector, std::string& why) {
  // A type name wins over an object of the same name, with no fallback when no shown object
  // carries it.
  if (selector.find('/') == std::string::npos && vk::Registry::get().find(selector)) {
    if (vk::Component* c = live_component(e, selector)) return &c->game_object();
    why = "no shown object carries " + selector;
    return nullptr;
  }
  if (vk::GameObject* o = by_path(e, selector)) return o;
  if (selector.find('/') == std::string::npos)
    if (vk::GameObject* o = e.find(selector)) return o;
  why = "no object \"" + selector + "\"";
  return nullptr;
}

// "Type.FIELD" or "Type[F=V].FIELD": the field follows the first dot after any instance choice.
bool split_field(const std::string& s, std::string& type, std::string& field) {
  const size_t close = s.find(']');
  size_t dot = s.find('.', close == std::string::npos ? 0 : close);
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
  type = s.substr(0, dot);
  field = s.substr(dot + 1);
  return true;
}

bool read_field(vk::Engine& e, const std::string& type_field, nlohmann::json& out, std::string& why) {
  std::string type, field;
  if (!split_field(type_field, type, field)) {
    why = "expected Type.FIELD";
    return false;
  }
  if (type.find('[') == std::string::npos && vk::read_class_field(type, field, out)) return true;
  vk::Component* comp = select_component(e, type, why);
  if (!comp) return false;
  if (read_instance_field(*comp, field, out)) return true;
  why = "no field " + type_field;
  return false;
}

bool read_instance_field(vk::Component& c, const std::string& field, nlohmann::json& out) {
  vk::Slot slot;
  if (!vk::find_field([&](vk::FieldVisitor& v) { c.fields(v); }, field, slot)) return false;
  out = vk::write_slot(slot);
  return true;
}

bool write_instance_field(vk::Component& c, const std::string& field, const nlohmann::json& value, std::string& why) {
  vk::Slot slot;
  if (!vk::find_field([&](vk::FieldVisitor& v) { c.fields(v); }, field, slot)) {
    why = "no field " + field;
    return false;
  }
  vk::FieldReadContext ctx;
  try {
    vk::read_slot(slot, value, ctx, field);
  } catch (const vk::FieldError& e) {
    why = e.field + ": " + e.message;
    return false;
  }
  return true;
}

vk::Component* select_component(vk::Engine& e, const std::string& selector, std::string& why) {
  std::string type = selector, field, want;
  if (size_t open = selector.find('['); open != std::string::npos) {
    const size_t eq = selector.find('=', open), close = selector.rfind(']');
    if (eq == std::string::npos || close != selector.size() - 1 || eq > close) {
      why = "expected Type or Type[FIELD=VALUE]";
      return nullptr;
    }
    type = selector.substr(0, open);
    field = selector.substr(open + 1, eq - open - 1);
    want = selector.substr(eq + 1, close - eq - 1);
  }
  if (!vk::Registry::get().find(type)) {
    why = "no component type " + type;
    return nullptr;
  }
  vk::Component* found = first_shown(e, [&](vk::Component& c) {
    nlohmann::json have;
    return type == c.type_name() &&
           (field.empty() || (read_instance_field(c, field, have) && value_matches(have, want)));
  });
  if (!found) why = "no shown object carries " + selector;
  return found;
}

vk::Button* select_button(vk::Engine& e, const std::string& selector, std::string& why) {
  HandlerSelector hs;
  if (selector.find('/') == std::string::npos && parse_handler(selector, hs)) {
    bool seen_dimmed = false;
    for (vk::Button* b : e.find_components<vk::Button>())
      for (const vk::HandlerBinding& binding : b->on_click)
        if (binding_matches(binding, hs)) {
          if (b->interactable) return b;
          // The search goes on past a dimmed button, since another with the same binding may be
          // usable; the flag only picks the message.
          seen_dimmed = true;
        }
    why = seen_dimmed ? "the button bound to " + selector + " is not interactable"
                      : "no shown button is bound to " + selector;
    return nullptr;
  }
  vk::GameObject* o = select_object(e, selector, why);
  if (!o) return nullptr;
  auto* b = o->get_component<vk::Button>();
  if (!b) {
    why = "\"" + selector + "\" is not a button";
  } else if (!b->is_active_and_enabled()) {
    why = "the button \"" + selector + "\" is not shown";
  } else if (!b->interactable) {
    why = "the button \"" + selector + "\" is not interactable";
  } else {
    return b;
  }
  return nullptr;
}

}  // namespace app
