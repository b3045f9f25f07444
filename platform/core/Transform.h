#pragma once
// Position, rotation and scale of an object relative to its parent. World values are derived and
// cached; a change marks the subtree stale so reads stay cheap in the common case.
#include "platform/core/Math.h"

namespace vk {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_position(Vec3 p);
  void set_local_rotation(Quat q);
  void set_local_scale(Vec3 s);
  void set_local_euler_angles(Vec3 deg) { set_local_rotation(Quat::euler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  Vec3 lossy_scale() const;
  void set_position(Vec3 p);
  void set_rotation(Quat q);
  void set_euler_angles(Vec3 deg) { set_rotation(Quat::euler(deg)); }
  void set_position_and_rotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transform_point(Vec3 local) const { return local_to_world().transform_point(local); }
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
  Vec3 inverse_transform_point(Vec3 world) const;
  Vec3 inverse_transform_direction(Vec3 world) const { return rotation().inverse() * world; }

  void translate(Vec3 delta, bool world_space = false);
  void rotate(Vec3 euler_deg, bool world_space = false);
  void look_at(Vec3 target, Vec3 up = Vec3::up());

  const Mat4& local_to_world() const;
  // Grows on every change of this transform or an ancestor's; lets physics spot teleports. Cached
  // with the world pose: only a transform changed since its pose was last read walks its parents.
  unsigned version() const;
  // Grows on every change of any transform: lets queries see that nothing has moved.
  static unsigned long changes() { return changes_; }

  GameObject& game_object() const { return owner_; }

 private:
  friend class GameObject;
  void mark_stale();
  void refresh() const;

  GameObject& owner_;
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_{1, 1, 1};
  mutable Mat4 world_;
  mutable Quat world_rotation_;
  mutable bool stale_ = true;
  unsigned own_version_ = 0;
  mutable unsigned version_ = 0;  // version() when the pose was last worked out
  static inline unsigned long changes_ = 0;
};

}  // namespace vk
