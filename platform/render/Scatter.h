#pragma once
// Thousands of like objects (trees, posts, houses) written compactly: copies of one prefab, from an
// explicit list and/or placed at random from a seed, expanded when the object is first shown.
//
// The prefab's mesh renderers become InstancedRenderers, one set per square cell of `cell` metres
// so whole cells drop out of view together. With `colliders`, each copy also gets the rest of the
// prefab (its colliders, triggers, anything that is not a mesh renderer) as a static object of its
// own, built from the prefab's description as an instance would be.
//
// Copies are placed relative to the object: random ones inside `area` (x, z extents centred on the
// object) with a yaw and a uniform scale drawn from their ranges; `points` adds copies as
// (x, y, z, yaw, scale) quintuples. Standing on `ground`, a copy's y is its height above the
// terrain's surface. The layout comes from `seed` alone, the same on every machine.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Terrain;

class Scatter : public Component {
  VK_COMPONENT(Scatter)
  PrefabRef prefab;
  int seed = 0;
  int count = 0;  // random copies
  Vec2 area{100, 100};
  Vec2 yaw{0, 360};  // degrees
  Vec2 scale{1, 1};
  std::vector<float> points;
  Ref<Terrain> ground;
  bool colliders = true;
  float cell = 64;
  float max_draw_distance = 0;  // for every copy; 0 keeps what the prefab's renderers say

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_create() override;

  struct Copy {
    Vec3 position;  // relative to the object, on the ground when there is one
    float yaw = 0;
    float scale = 1;
  };
  // Where the copies stand, as expanded (empty before the object is first shown).
  const std::vector<Copy>& copies() const { return copies_; }

 private:
  void lay_out();
  void build_renderers();
  void build_colliders();

  std::vector<Copy> copies_;
};

}  // namespace vk
