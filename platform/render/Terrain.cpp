/*
 * Turns the named catalogue mesh into a shared, read-only height field on creation, then answers
 * ground height queries by going into the object's local space and back.
 */
#include "platform/render/Terrain.h"

#include <stdexcept>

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

void Terrain::on_create() {
  // A field already given through set_height_field wins over the catalogue.
  if (field_ || terrain.empty()) return;
  const nlohmann::json* desc = engine().assets().find(AssetKind::Mesh, terrain.name);
  // The empty iterator is a mere filler: the test below checks desc first and so does not compare
  // it.
  auto hf = desc ? desc->find("heightfield") : nlohmann::json::const_iterator{};
  if (!desc || hf == desc->end())
    throw SceneError(game_object().path() + ": Terrain.terrain: mesh \"" + terrain.name +
                     "\" is not a height field");
  try {
    field_ = std::make_shared<const HeightField>(HeightField::from_json(*hf));
  } catch (const std::invalid_argument& e) {
    throw SceneError("meshes: \"" + terrain.name + "\": " + e.what());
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
