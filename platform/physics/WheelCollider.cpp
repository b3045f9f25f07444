#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace vk {

using phys::bt;

VK_REGISTER(WheelCollider);

void WheelFrictionCurve::fields(FieldVisitor& v) {
  v("extremum_slip", extremum_slip);
  v("extremum_value", extremum_value);
  v("asymptote_slip", asymptote_slip);
  v("asymptote_value", asymptote_value);
  v("stiffness", stiffness);
}

void SuspensionSpring::fields(FieldVisitor& v) {
  v("spring", spring);
  v("damper", damper);
  v("target_position", target_position);
}

WheelCollider::~WheelCollider() = default;

void WheelCollider::fields(FieldVisitor& v) {
  v("center", center);
  v("mass", mass);
  v("radius", radius);
  v("wheel_damping_rate", wheel_damping_rate);
  v("suspension_distance", suspension_distance);
  v("force_app_point_distance", force_app_point_distance);
  v("suspension_spring", suspension_spring);
  v("forward_friction", forward_friction);
  v("sideways_friction", sideways_friction);
  v("motor_torque", motor_torque);
  v("brake_torque", brake_torque);
  v("steer_angle", steer_angle);
  v("substep_speed_threshold", substep_speed_threshold);
  v("substeps_below", substeps_below);
  v("substeps_above", substeps_above);
}

void WheelCollider::on_enable() { engine().service<PhysicsWorld>().add(*this); }

void WheelCollider::on_disable() {
  if (auto* w = engine().find_service<PhysicsWorld>()) w->remove(*this);
}

void WheelCollider::configure_vehicle_substeps(float speed_threshold, int steps_below, int steps_above) {
  substep_speed_threshold = speed_threshold;
  substeps_below = steps_below;
  substeps_above = steps_above;
}

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::get_world_pose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  float e = grounded_ ? extension_ : std::max(suspension_distance, 0.0f);
  position = t.transform_point(center) - t.up() * e;
  rotation = t.rotation() * Quat::axis_angle(Vec3::up(), steer_angle) *
             Quat::axis_angle(Vec3::right(), std::fmod(spin_angle_, 2 * kPi) * kRad2Deg);
}

void WheelCollider::share_sprung_mass(Rigidbody& body) {
  auto& wheels = body.wheels_;
  const float total = body.used_mass_;
  const size_t n = wheels.size();
  Quat inv = body.transform().rotation().inverse();
  Vec3 origin = body.transform().position();
  static thread_local std::vector<Vec3> p;  // run for every car whenever a body is rebuilt
  static thread_local std::vector<float> share;
  p.resize(n);
  double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
  for (size_t i = 0; i < n; ++i) {
    p[i] = inv * (wheels[i]->transform().transform_point(wheels[i]->center) - origin) - body.com_;
    sx += p[i].x;
    sz += p[i].z;
    sxx += p[i].x * p[i].x;
    sxz += p[i].x * p[i].z;
    szz += p[i].z * p[i].z;
  }
  // Least-norm loads m_i = a + b·x_i + c·z_i with Σm = M and no moment about the centre of mass.
  double m[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
  double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  share.assign(n, total / float(n));
  if (std::fabs(det) > 1e-9) {
    double a = total * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    double b = -total * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) / det;
    double c = total * (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    float sum = 0;
    for (size_t i = 0; i < n; ++i) sum += share[i] = std::max(0.0f, float(a + b * p[i].x + c * p[i].z));
    for (size_t i = 0; i < n; ++i) share[i] = sum > 0 ? share[i] * total / sum : total / float(n);
  }
  for (size_t i = 0; i < n; ++i) wheels[i]->sprung_mass_ = share[i];
}

namespace {

void refuse(const WheelCollider& w, float& value, float fallback, const char* name) {
  log::warn(phys::describe(w) + ": " + name + " " + std::to_string(value) + " is not usable; using " +
            std::to_string(fallback));
  value = fallback;
}

// Refuses bad tuning once, by putting the field back to a sound value.
void sanitize(WheelCollider& w) {
  auto fix = [&](float& value, bool ok, float fallback, const char* name) {
    if (!ok) [[unlikely]]
      refuse(w, value, fallback, name);
  };
  fix(w.radius, w.radius > 1e-3f && std::isfinite(w.radius), 0.5f, "radius");
  fix(w.mass, w.mass > 1e-3f && std::isfinite(w.mass), 20, "mass");
  fix(w.suspension_distance, w.suspension_distance >= 0 && std::isfinite(w.suspension_distance), 0.3f,
      "suspension_distance");
  fix(w.motor_torque, std::isfinite(w.motor_torque), 0, "motor_torque");
  fix(w.brake_torque, std::isfinite(w.brake_torque), 0, "brake_torque");
  fix(w.steer_angle, std::isfinite(w.steer_angle), 0, "steer_angle");
  fix(w.wheel_damping_rate, w.wheel_damping_rate >= 0 && std::isfinite(w.wheel_damping_rate), 0.25f,
      "wheel_damping_rate");
  fix(w.suspension_spring.spring, std::isfinite(w.suspension_spring.spring), 35000, "spring");
  fix(w.suspension_spring.damper, std::isfinite(w.suspension_spring.damper), 4500, "damper");
  fix(w.suspension_spring.target_position, std::isfinite(w.suspension_spring.target_position), 0.5f,
      "target_position");
  fix(w.force_app_point_distance, std::isfinite(w.force_app_point_distance), 0, "force_app_point_distance");
  for (WheelFrictionCurve* c : {&w.forward_friction, &w.sideways_friction}) {
    bool ok = c->extremum_slip > 0 && c->asymptote_slip > c->extremum_slip &&
              std::isfinite(c->asymptote_slip) && std::isfinite(c->extremum_value) &&
              std::isfinite(c->asymptote_value) && std::isfinite(c->stiffness);
    if (!ok) {
      log::warn(phys::describe(w) +
                ": a friction curve needs 0 < extremum_slip < asymptote_slip and finite values; "
                "using the default curve");
      *c = c == &w.forward_friction ? WheelFrictionCurve{} : WheelFrictionCurve{0.2f, 1, 0.5f, 0.75f, 1};
    }
  }
}

// ---- four wheels side by side ----
// The sub-steps run a body's wheels four at a time, one per lane of a small vector: the same
// arithmetic for each, branches turned into per-lane choices. GCC/Clang vector extensions, so the
// same code builds for x86 and ARM.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));  // lane masks: all bits set or clear

F4 splat(float v) { return F4{} + v; }
float pick(bool m, float a, float b) { return m ? a : b; }
F4 pick(I4 m, F4 a, F4 b) { return m ? a : b; }
F4 abs(F4 a) { return (F4)((I4)a & INT32_MAX); }
F4 copysign(F4 magnitude, F4 sign) { return (F4)(((I4)magnitude & INT32_MAX) | ((I4)sign & INT32_MIN)); }
F4 max(F4 a, F4 b) { return a < b ? b : a; }
F4 clamp(F4 v, F4 lo, F4 hi) { return v < lo ? lo : hi < v ? hi : v; }
// One instruction where there is one: the same correctly rounded roots, without a trip through memory.
F4 sqrt(F4 a) {
#if defined(__SSE__)
  return _mm_sqrt_ps(a);
#elif defined(__ARM_NEON) && defined(__aarch64__)
  return vsqrtq_f32(a);
#else
  for (int i = 0; i < 4; ++i) a[i] = std::sqrt(a[i]);
  return a;
#endif
}

struct V4 {
  F4 x, y, z;
  Vec3 lane(int i) const { return {x[i], y[i], z[i]}; }
  void set(int i, Vec3 v) {
    x[i] = v.x;
    y[i] = v.y;
    z[i] = v.z;
  }
};
V4 splat(Vec3 v) { return {splat(v.x), splat(v.y), splat(v.z)}; }
V4 operator+(const V4& a, const V4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V4 operator-(const V4& a, const V4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V4 operator*(const V4& a, F4 s) { return {a.x * s, a.y * s, a.z * s}; }
F4 dot(const V4& a, const V4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V4 cross(const V4& a, const V4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V4 pick(I4 m, const V4& a, const V4& b) { return {m ? a.x : b.x, m ? a.y : b.y, m ? a.z : b.z}; }
// Lane by lane in order, as one wheel after the other would add up.
Vec3 sum(const V4& v) {
  Vec3 s = v.lane(0);
  for (int i = 1; i < 4; ++i) s += v.lane(i);
  return s;
}

// The two eased pieces of a friction curve at rho extremum slips, stiffness excluded; knee is the
// asymptote slip in the same unit and span 1 / (knee − 1). Both pieces are worked out and one is
// picked, so that the same code reads one curve or four side by side.
template <class T>
T curve_shape(T rho, T knee, T span, T ye, T ya) {
  const T u = (rho - 1.0f) * span;
  const T rising = ye * rho * (2.0f - rho);
  const T easing = ye + (ya - ye) * u * u * (3.0f - 2.0f * u);
  return pick(rho < 1.0f, rising, pick(rho < knee, easing, ya));
}

// atan(y / x) for x > 0 to about 1e-5 rad, several times cheaper than atan2f.
F4 slip_angle(F4 y, F4 x) {
  const F4 a = abs(y);
  const I4 swap = a > x;
  const F4 t = pick(swap, x, a) / pick(swap, a, x);
  const F4 t2 = t * t;
  F4 r = t * (0.99997726f +
              t2 * (-0.33262347f +
                    t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  r = pick(swap, kPi / 2 - r, r);
  return copysign(r, y);
}

// Wheel spin with motor, damping and Coulomb brake; the brake never pushes ω past 0.
F4 spin(F4 omega, F4 torque, F4 h_over_inertia, F4 brake_step) {
  omega += torque * h_over_inertia;
  return pick(abs(omega) <= brake_step, F4{}, omega - copysign(brake_step, omega));
}

// The inverse inertia tensor, by rows.
struct Mat3 {
  Vec3 x, y, z;
  Vec3 operator*(Vec3 v) const { return {dot(x, v), dot(y, v), dot(z, v)}; }
};

// The chassis as its wheels see it at the start of a fixed step.
struct Chassis {
  btRigidBody* rb;
  bool dynamic;
  Vec3 com;
  Mat3 inv_inertia;
  float mass, g;
};

// The body's motion integrated locally over the sub-steps; moved and turned count from the start.
struct Motion {
  Vec3 v, w, moved, turned;
};

// Four wheels of a body over one fixed step, one per lane: the ground each ray found, the tuning as
// the sub-steps read it, and the state they carry. A lane without a wheel stays zero: in the air,
// not spinning.
struct Quad {
  WheelCollider* w[4] = {};
  btRigidBody* ground[4] = {};  // a dynamic body under the wheel
  Collider* ground_collider[4] = {};
  bool pushes = false;  // some lane stands on a dynamic body
  I4 hit{};
  V4 r_h{}, u{};       // hard point from the centre of mass; down the strut
  V4 n{}, f{}, s{};    // ground normal; tyre forward and side axes in the ground plane
  V4 ground_offset{};  // centre of mass minus the ground body's
  F4 plane{};          // (hit point − centre of mass) · n
  F4 inv_u_n{}, reach{};
  F4 radius{}, travel{}, rest{}, spring{}, damper{}, weight{}, lift{};
  F4 motor{}, damping{}, h_inertia{}, brake_step{};
  // Friction curves with slips in units of their extremum slip.
  F4 inv_xe_f{}, knee_f{}, span_f{}, ye_f{}, ya_f{}, stiff_f{};
  F4 inv_xe_s{}, knee_s{}, span_s{}, ye_s{}, ya_s{}, stiff_s{};
  I4 ellipse{};                           // both peak grips positive
  F4 inv_peak_f{}, inv_peak_s{};          // 1 / extremum value
  F4 cap_free{}, cap_held{}, cap_side{};  // 1 / (h · inverse effective mass)
  // Carried over the sub-steps; the last contact is what the ground hit reports.
  F4 omega{}, spin_angle{}, extension{};
  I4 grounded{};
  V4 contact{};  // from the centre of mass at the start of the step
  F4 load{}, slip_x{}, slip_y{};
};

// Copies lane i's tuning in the form the sub-steps use.
void tune(Quad& q, int i, const WheelCollider& w, float sprung_mass, float g, float h) {
  q.radius[i] = w.radius;
  q.travel[i] = w.suspension_distance;
  q.rest[i] = w.suspension_spring.target_position * w.suspension_distance;
  q.spring[i] = w.suspension_spring.spring;
  q.damper[i] = w.suspension_spring.damper;
  q.weight[i] = sprung_mass * g;
  q.lift[i] = w.force_app_point_distance;
  q.motor[i] = w.motor_torque;
  q.damping[i] = w.wheel_damping_rate;
  q.h_inertia[i] = h / (0.5f * w.mass * w.radius * w.radius);
  q.brake_step[i] = std::max(w.brake_torque, 0.0f) * q.h_inertia[i];
  const WheelFrictionCurve &fwd = w.forward_friction, &side = w.sideways_friction;
  q.inv_xe_f[i] = 1 / fwd.extremum_slip;
  q.knee_f[i] = fwd.asymptote_slip / fwd.extremum_slip;
  q.span_f[i] = 1 / (q.knee_f[i] - 1);
  q.ye_f[i] = fwd.extremum_value;
  q.ya_f[i] = fwd.asymptote_value;
  q.stiff_f[i] = fwd.stiffness;
  q.inv_xe_s[i] = 1 / side.extremum_slip;
  q.knee_s[i] = side.asymptote_slip / side.extremum_slip;
  q.span_s[i] = 1 / (q.knee_s[i] - 1);
  q.ye_s[i] = side.extremum_value;
  q.ya_s[i] = side.asymptote_value;
  q.stiff_s[i] = side.stiffness;
  const bool ellipse = fwd.stiffness * fwd.extremum_value > 0 && side.stiffness * side.extremum_value > 0;
  q.ellipse[i] = ellipse ? -1 : 0;
  if (ellipse) {
    q.inv_peak_f[i] = 1 / fwd.extremum_value;
    q.inv_peak_s[i] = 1 / side.extremum_value;
  }
}

// Takes the ray's hit as lane i's ground unless it is a steep wall, and works out how much the
// friction may do in one sub-step: what stops the slip, from the body's (and a dynamic ground's)
// effective mass.
void touch(Quad& q, int i, const phys::RayQuery& ray, Quat rot, const WheelCollider& w, float sprung_mass,
           const Chassis& c, float h) {
  const Vec3 n = ray.best.normal, u = q.u.lane(i);
  const Vec3 fw = rot * Quat::axis_angle(Vec3::up(), w.steer_angle) * Vec3::forward();
  const Vec3 f_raw = fw - n * dot(fw, n);
  const float u_n = dot(u, n);
  if (u_n >= -0.1f || f_raw.sqr_length() <= 1e-6f) return;
  const Vec3 f = f_raw.normalized(), s = cross(n, f);
  const Vec3 contact = ray.best.point - c.com;
  q.hit[i] = -1;
  q.n.set(i, n);
  q.f.set(i, f);
  q.s.set(i, s);
  q.inv_u_n[i] = 1 / u_n;
  q.contact.set(i, contact);
  q.plane[i] = dot(contact, n);
  q.ground_collider[i] = ray.best.collider;
  btRigidBody* gb = btRigidBody::upcast(const_cast<btCollisionObject*>(ray.m_collisionObject));
  if (gb && gb->getInvMass() > 0) {
    q.ground[i] = gb;
    q.ground_offset.set(i, c.com - phys::vk(gb->getCenterOfMassPosition()));
    q.pushes = true;
  }
  if (!c.dynamic) return;
  const float ms = std::max(sprung_mass, 1e-3f * c.mass);
  const float share = c.mass / ms;
  const Vec3 af = cross(contact, f), as = cross(contact, s);
  float inv_x = 1 / ms + share * dot(af, c.inv_inertia * af);
  float inv_y = 1 / ms + share * dot(as, c.inv_inertia * as);
  if (gb && gb->getInvMass() > 0) {
    const btVector3 ga = phys::bt(contact - q.ground_offset.lane(i));
    const btVector3 gf = ga.cross(phys::bt(f)), gs = ga.cross(phys::bt(s));
    inv_x += float(gb->getInvMass() + gf.dot(gb->getInvInertiaTensorWorld() * gf));
    inv_y += float(gb->getInvMass() + gs.dot(gb->getInvInertiaTensorWorld() * gs));
  }
  const float inv_spin = 2 / w.mass;  // r² / (½ m r²)
  q.cap_free[i] = 1 / (h * (inv_x + inv_spin));
  q.cap_held[i] = 1 / (h * inv_x);
  q.cap_side[i] = 1 / (h * inv_y);
}

// A wheel's ray: from the hard point down the strut, as far as the tyre can reach.
struct Strut {
  Quat rot;
  Vec3 hp, u;
  float reach;
};

Strut strut_of(WheelCollider& w) {
  sanitize(w);
  const Transform& t = w.transform();
  const Quat rot = t.rotation();
  return {rot, t.transform_point(w.center), rot * Vec3{0, -1, 0}, w.suspension_distance + w.radius};
}

// Fills lane i and casts its ray among the leaves near the body, once per fixed step: within the
// sub-steps the hard point moves against the plane of the hit.
void prepare(Quad& q, int i, WheelCollider& w, const Strut& s, float sprung_mass, const Chassis& c,
             PhysicsWorld& world, float h, const std::vector<const btDbvtNode*>& near) {
  q.w[i] = &w;
  q.u.set(i, s.u);
  q.r_h.set(i, s.hp - c.com);
  q.reach[i] = s.reach;
  tune(q, i, w, sprung_mass, c.g, h);
  phys::RayQuery ray(phys::bt(s.hp), phys::bt(s.hp + s.u * s.reach));
  ray.mask = world.collision_mask(w.game_object().layer);
  ray.hit_triggers = false;
  ray.skip = c.rb;
  ray.run(near);
  if (ray.hasHit()) touch(q, i, ray, s.rot, w, sprung_mass, c, h);
}

// Combined slip: both curves are read at the length of the slip vector, each slip measured in units
// of its extremum, and share the result by direction. Pure slips read their own curve as they are; a
// locked or spinning tyre loses its side grip, as a sliding tyre does. The pair then stays inside
// the ellipse of the two peak grips.
void tyre_forces(const Quad& q, F4 slip_x, F4 slip_y, F4 vs, F4 load, F4& fx, F4& fy) {
  const F4 rx = abs(slip_x) * q.inv_xe_f;
  const F4 ry = abs(slip_y) * q.inv_xe_s;
  const F4 rho = sqrt(rx * rx + ry * ry);
  const F4 inv_rho = 1 / rho;  // unused where rho is 0
  const F4 ax = curve_shape(rho, q.knee_f, q.span_f, q.ye_f, q.ya_f) * rx * inv_rho;
  const F4 ay = curve_shape(rho, q.knee_s, q.span_s, q.ye_s, q.ya_s) * ry * inv_rho;
  const F4 qx = ax * q.inv_peak_f, qy = ay * q.inv_peak_s;
  const F4 peaks = qx * qx + qy * qy;
  const F4 scale = pick(q.ellipse & (peaks > 1.0f), 1 / sqrt(peaks), splat(1));
  const I4 slipping = rho > 0.0f;
  fx = pick(slipping, copysign(ax * q.stiff_f, slip_x) * load * scale, F4{});
  fy = pick(slipping, -copysign(ay * q.stiff_s, vs) * load * scale, F4{});
}

// One sub-step of four wheels on the body's motion m: spins them and adds their force and torque
// about the centre of mass. A dynamic ground is read for all four before any of them pushes it.
void substep(Quad& q, const Motion& m, float h, Vec3& force, Vec3& torque) {
  constexpr float kEps = 1e-3f;
  const V4 v = splat(m.v), w = splat(m.w), moved = splat(m.moved);
  const F4 drive = q.motor - q.damping * q.omega;
  const V4 r_h = q.r_h + cross(splat(m.turned), q.r_h);
  const F4 d = (q.plane - dot(moved + r_h, q.n)) * q.inv_u_n;
  const I4 on = q.hit & (d <= q.reach);  // lanes on the ground in this sub-step
  const F4 e = clamp(d - q.radius, F4{}, q.travel);
  const V4 arm = r_h + q.u * d;  // contact from the centre of mass
  V4 v_ground{};
  if (q.pushes) {
    for (int i = 0; i < 4; ++i)
      if (q.ground[i])
        v_ground.set(i, phys::vk(q.ground[i]->getVelocityInLocalPoint(
                            phys::bt(q.ground_offset.lane(i) + m.moved + arm.lane(i)))));
  }
  const F4 x_dot = dot(v + cross(w, r_h) - v_ground, q.n) * q.inv_u_n;
  const F4 load =
      pick(on, max(F4{}, q.weight + q.spring * ((q.travel - e) - q.rest) + q.damper * x_dot), F4{});

  const V4 v_c = v + cross(w, arm) - v_ground;
  const F4 vf = dot(v_c, q.f), vs = dot(v_c, q.s);
  const F4 wr = q.omega * q.radius;
  const F4 slip_x = (wr - vf) / max(max(abs(vf), abs(wr)), splat(kEps));
  const F4 slip_y = slip_angle(vs, max(abs(vf), splat(kEps)));
  F4 fx, fy;
  tyre_forces(q, slip_x, slip_y, vs, load, fx, fy);
  // Never more than what stops the slip within this sub-step: no jitter at rest.
  const F4 free_omega = q.omega + drive * q.h_inertia;
  const I4 held = (q.brake_step > 0.0f) & (abs(free_omega) <= q.brake_step);
  const F4 cap_x = abs(wr - vf) * pick(held, q.cap_held, q.cap_free);
  const F4 cap_y = abs(vs) * q.cap_side;
  fx = pick(on, clamp(fx, -cap_x, cap_x), F4{});
  fy = pick(on, clamp(fy, -cap_y, cap_y), F4{});

  const V4 f_total = q.n * load + q.f * fx + q.s * fy;
  force += sum(f_total);
  torque += sum(cross(arm - q.u * q.lift, f_total));
  if (q.pushes) {
    for (int i = 0; i < 4; ++i)
      if (q.ground[i] && on[i])
        q.ground[i]->applyImpulse(phys::bt(f_total.lane(i) * -h),
                                  phys::bt(q.ground_offset.lane(i) + m.moved + arm.lane(i)));
  }

  q.omega = spin(q.omega, drive - q.radius * fx, q.h_inertia, q.brake_step);
  q.spin_angle += q.omega * h;
  q.grounded = on;
  q.extension = pick(on, e, q.extension);
  q.contact = pick(on, moved + arm, q.contact);
  q.load = pick(on, load, q.load);
  q.slip_x = pick(on, slip_x, q.slip_x);
  q.slip_y = pick(on, slip_y, q.slip_y);
}

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  const float knee = asymptote_slip / extremum_slip;
  return stiffness *
         curve_shape(std::fabs(slip) / extremum_slip, knee, 1 / (knee - 1), extremum_value, asymptote_value);
}

void WheelCollider::step_vehicle(Rigidbody& body, PhysicsWorld& world, float dt) {
  btRigidBody* rb = body.body_.get();
  auto& wheels = body.wheels_;
  if (!rb) {
    for (WheelCollider* w : wheels) w->grounded_ = false;
    return;
  }
  const btMatrix3x3& inertia = rb->getInvInertiaTensorWorld();
  const float inv_mass = float(rb->getInvMass());
  const Chassis c{rb,
                  !body.is_kinematic && inv_mass > 0,
                  phys::vk(rb->getCenterOfMassPosition()),
                  {phys::vk(inertia[0]), phys::vk(inertia[1]), phys::vk(inertia[2])},
                  inv_mass > 0 ? 1 / inv_mass : body.used_mass_,
                  world.gravity().length()};
  Motion m{phys::vk(rb->getLinearVelocity()), phys::vk(rb->getAngularVelocity()), {}, {}};
  const Vec3 accel = phys::vk(rb->getGravity() + rb->getTotalForce() * inv_mass);
  const Vec3 alpha = c.inv_inertia * phys::vk(rb->getTotalTorque());
  const WheelCollider& lead = *wheels.front();
  const Vec3 body_forward = phys::vk(rb->getWorldTransform().getBasis().getColumn(2));
  const bool fast = std::fabs(dot(m.v, body_forward)) >= lead.substep_speed_threshold;
  const int steps = std::clamp(fast ? lead.substeps_above : lead.substeps_below, 1, 100);
  const float h = dt / float(steps);

  // The wheels' rays are cast among the leaves their bounds meet, found once for the body.
  static thread_local std::vector<Strut> struts;
  static thread_local std::vector<const btDbvtNode*> near;
  struts.clear();
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (WheelCollider* w : wheels) {
    const Strut& s = struts.emplace_back(strut_of(*w));
    for (const btVector3& p : {phys::bt(s.hp), phys::bt(s.hp + s.u * s.reach)}) {
      lo.setMin(p);
      hi.setMax(p);
    }
  }
  phys::leaves_in(world.bullet(), lo, hi, near);

  static thread_local std::vector<Quad> quads;
  quads.assign((wheels.size() + 3) / 4, Quad{});
  for (size_t j = 0; j < wheels.size(); ++j) {
    Quad& q = quads[j / 4];
    const int i = int(j % 4);
    WheelCollider& w = *wheels[j];
    prepare(q, i, w, struts[j], w.sprung_mass_, c, world, h, near);
    q.omega[i] = w.omega_;
    q.spin_angle[i] = w.spin_angle_;
    q.extension[i] = w.extension_;
  }

  if (c.dynamic) {
    Vec3 impulse, angular;
    for (int step = 0; step < steps; ++step) {
      Vec3 force, torque;
      for (Quad& q : quads) substep(q, m, h, force, torque);
      m.v += (force * inv_mass + accel) * h;
      m.w += (c.inv_inertia * torque + alpha) * h;
      m.moved += m.v * h;
      m.turned += m.w * h;
      impulse += force * h;
      angular += torque * h;
    }
    rb->applyCentralImpulse(phys::bt(impulse));
    rb->applyTorqueImpulse(phys::bt(angular));
  } else {  // a kinematic car only senses the ground
    for (Quad& q : quads) {
      q.grounded = q.hit;
      q.extension = clamp((q.plane - dot(q.r_h, q.n)) * q.inv_u_n - q.radius, F4{}, q.travel);
    }
  }

  for (size_t j = 0; j < wheels.size(); ++j) {
    const Quad& q = quads[j / 4];
    const int i = int(j % 4);
    WheelCollider& w = *wheels[j];
    w.omega_ = q.omega[i];
    w.spin_angle_ = q.spin_angle[i];
    w.grounded_ = q.grounded[i] != 0;
    if (!w.grounded_) continue;
    w.extension_ = q.extension[i];
    w.hit_ = WheelHit{
        c.com + q.contact.lane(i), q.n.lane(i), q.f.lane(i), q.s.lane(i), q.load[i], q.slip_x[i], q.slip_y[i],
        q.ground_collider[i]};
  }
}

}  // namespace vk
