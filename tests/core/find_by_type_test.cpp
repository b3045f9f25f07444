// Lookups by component type (the engine's per-class index) give what a walk over every shown
// object finds: live components only, of the type or derived from it, in creation order, through
// shows, hides, switches, removals and classes first seen after the type was searched for.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "harness/TestWorld.h"
#include "platform/core/Engine.h"

namespace {

int g_made = 0;

class Base : public vk::Component {
  VK_COMPONENT(Base)
  const int made = g_made++;  // creation order, read back by the reference walk
};
class Derived : public Base {
  VK_COMPONENT(Derived)
};
class Other : public vk::Component {
  VK_COMPONENT(Other)
  const int made = g_made++;
};

template <class T>
void walk(vk::GameObject& o, std::vector<T*>& out) {
  if (!o.active_in_hierarchy()) return;
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->is_active_and_enabled()) out.push_back(t);
  for (vk::GameObject* ch : o.children()) walk(*ch, out);
}

template <class T>
std::vector<T*> reference(vk::Engine& e) {
  std::vector<T*> out;
  for (vk::GameObject* r : e.roots()) walk(*r, out);
  std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->made < b->made; });
  return out;
}

template <class T>
void expect_same(vk::Engine& e, int step) {
  const std::vector<T*> want = reference<T>(e);
  EXPECT_EQ(e.find_components<T>(), want) << T::kTypeName << " after step " << step;
  EXPECT_EQ(e.find_component<T>(), want.empty() ? nullptr : want.front()) << T::kTypeName << " after step " << step;
}

class FindByType : public testing::TestWithParam<unsigned> {};

// Random shows, hides, switches, additions and removals; searches start at random moments, so some
// types are first searched for before any of their classes has a live component.
TEST_P(FindByType, MatchesAWalkOverTheScene) {
  vkt::TestWorld w({.real_assets = false});
  vk::Engine& e = w.engine();
  std::mt19937 rng(GetParam());
  auto pick = [&rng](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
  std::vector<vk::Ref<vk::GameObject>> objects;
  std::vector<vk::Ref<vk::Component>> comps;
  bool searching[3] = {};
  for (int step = 0; step < 400; ++step) {
    std::erase_if(objects, [](auto& r) { return !r.get(); });
    std::erase_if(comps, [](auto& r) { return !r.get(); });
    const size_t op = pick(8);
    if (op < 3 || objects.empty()) {
      vk::GameObject* parent = objects.empty() || pick(2) ? nullptr : objects[pick(objects.size())].get();
      vk::GameObject* o = e.create_object("o", parent);
      objects.emplace_back(o);
      const size_t kind = pick(3);
      vk::Component* c = kind == 0 ? static_cast<vk::Component*>(o->add_component<Base>())
                         : kind == 1 ? static_cast<vk::Component*>(o->add_component<Derived>())
                                     : static_cast<vk::Component*>(o->add_component<Other>());
      comps.emplace_back(c);
    } else if (op == 3) {
      vk::GameObject* o = objects[pick(objects.size())].get();
      o->set_active(!o->active_self());
    } else if (op == 4 && !comps.empty()) {
      vk::Component* c = comps[pick(comps.size())].get();
      c->set_enabled(!c->enabled());
    } else if (op == 5) {
      e.destroy(objects[pick(objects.size())].get());
    } else if (op == 6 && !comps.empty()) {
      e.destroy(comps[pick(comps.size())].get());
    } else {
      w.frames(1);  // removals happen at the frame's end; stale entries are compacted
    }
    if (step > 40) searching[pick(3)] = true;
    if (searching[0]) expect_same<Base>(e, step);
    if (searching[1]) expect_same<Derived>(e, step);
    if (searching[2]) expect_same<Other>(e, step);
    if (HasFailure()) return;
  }
}
INSTANTIATE_TEST_SUITE_P(Seeds, FindByType, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// A class whose components have all gone, then searched for as a new type, then live again.
TEST(FindByTypeIndex, AClassEmptiedBeforeASearchIsMatchedWhenItComesBack) {
  vkt::TestWorld w({.real_assets = false});
  vk::Engine& e = w.engine();
  vk::GameObject* o = e.create_object("o");
  o->add_component<Derived>();
  e.destroy(o);
  w.frames(1);
  EXPECT_EQ(e.find_component<Base>(), nullptr);
  Derived* again = e.create_object("p")->add_component<Derived>();
  EXPECT_EQ(e.find_component<Base>(), again);
}

}  // namespace
