#pragma once
// Builds the free-ride world's map from the profile when the scene starts: keeps or removes each
// map's parts, roads, traffic routes and story-mission managers, creates maps 1 and 2 from their
// templates, and after a tunnel transfer puts the car at the tunnel exit. Owns the current map.
#include "platform/core/Component.h"
#include "scene/FREEMODE_CAR_POS.h"
#include "state/LOCATION_MANAGER_state.h"

class LOCATION_MANAGER : public vk::Component, public LOCATION_MANAGER_state {
  VK_COMPONENT(LOCATION_MANAGER)
  vk::Ref<FREEMODE_CAR_POS> POSITION_SCRIPT;
  vk::Ref<vk::GameObject> CAR;
  vk::Ref<vk::GameObject> OLD_MAP, OLD_MAP2;  // map 0 content
  vk::PrefabRef NEW_MAP, NEW_MAP2;            // templates of map 1 and map 2
  vk::Ref<vk::GameObject> SUMMER_ROAD, SNOW_ROAD;
  vk::Ref<vk::GameObject> WAYPOINT_SUMMER, WAYPOINT_SNOW, WAYPOINT_SNOW2;
  vk::Ref<vk::GameObject> MISSION_NMANAGER, MISSION_NMANAGER2, MISSION_NMANAGER3, MISSION_NMANAGER4,
      MISSION_NMANAGER5, MISSION_NMANAGER6;

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;

 private:
  void story_managers(int map);
  void winter_map();
  void second_map();
  void first_map();
  // After a tunnel transfer (AFTER_LOADING): the tunnel exit, a repaired car, the traveler award.
  void arrive(vk::Vec3 at, float yaw);
  void repair();
  vk::GameObject* create(const vk::PrefabRef& map, vk::Vec3 at, vk::Quat rotation);
  static void remove(vk::Ref<vk::GameObject>& o);
  static void show(vk::Ref<vk::GameObject>& o);
};
