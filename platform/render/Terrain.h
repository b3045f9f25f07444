#pragma once
// A terrain: a height field from the catalogue mesh named by `terrain` ({"heightfield": {...}},
// the same entry the TerrainCollider reads), drawn with a material, and its detail settings.
// The grid's corner sits at the object's origin and spans +x and +z; the object's scale
// stretches it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/HeightField.h"

namespace vk {

class Terrain : public Component {
  VK_COMPONENT(Terrain)
  MeshRef terrain;
  MaterialRef material;
  float pixel_error = 5;  // screen pixels of error allowed when simplifying far cells
  bool draw_trees_and_foliage = true;
  float basemap_distance = 1000;  // metres beyond which the ground draws with its base map
  float detail_distance = 80;     // metres within which grass and details draw
  float tree_distance = 2000;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_create() override;

  // Null when no height field is set.
  const HeightField* height_field() const { return field_.get(); }
  // Reads the named height field now, before the terrain is created (a scatter standing on it);
  // a bad entry throws SceneError naming this object.
  void load_field();
  void set_height_field(std::shared_ptr<const HeightField> field) { field_ = std::move(field); }
  // World height of the ground under a world point (x and z used); the object's height without a
  // field.
  float sample_height(Vec3 world_point) const;

 private:
  std::shared_ptr<const HeightField> field_;
};

}  // namespace vk
