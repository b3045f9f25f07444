#include "platform/render/Terrain.h"

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneBuilder.h"

namespace vk {

VK_REGISTER(Terrain);

void Terrain::fields(FieldVisitor& v) {
  v("terrain", terrain);
  v("material", material);
  v("pixel_error", pixel_error);
  v("draw_trees_and_foliage", draw_trees_and_foliage);
  v("basemap_distance", basemap_distance);
  v("detail_distance", detail_distance);
  v("tree_distance", tree_distance);
}

void Terrain::on_create() { load_field(); }

void Terrain::load_field() {
  if (field_ || terrain.empty()) return;
  try {
    field_ = engine().assets().height_field(terrain.name);
  } catch (const SceneError& e) {
    throw SceneError(game_object().path() + ": Terrain.terrain: " + e.what());
  }
}

float Terrain::sample_height(Vec3 world) const {
  const Transform& t = transform();
  if (!field_) return t.position().y;
  Vec3 local = t.inverse_transform_point(world);
  // Unrotated, at height 10 with y scale 2, a sample of 3 gives 16.
  return t.transform_point({local.x, field_->sample(local.x, local.z), local.z}).y;
}

}  // namespace vk
