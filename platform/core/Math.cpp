#include "platform/core/Math.h"

namespace vk {

float angle_between(Vec3 a, Vec3 b) {
  float d = std::sqrt(a.sqr_length() * b.sqr_length());
  if (d < 1e-12f) return 0;
  return std::acos(std::clamp(dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

float signed_angle(Vec3 a, Vec3 b, Vec3 axis) {
  float u = angle_between(a, b);
  return dot(axis, cross(a, b)) < 0 ? -u : u;
}

Vec3 project_on_plane(Vec3 v, Vec3 n) {
  float l2 = n.sqr_length();
  if (l2 < 1e-12f) return v;
  // Dividing by the squared length lets n have any usable length: v (1, 2, 3) with n (0, 2, 0)
  // gives (1, 0, 3).
  return v - n * (dot(v, n) / l2);
}

Quat Quat::axis_angle(Vec3 axis, float deg) {
  Vec3 a = axis.normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
  return axis_angle(Vec3::up(), y_deg) * axis_angle(Vec3::right(), x_deg) * axis_angle(Vec3::forward(), z_deg);
}

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 rounds to 360 itself in float, and must become 0 to stay inside
  // the half-open range.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 Quat::euler_angles() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  float sinx = 2.0f * (w * x - y * z);
  float ax, ay, az;
  // From about 89.2 degrees of pitch, the y and z turns nearly share an axis, so z is fixed at 0
  // and y takes the combined turn. The threshold also keeps asin's argument in range.
  if (std::fabs(sinx) >= 0.9999f) {
    ax = std::copysign(kPi / 2, sinx);
    ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    az = 0;
  } else {
    ax = std::asin(sinx);
    ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Quat Quat::from_to(Vec3 from, Vec3 to) {
  Vec3 f = from.normalized(), t = to.normalized();
  float d = dot(f, t);
  if (d > 0.999999f) return identity();
  // Opposite directions leave the cross product near zero, so any perpendicular axis serves for
  // the half turn; up replaces right when f lies along the x axis.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), f);
    if (axis.sqr_length() < 1e-6f) axis = cross(Vec3::up(), f);
    return axis_angle(axis, 180.0f);
  }
  Vec3 c = cross(f, t);
  // The vector c with 1 + d is the half-angle quaternion times a factor that normalizing removes.
  // Turning x onto y gives (0, 0, 1, 1), then about (0, 0, 0.707, 0.707).
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::look_rotation(Vec3 dir, Vec3 up) {
  Vec3 f = dir.normalized();
  if (f.sqr_length() < 1e-12f) return identity();
  Vec3 r = cross(up, f).normalized();
  // With dir parallel to up there is no sideways axis, so the shortest turn from +z is used
  // instead.
  if (r.sqr_length() < 1e-12f) return from_to(Vec3::forward(), f);
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  float m00 = r.x, m11 = u.y, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch solves first for a component known to be large enough; s is four times that
  // component, which keeps the divisions clear of zero.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; flipping the sign takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(th) is close to zero here, so a normalized straight blend replaces the division by it.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angle_between(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Vec3 Mat4::transform_vector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::affine_inverse() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  // A singular matrix, such as one with a zero scale, yields the identity.
  if (std::fabs(det) < 1e-20f) return r;
  float inv = 1.0f / det;
  r.m[0] = A * inv, r.m[4] = -(b * i - c * h) * inv, r.m[8] = (b * f - c * e) * inv;
  r.m[1] = B * inv, r.m[5] = (a * i - c * g) * inv, r.m[9] = -(a * f - c * d) * inv;
  r.m[2] = C * inv, r.m[6] = -(a * h - b * g) * inv, r.m[10] = (a * e - b * d) * inv;
  r.m[3] = r.m[7] = r.m[11] = 0;
  // The inverse moves by minus the old translation seen through the inverted 3x3, so that part
  // must be filled in first.
  Vec3 t = r.transform_vector(translation());
  r.m[12] = -t.x, r.m[13] = -t.y, r.m[14] = -t.z, r.m[15] = 1;
  return r;
}

float inverse_lerp(float a, float b, float v) {
  if (a == b) return 0;
  return clamp01((v - a) / (b - a));
}

float delta_angle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  // From 350 to 10, fmod leaves -340 and adding 360 gives 20. A difference of -180 becomes 180.
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace vk
