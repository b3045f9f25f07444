#pragma once
// Bounding spheres, rays and view frustums for visibility and picking.
#include "platform/core/Math.h"

namespace vk {

struct Sphere {
  Vec3 center;
  float radius = 0;
};

// The sphere around a sphere carried by a matrix (stretched by its largest scale).
Sphere transformed(const Sphere& s, const Mat4& m);

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

// Points p with dot(normal, p) + d >= 0 lie on the inner side.
struct Plane {
  Vec3 normal;
  float d = 0;
  float distance(Vec3 p) const { return dot(normal, p) + d; }
};

struct Frustum {
  Plane planes[6];  // near, far, left, right, bottom, top; normals point inwards

  // A perspective view from position along rotation's forward; fov is vertical, in degrees.
  static Frustum perspective(Vec3 position, Quat rotation, float fov_deg, float aspect, float near_clip,
                             float far_clip);
  // True unless the sphere lies wholly outside one plane (conservative near the corners).
  bool sees(const Sphere& s) const;
  // The same for the volume the sphere sweeps moving by `sweep` (a shadow cast along a light).
  bool sees_swept(const Sphere& s, Vec3 sweep) const;
};

}  // namespace vk
