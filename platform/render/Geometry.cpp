#include "platform/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace vk {
namespace {

Plane through(Vec3 normal, Vec3 point) {
  Vec3 n = normal.normalized();
  return {n, -dot(n, point)};
}

}  // namespace

Frustum Frustum::perspective(Vec3 pos, Quat rot, float fov_deg, float aspect, float near_clip,
                             float far_clip) {
  Vec3 f = rot * Vec3::forward(), r = rot * Vec3::right(), u = rot * Vec3::up();
  float tan_v = std::tan(fov_deg * 0.5f * kDeg2Rad), tan_h = tan_v * aspect;
  // A side plane holds the eye and an edge direction such as f - r·tan_h; r + f·tan_h is
  // perpendicular to that direction and points into the view.
  Frustum fr;
  fr.planes[0] = through(f, pos + f * near_clip);
  fr.planes[1] = through(-f, pos + f * far_clip);
  fr.planes[2] = through(r + f * tan_h, pos);
  fr.planes[3] = through(-r + f * tan_h, pos);
  fr.planes[4] = through(u + f * tan_v, pos);
  fr.planes[5] = through(-u + f * tan_v, pos);
  return fr;
}

Sphere transformed(const Sphere& s, const Mat4& m) {
  float stretch = std::max({Vec3{m.m[0], m.m[1], m.m[2]}.length(), Vec3{m.m[4], m.m[5], m.m[6]}.length(),
                            Vec3{m.m[8], m.m[9], m.m[10]}.length()});
  return {m.transform_point(s.center), s.radius * stretch};
}

bool Frustum::sees(const Sphere& s) const {
  for (const Plane& p : planes)
    if (p.distance(s.center) < -s.radius) return false;
  return true;
}

bool Frustum::sees_swept(const Sphere& s, Vec3 sweep) const {
  // The swept volume is the hull of the two end spheres: outside a plane only when both are.
  Vec3 end = s.center + sweep;
  for (const Plane& p : planes)
    if (p.distance(s.center) < -s.radius && p.distance(end) < -s.radius) return false;
  return true;
}

}  // namespace vk
