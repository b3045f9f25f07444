#pragma once
// The driving scene's weather, applied once before the first frame: terrain detail, view
// distance, fog, sky, lights, ambience on the main camera, road and grass materials, rain or
// snow. The winter map (2) turns rain into snowfall and wears snow. Lights and effects are
// switched by showing or hiding their objects.
#include "platform/core/Component.h"

class WEATHER_CONTROL : public vk::Component {
  VK_COMPONENT(WEATHER_CONTROL)
  vk::Ref<vk::GameObject> ROAD;  // every mesh renderer under it is the road
  vk::MaterialRef LOW_ROAD, HIGH_ROAD, RAIN_ROAD, SNOW_ROAD;
  vk::MaterialRef GRASS_COLOR;  // the grass tint
  vk::MaterialRef GRAAZ_MAT;    // the ground's grass material
  vk::TextureRef NORMAL_GRAZZ, SNOW_GRAZZ;
  vk::MaterialRef DAY, day2, RAIN, FOG, NIGHT, snow_fog_day;  // skies
  vk::Ref<vk::GameObject> DAY_Light, DAY_Light2, RAIN_Light, FOG_Light, NIGHT_Light, SNOWNIGHT_Light, SNOW_LIGHT;
  vk::Ref<vk::GameObject> RAIN_FX, SNOW_FX, ANIAMNLS;
  vk::ClipRef DAY_AMB, RAIN_AMB, FOG_AMB, NIGHT_AMB, SNOW_AMB;
  int jj = 0;  // the sunny sky drawn: 1 day2, 0 DAY

  void fields(vk::FieldVisitor& v) override;
  void on_start() override;

 private:
  void terrain_settings(int scene);
  void view_distance(int scene);
  void first_pass(int scene, bool winter);
  void second_pass(int scene, bool winter);
  void ambience(const vk::ClipRef& clip, float volume);
  void road(const vk::MaterialRef& material);
  void grass(vk::Color c);
};
