#pragma once
// A surface look: shader, colour, main texture with offset and tiling, specular-gloss map, and
// for ground a second layer blended in by place (splat).
//
// Catalogue materials ("materials" in assets/*.json, fields as below) are shared: there is one per
// name for the whole run (RenderService::material), and changing it changes everything drawn
// with it — a rim colour chosen in the menu stays on every rim. A renderer's material() is its
// own copy, made the first time it is asked for, so one car's paint change does not repaint every
// car that shares the asset.
//   {"materials": {"ASPHALT": {"color": "#404040", "main_texture": "ASPHALT_TEX", "texture_scale": [20,
//   20]}}}
#include <string>

#include "platform/core/Reflect.h"

namespace vk {

struct Material {
  std::string name;
  std::string shader = "standard";  // "standard", "unlit", "transparent" (alpha from colour), "sky"
  Color color = Color::white();
  TextureRef main_texture;
  Vec2 texture_offset;
  Vec2 texture_scale{1, 1};
  TextureRef spec_gloss_texture;  // specular in rgb, gloss in alpha
  // Ground splat: splat_texture tiles like the main texture; splat_mask is stretched once over the
  // surface (its uvs untiled) and says per place how much of the second layer shows (alpha) and
  // a tint of both layers (rgb, 0.5 leaves them as they are). Both or neither. The mask is read
  // at the vertices (finely cut ground), so it needs no more detail than the mesh has.
  TextureRef splat_texture;
  TextureRef splat_mask;
  float glossiness = 0.5f;
  Color emission = Color::black();  // light of its own, added after lighting (lamps, signs)
  float cloud_cover = 0;             // sky materials: share of the sky under moving clouds, 0..1
  bool night = false;                // sky materials: a night sky (SkyFade reads what the sky shows)
  int sky_weather = 0;               // sky materials: 0 clear, 1 cloudy, 2 rain, 3 fog, 4 snow

  void fields(FieldVisitor& v);
  // Empty when the description is usable, else what is wrong with it.
  std::string problem() const;
};

}  // namespace vk
