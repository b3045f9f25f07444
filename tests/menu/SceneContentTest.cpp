// Scene 0 carries every object the menu names and binds every menu handler to a control.
#include <gtest/gtest.h>

#include <set>

#include "harness/TestWorld.h"
#include "menu/BOOKS_MENU.h"
#include "menu/MENU_MANAGER.h"
#include "menu/STYLES_SELECT.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace {

// Collects the fields that point at nothing.
struct EmptyFields : vk::FieldVisitor {
  std::vector<std::string> empty;
  void visit(const char* name, vk::Slot slot) override {
    if (auto* r = std::get_if<vk::RefSlot>(&slot.v)) {
      if (!r->object_of(r->ref)) empty.push_back(name);
    } else if (auto* a = std::get_if<vk::AssetSlot>(&slot.v)) {
      if (a->asset->empty()) empty.push_back(name);
    } else if (auto* l = std::get_if<vk::ListSlot>(&slot.v)) {
      for (size_t i = 0; i < l->size(l->list); ++i) visit(name, l->at(l->list, i));
    }
  }
};

std::vector<vk::GameObject*> all_objects(vk::Engine& e) {
  std::vector<vk::GameObject*> out;
  std::vector<vk::GameObject*> todo = e.roots();
  while (!todo.empty()) {
    vk::GameObject* o = todo.back();
    todo.pop_back();
    out.push_back(o);
    for (auto* c : o->children()) todo.push_back(c);
  }
  return out;
}

}  // namespace

TEST(MenuSceneContent, EveryHandlerIsBoundAndEveryNamedObjectExists) {
  vkt::TestWorld w;
  w.engine().load_scene_now(0);

  std::set<std::string> bound;  // "Component.HANDLER"
  auto note = [&](const std::vector<vk::HandlerBinding>& bindings) {
    for (const auto& b : bindings) bound.insert(b.component + "." + b.handler);
  };
  for (vk::GameObject* o : all_objects(w.engine())) {
    if (auto* b = o->get_component<vk::Button>()) note(b->on_click);
    if (auto* s = o->get_component<vk::Slider>()) note(s->on_value_changed);
    if (auto* d = o->get_component<vk::Dropdown>()) note(d->on_value_changed);
  }
  for (const char* type : {"MENU_MANAGER", "STYLES_SELECT", "BOOKS_MENU", "BRELOK_", "ADS_FREE", "VK",
                           "LEVEL_ID", "RACING_ID1", "DRIFT_ID", "DRAG_ID", "RALLY_ID", "SERVICE_SCREEN"}) {
    const vk::ComponentType* t = vk::Registry::get().find(type);
    ASSERT_NE(t, nullptr) << type;
    for (const auto& h : t->handlers)
      EXPECT_TRUE(bound.count(std::string(type) + "." + h.name)) << type << "." << h.name;
  }

  // The menu manager and the style browser reach every object, texture and sound they name;
  // components inside windows are made when first shown, so they are read from the built objects.
  for (vk::GameObject* o : all_objects(w.engine())) {
    for (const auto& c : o->components()) {
      const std::string type = c->type_name();
      if (type != "MENU_MANAGER" && type != "STYLES_SELECT" && type != "BOOKS_MENU") continue;
      EmptyFields v;
      c->fields(v);
      EXPECT_TRUE(v.empty.empty()) << type << " has empty fields, first " << v.empty.front();
    }
  }
  // Every level button exists, once, with its number.
  for (const char* family : {"PARKOVKA", "RACING", "DRIFT", "DRAG", "RALLY"})
    for (int n = 1; n <= 36; ++n) {
      const std::string path = std::string("UI/") + family + "_WIN/" + family + "_" +
                               std::to_string((n - 1) / 12 + 1) + "_LEVELS/LEVEL_" + std::to_string(n);
      EXPECT_NE(w.object(path), nullptr) << path;
    }
}

// The showroom keeps the device's clock: by day the sun through its open roof lights the car,
// after dark the lamps over the turntable do.
TEST(MenuSceneContent, TheShowroomLightsTheCarByTheDevicesClock) {
  vkt::TestWorld w;
  w.engine().load_scene_now(0);
  w.frames(1);
  vk::SceneLook& look = vk::RenderSettings::get();
  EXPECT_GE(look.sky_hour, 0) << "the sky keeps the device's time";
  auto* sun = w.object("Sun")->get_component<vk::Light>();
  auto* lamp = w.object("SHOWROOM/NIGHT_LAMP1")->get_component<vk::Light>();
  for (float hour : {13.0f, 23.0f}) {
    look.sky_hour = hour;
    w.frames(90);  // the fades take a second
    const bool night = hour > 20;
    EXPECT_EQ(sun->enabled(), !night) << hour << " h";
    EXPECT_EQ(lamp->enabled(), night) << hour << " h";
    EXPECT_GT((night ? lamp : sun)->intensity, 0.9f) << hour << " h";
  }
}

// The game's name on the showroom's back wall reads from the menu's camera: the camera stands
// in front of it and the whole block is on the screen.
TEST(MenuSceneContent, TheNameSignFacesTheMenuCamera) {
  vkt::TestWorld w;
  w.engine().load_scene_now(0);
  w.frames(1);
  auto* sign = w.object("SHOWROOM/SIGN")->get_component<vk::TextMesh>();
  ASSERT_NE(sign, nullptr);
  const vk::Camera* cam = vk::Camera::main();
  const vk::Transform& t = sign->transform();
  EXPECT_LT(vk::dot(cam->transform().position() - t.position(), t.forward()), 0) << "seen from the front";
  const vk::Vec2 half = sign->block_size() * 0.5f, screen = vk::screen_size();
  for (float x : {-half.x, half.x})
    for (float y : {-half.y, half.y}) {
      const vk::Vec3 p = cam->world_to_screen_point(t.transform_point({x, y, 0}));
      EXPECT_GT(p.z, 0);
      EXPECT_TRUE(p.x > 0 && p.x < screen.x && p.y > 0 && p.y < screen.y) << p.x << ", " << p.y;
    }
}
