#include "platform/render/Material.h"

namespace vk {

void Material::fields(FieldVisitor& v) {
  v("shader", shader);
  v("color", color);
  v("main_texture", main_texture);
  v("texture_offset", texture_offset);
  v("texture_scale", texture_scale);
  v("spec_gloss_texture", spec_gloss_texture);
  v("splat_texture", splat_texture);
  v("splat_mask", splat_mask);
  v("glossiness", glossiness);
  v("emission", emission);
  v("cloud_cover", cloud_cover);
  v("night", night);
  v("sky_weather", sky_weather);
}

std::string Material::problem() const {
  if (shader != "standard" && shader != "unlit" && shader != "transparent" && shader != "sky")
    return "shader: expected standard, unlit, transparent or sky, got \"" + shader + "\"";
  if (splat_texture.empty() != splat_mask.empty()) return "splat_texture and splat_mask go together";
  return {};
}

}  // namespace vk
