#pragma once
// The scene's look: fog, ambient light and the sky material. Each scene starts from the defaults
// below (they return when a scene is unloaded); the game sets them as the weather needs.
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace vk {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SceneLook {
  bool fog = false;
  FogMode fog_mode = FogMode::Linear;  // linear runs from fog_start to fog_end; the others use density
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_start = 0;  // metres from the camera
  float fog_end = 300;
  float fog_density = 0.01f;
  Color ambient_color{0.5f, 0.5f, 0.5f, 1};
  float ambient_intensity = 1;
  MaterialRef skybox;  // the sky material; empty: the camera's clear
  // The sky's clock (SkyDeviceTime sets it); a negative hour: the sky keeps no clock and day or
  // night is what its material shows.
  float sky_hour = -1;
  int sky_year = 0, sky_month = 0, sky_day = 0;
};

class RenderSettings : public Service, public SceneLook {
 public:
  static RenderSettings& get();  // the live engine's
  void scene_unloaded() override { static_cast<SceneLook&>(*this) = SceneLook{}; }
};

}  // namespace vk
