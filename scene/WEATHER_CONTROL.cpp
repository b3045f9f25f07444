#include "scene/WEATHER_CONTROL.h"

#include "state/MENU_MANAGER_state.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"
#include "profile/Prefs.h"
#include "state/LOCATION_MANAGER_state.h"

VK_REGISTER(WEATHER_CONTROL);

namespace {

constexpr int kParking = 2, kChampionship = 3, kDrift = 4, kDrag = 5, kRally = 6;

void show(vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}

vk::RenderSettings& look() { return vk::RenderSettings::get(); }

void set_far(float far_clip) {
  if (vk::Camera* c = vk::Camera::main()) c->far_clip = far_clip;
}

void fog_range(float end, float start) {
  look().fog_end = end;
  look().fog_start = start;
}

}  // namespace

void WEATHER_CONTROL::fields(vk::FieldVisitor& v) {
  v("ROAD", ROAD);
  v("LOW_ROAD", LOW_ROAD);
  v("HIGH_ROAD", HIGH_ROAD);
  v("RAIN_ROAD", RAIN_ROAD);
  v("SNOW_ROAD", SNOW_ROAD);
  v("GRASS_COLOR", GRASS_COLOR);
  v("GRAAZ_MAT", GRAAZ_MAT);
  v("NORMAL_GRAZZ", NORMAL_GRAZZ);
  v("SNOW_GRAZZ", SNOW_GRAZZ);
  v("DAY", DAY);
  v("day2", day2);
  v("RAIN", RAIN);
  v("FOG", FOG);
  v("NIGHT", NIGHT);
  v("snow_fog_day", snow_fog_day);
  v("DAY_Light", DAY_Light);
  v("DAY_Light2", DAY_Light2);
  v("RAIN_Light", RAIN_Light);
  v("FOG_Light", FOG_Light);
  v("NIGHT_Light", NIGHT_Light);
  v("SNOWNIGHT_Light", SNOWNIGHT_Light);
  v("SNOW_LIGHT", SNOW_LIGHT);
  v("RAIN_FX", RAIN_FX);
  v("SNOW_FX", SNOW_FX);
  v("ANIAMNLS", ANIAMNLS);
  v("DAY_AMB", DAY_AMB);
  v("RAIN_AMB", RAIN_AMB);
  v("FOG_AMB", FOG_AMB);
  v("NIGHT_AMB", NIGHT_AMB);
  v("SNOW_AMB", SNOW_AMB);
  v("jj", jj);
}

void WEATHER_CONTROL::on_start() {
  const int scene = engine().scene_index();
  const bool winter = LOCATION_MANAGER_state::CURRENT_MAP == 2;
  // A target frame rate of 60 is the window's vertical sync here: the engine sets no rate of its own.
  const bool terrain_scene = scene != kParking && scene != kDrift && scene != kDrag && scene != kRally;
  if (terrain_scene) terrain_settings(scene);
  if (scene != kParking && scene != kDrift && scene != kDrag) view_distance(scene);
  first_pass(scene, winter);
  second_pass(scene, winter);
  if (scene == kChampionship) grass(vk::Color::white());
  if (auto ground = vk::RenderService::get().material(GRAAZ_MAT.name))
    ground->main_texture = winter ? SNOW_GRAZZ : NORMAL_GRAZZ;
  if (winter) road(SNOW_ROAD);
}

void WEATHER_CONTROL::terrain_settings(int) {
  const int detail = prefs::get_int("TERRAIN"), grass_on = prefs::get_int("GRASS");
  float error = -1;
  if (detail == 1) road(LOW_ROAD), error = 150;
  if (detail == 2) road(HIGH_ROAD), error = 40;
  if (detail == 3) road(HIGH_ROAD), error = 10;
  for (vk::Terrain* t : engine().find_components<vk::Terrain>()) {
    if (error >= 0) t->pixel_error = error;
    if (grass_on == 1) t->draw_trees_and_foliage = true;
    if (grass_on == 0) t->draw_trees_and_foliage = false;
  }
}

void WEATHER_CONTROL::view_distance(int scene) {
  struct Distance {
    float basemap, far_clip, fog_end, fog_start;
  };
  static constexpr Distance kByDistance[] = {{150, 110, 110, 100}, {200, 160, 160, 120}, {350, 220, 220, 170}};
  static constexpr Distance kChampionshipDistance{250, 220, 220, 120};
  const int d = prefs::get_int("DISTANCE");
  const Distance* pick = d >= 1 && d <= 3 ? &kByDistance[d - 1] : nullptr;
  if (scene == kChampionship) pick = &kChampionshipDistance;
  if (!pick) return;
  for (vk::Terrain* t : engine().find_components<vk::Terrain>()) t->basemap_distance = pick->basemap;
  set_far(pick->far_clip);
  fog_range(pick->fog_end, pick->fog_start);
}

void WEATHER_CONTROL::first_pass(int scene, bool winter) {
  const bool animals_stay = scene == kRally;
  switch (MENU_MANAGER_state::WEATHER) {
    case 1:
      look().fog = true;
      grass(vk::Color::white());
      show(RAIN_FX, false);
      show(FOG_Light, false);
      winter ? ambience(SNOW_AMB, 0.6f) : ambience(DAY_AMB, 0.1f);
      if (DAY_Light2) show(DAY_Light, true), show(DAY_Light2, false), show(RAIN_Light, false);
      break;
    case 2:
      grass(vk::Color::black());
      if (!animals_stay) show(ANIAMNLS, false);
      show(FOG_Light, false);
      if (winter) {
        ambience(SNOW_AMB, 0.7f);
        show(SNOW_FX, true);
      } else {
        show(RAIN_FX, true);
        show(RAIN_Light, true);
        ambience(RAIN_AMB, 1.0f);
      }
      if (DAY_Light2) show(DAY_Light, false), show(DAY_Light2, false);
      break;
    case 3:
      look().fog = true;
      grass(vk::Color::black());
      if (!animals_stay) show(ANIAMNLS, false);
      show(RAIN_FX, false);
      winter ? ambience(SNOW_AMB, 0.7f) : ambience(FOG_AMB, 0.4f);
      if (FOG_Light) show(DAY_Light, false), show(FOG_Light, true);
      break;
    case 4:
      look().fog = true;
      if (winter) {
        show(SNOWNIGHT_Light, true);
        if (SNOWNIGHT_Light)
          if (auto* l = SNOWNIGHT_Light->get_component<vk::Light>()) l->intensity = 3;
        ambience(SNOW_AMB, 0.7f);
        show(NIGHT_Light, false);
      } else {
        grass(vk::Color::black());
        ambience(NIGHT_AMB, 0.3f);
        show(NIGHT_Light, true);
      }
      if (!animals_stay) show(ANIAMNLS, false);
      show(RAIN_FX, false);
      if (FOG_Light) show(DAY_Light, false), show(FOG_Light, false);
      break;
    default:
      break;
  }
}

void WEATHER_CONTROL::second_pass(int scene, bool winter) {
  const bool rally = scene == kRally;
  switch (MENU_MANAGER_state::WEATHER) {
    case 1:
      look().ambient_intensity = 1;
      look().fog_start = 220;
      jj = vk::Random::range(0, 2);
      if (winter) {
        show(DAY_Light2, false);
        show(DAY_Light, false);
        if (DAY_Light2) show(SNOW_LIGHT, true);
        jj = 0;
        look().skybox = DAY;
      } else {
        look().skybox = jj == 1 ? day2 : DAY;
      }
      look().fog_color = {0.8f, 0.92f, 0.95f, 1};
      if (scene != kParking && scene != kDrift) {
        const int d = prefs::get_int("DISTANCE");
        if (d == 1) fog_range(120, 100);
        if (d == 2) fog_range(170, 120);
        if (d == 3) fog_range(250, 170);
      }
      break;
    case 3:
      if (!rally) road(RAIN_ROAD);
      if (winter) {
        look().skybox = snow_fog_day;
        look().ambient_intensity = 1;
        look().fog_color = vk::Color::white();
        look().fog_end = 150;
        set_far(160);
      } else {
        look().skybox = FOG;
        look().ambient_intensity = 1.2f;
        look().fog_color = {0.57f, 0.57f, 0.57f, 1};
        look().fog_end = 50;
        set_far(60);
      }
      look().fog_start = 0;
      show(DAY_Light2, false);
      break;
    case 2:
      if (!rally) road(RAIN_ROAD);
      if (winter) {
        look().fog_end = 170;
        show(DAY_Light2, false);
        show(DAY_Light, false);
        show(SNOW_LIGHT, true);
        look().skybox = DAY;
      } else {
        look().skybox = RAIN;
        look().fog_color = {0.25f, 0.29f, 0.35f, 1};
        fog_range(220, 80);
        set_far(220);
        look().ambient_intensity = 0.9f;
      }
      break;
    case 4:
      if (!rally) road(RAIN_ROAD);
      look().skybox = NIGHT;
      look().fog_color = {0.01f, 0.01f, 0.02f, 1};
      fog_range(132, -29);
      set_far(220);
      look().ambient_intensity = 0.6f;
      show(DAY_Light2, false);
      break;
    default:
      break;
  }
}

void WEATHER_CONTROL::ambience(const vk::ClipRef& clip, float volume) {
  vk::Camera* cam = vk::Camera::main();
  auto* source = cam ? cam->get_component<vk::AudioSource>() : nullptr;
  if (!source) return;
  source->set_enabled(false);
  source->clip = clip;
  source->volume = volume;
  source->loop = true;
  source->set_enabled(true);
  source->play();
}

void WEATHER_CONTROL::road(const vk::MaterialRef& material) {
  if (!ROAD || material.empty()) return;
  for (vk::MeshRenderer* r : ROAD->get_components_in_children<vk::MeshRenderer>()) r->set_material(material.name);
}

void WEATHER_CONTROL::grass(vk::Color c) {
  if (auto m = vk::RenderService::get().material(GRASS_COLOR.name)) m->color = c;
}
