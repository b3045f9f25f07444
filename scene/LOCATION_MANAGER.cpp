#include "scene/LOCATION_MANAGER.h"

#include "state/game.h"
#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"
#include "scene/WEATHER_CONTROL.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

VK_REGISTER(LOCATION_MANAGER);

namespace {
constexpr vk::Vec3 kSecondMapExit{2194, 20.76f, 190.74f};  // facing 90
constexpr vk::Vec3 kFirstMapExit{2095, 20.76f, 180.77f};   // facing 270
}  // namespace

void LOCATION_MANAGER::fields(vk::FieldVisitor& v) {
  v("POSITION_SCRIPT", POSITION_SCRIPT);
  v("CAR", CAR);
  v("OLD_MAP", OLD_MAP);
  v("OLD_MAP2", OLD_MAP2);
  v("NEW_MAP", NEW_MAP);
  v("NEW_MAP2", NEW_MAP2);
  v("SUMMER_ROAD", SUMMER_ROAD);
  v("SNOW_ROAD", SNOW_ROAD);
  v("WAYPOINT_SUMMER", WAYPOINT_SUMMER);
  v("WAYPOINT_SNOW", WAYPOINT_SNOW);
  v("WAYPOINT_SNOW2", WAYPOINT_SNOW2);
  v("MISSION_NMANAGER", MISSION_NMANAGER);
  v("MISSION_NMANAGER2", MISSION_NMANAGER2);
  v("MISSION_NMANAGER3", MISSION_NMANAGER3);
  v("MISSION_NMANAGER4", MISSION_NMANAGER4);
  v("MISSION_NMANAGER5", MISSION_NMANAGER5);
  v("MISSION_NMANAGER6", MISSION_NMANAGER6);
}

void LOCATION_MANAGER::on_create() {
  CURRENT_MAP = prefs::get_int("MAP");
  if (engine().scene_index() == scenes::kWorld) story_managers(CURRENT_MAP);
  if (CURRENT_MAP == 2)
    winter_map();
  else if (CURRENT_MAP == 1)
    second_map();
  else
    first_map();
}

void LOCATION_MANAGER::story_managers(int map) {
  vk::Ref<vk::GameObject>* managers[] = {&MISSION_NMANAGER,  &MISSION_NMANAGER2, &MISSION_NMANAGER3,
                                         &MISSION_NMANAGER4, &MISSION_NMANAGER5, &MISSION_NMANAGER6};
  bool keep = prefs::get_int("STORY") != 0;
  if (map == 2) keep = keep && prefs::get_int("__ZADANIE_11") == 0;
  // Each map has its pair of managers: 0-1 on map 0, 2-3 on map 1, 4-5 on map 2.
  const int first = map == 1 ? 2 : map == 2 ? 4 : 0;
  for (int i = 0; i < 6; ++i) {
    if (keep && (i == first || i == first + 1))
      show(*managers[i]);
    else
      remove(*managers[i]);
  }
}

void LOCATION_MANAGER::winter_map() {
  remove(SUMMER_ROAD);
  remove(WAYPOINT_SUMMER);
  show(WAYPOINT_SNOW);
  show(WAYPOINT_SNOW2);
  show(SNOW_ROAD);
  if (prefs::get_int("AFTER_LOADING") == 1) {
    if (POSITION_SCRIPT) POSITION_SCRIPT->set_enabled(false);
    repair();
    prefs::set_int("AFTER_LOADING", 0);
  }
  if (POSITION_SCRIPT) POSITION_SCRIPT->set_enabled(true);  // draws a map 2 point before the first frame
  remove(OLD_MAP2);
  remove(OLD_MAP);
  const nlohmann::json& doc = engine().assets().prefab(NEW_MAP2.name);
  auto vec = [&doc](const char* key) {
    auto it = doc.find(key);
    return it == doc.end() ? vk::Vec3{} : vk::Vec3{it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
  };
  create(NEW_MAP2, vec("position"), vk::Quat::euler(vec("rotation")));
}

void LOCATION_MANAGER::second_map() {
  if (prefs::get_int("AFTER_LOADING") == 1) arrive(kSecondMapExit, 90);
  if (POSITION_SCRIPT) POSITION_SCRIPT->set_enabled(true);
  for (auto* o : {&OLD_MAP2, &OLD_MAP, &SUMMER_ROAD, &SNOW_ROAD, &WAYPOINT_SUMMER, &WAYPOINT_SNOW, &WAYPOINT_SNOW2})
    remove(*o);
  vk::GameObject* map = create(NEW_MAP, {}, transform().rotation());
  // The weather dresses the roads of the map being driven; map 1's come with its template.
  vk::GameObject* roads = map ? map->find_child("ROADS") : nullptr;
  if (auto* weather = engine().find_component<WEATHER_CONTROL>(); weather && roads) weather->ROAD = roads;
}

void LOCATION_MANAGER::first_map() {
  remove(SNOW_ROAD);
  remove(WAYPOINT_SNOW);
  remove(WAYPOINT_SNOW2);
  show(WAYPOINT_SUMMER);
  show(SUMMER_ROAD);
  if (prefs::get_int("AFTER_LOADING") == 1) arrive(kFirstMapExit, 270);
  if (POSITION_SCRIPT) POSITION_SCRIPT->set_enabled(true);
  prefs::set_int("MAP", 0);
  prefs::save();
  show(OLD_MAP);
  show(OLD_MAP2);
}

void LOCATION_MANAGER::arrive(vk::Vec3 at, float yaw) {
  Korsa::report(Korsa::game::achievement_traveler);
  if (POSITION_SCRIPT) {
    POSITION_SCRIPT->set_enabled(false);
    POSITION_SCRIPT->place(at, yaw);
    POSITION_SCRIPT->keep_placement();
  }
  repair();
  prefs::set_int("AFTER_LOADING", 0);
}

void LOCATION_MANAGER::repair() {
  if (auto* car = CAR ? CAR->get_component<RovakCarControllerV2>() : nullptr) car->REPAIR();
  if (auto* cams = engine().find_component<RovakCamManager>()) cams->REPAIR();
}

vk::GameObject* LOCATION_MANAGER::create(const vk::PrefabRef& map, vk::Vec3 at, vk::Quat rotation) {
  return map.empty() ? nullptr : engine().instantiate(map.name, at, rotation);
}

// Hidden at once, so none of it takes part in the first physics step; gone at the end of the frame.
void LOCATION_MANAGER::remove(vk::Ref<vk::GameObject>& o) {
  if (!o) return;
  o->set_active(false);
  o->engine()->destroy(o.get());
}

void LOCATION_MANAGER::show(vk::Ref<vk::GameObject>& o) {
  if (o) o->set_active(true);
}
