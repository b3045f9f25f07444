#include "scene/WATER_CONTROL.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "scene/DIRT_ZONE.h"
#include "scene/LOCATION_MANAGER.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

VK_REGISTER(WATER_CONTROL);
VK_SCENE_START_RESET(WATER_CONTROL_state);

namespace {
constexpr float kMudSpeed = 11;    // km/h
constexpr float kWaterSpeed = 10;  // km/h
}  // namespace

void WATER_CONTROL::fields(vk::FieldVisitor& v) {
  v("WATER_LEVEL", WATER_LEVEL);
  v("WATER_FX1", WATER_FX1);
  v("WATER_FX2", WATER_FX2);
  v("WATER_FX3", WATER_FX3);
  v("WATER_FX4", WATER_FX4);
  v("DIRT_FX1", DIRT_FX1);
  v("DIRT_FX2", DIRT_FX2);
  v("DIRT_FX3", DIRT_FX3);
  v("DIRT_FX4", DIRT_FX4);
}

void WATER_CONTROL::on_create() {
  if (WATER_LEVEL) WATER_LEVEL->set_active(false);
  WATER_FALIED = 0;
  effect(true, false);
  effect(false, false);
}

void WATER_CONTROL::effect(bool water, bool on) {
  vk::Ref<vk::ParticleSystem>* systems[2][4] = {{&DIRT_FX1, &DIRT_FX2, &DIRT_FX3, &DIRT_FX4},
                                                {&WATER_FX1, &WATER_FX2, &WATER_FX3, &WATER_FX4}};
  for (auto* s : systems[water]) {
    if (!*s) continue;
    if (on && !(*s)->is_playing()) (*s)->play();
    if (!on) (*s)->stop();
  }
  if (vk::ParticleSystem* first = systems[water][0]->get())
    if (auto* sound = first->get_component<vk::AudioSource>()) sound->set_enabled(on);
}

void WATER_CONTROL::on_late_update() {
  if (LOCATION_MANAGER::CURRENT_MAP != 1 && engine().scene_index() != scenes::kRally) return;
  if (vk::Time::frame_count() % kEvery != 0) return;
  const float h = transform().local_position().y;
  if (WATER_LEVEL) WATER_LEVEL->set_active(WATER_FALIED == 0 && h < kWarning);
  if (h < kDrowned) {
    WATER_FALIED = 1;
    if (WATER_LEVEL) WATER_LEVEL->set_active(false);
  }
  const float speed = RovakCarControllerV2::my_speed;
  effect(false, DIRT_ZONE::GRAZZ && speed > kMudSpeed);
  const bool wet = h < kWet && speed > kWaterSpeed && !RovakCarControllerV2::GEAR;
  RovakCarControllerV2::IN_WATER = wet ? 1 : 0;
  effect(true, wet);
}
