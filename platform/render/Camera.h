#pragma once
// A perspective camera looking along its object's forward (+z), screen right along its right.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/Geometry.h"

namespace vk {

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  VK_COMPONENT(Camera)
  float fov = 60;                               // vertical, degrees
  float near_clip = 0.3f;                       // "near" in scene files
  float far_clip = 1000;                        // "far"
  ClearFlags clear_flags = ClearFlags::Skybox;  // 0 sky, 1 solid colour, 2 depth only, 3 nothing
  Color background{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;        // cameras draw in increasing depth
  int culling_mask = -1;  // layers drawn, one bit per layer

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;

  // The first shown camera on an object tagged "MainCamera", or null.
  static Camera* main();

  float aspect() const;  // of the screen
  Frustum frustum() const;
  bool draws_layer(int layer) const { return (static_cast<std::uint32_t>(culling_mask) >> layer) & 1u; }
  // A ray from the near plane through a screen point (pixels from the bottom-left).
  Ray screen_point_to_ray(Vec2 pixel) const;
  // Screen pixels of a world point, and its distance in front of the camera as z.
  Vec3 world_to_screen_point(Vec3 world) const;
};

}  // namespace vk
