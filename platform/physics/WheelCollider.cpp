#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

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
  std::vector<Vec3> p(n);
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
  std::vector<float> share(n, total / float(n));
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

// atan(y / x) for x > 0 to about 1e-5 rad, several times cheaper than atan2f; slip angles are
// evaluated 80 times per car and step.
float slip_angle(float y, float x) {
  float a = std::fabs(y), b = x;
  bool swap = a > b;
  float t = swap ? b / a : a / b;
  float t2 = t * t;
  float r = t * (0.99997726f +
                 t2 * (-0.33262347f +
                       t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  if (swap) r = kPi / 2 - r;
  return std::copysign(r, y);
}

// Wheel spin with motor, damping and Coulomb brake; the brake never pushes ω past 0.
float spin(float omega, float torque, float h_over_inertia, float brake_step) {
  omega += torque * h_over_inertia;
  if (std::fabs(omega) <= brake_step) return 0;
  return omega - std::copysign(brake_step, omega);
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

// One wheel over one fixed step: the ground its ray found, its tuning as the sub-steps read it, and
// the state they carry. The sub-steps touch nothing else, so it all sits in one small array.
struct Wheel {
  WheelCollider* w;
  bool hit = false;
  Vec3 r_h, u;      // hard point from the centre of mass; down the strut
  Vec3 n, f, s;     // ground normal; tyre forward and side axes in the ground plane
  float plane = 0;  // (hit point − centre of mass) · n
  float inv_u_n = -1, reach = 0;
  btRigidBody* ground = nullptr;  // a dynamic body under the wheel
  Vec3 ground_offset;             // centre of mass minus the ground body's
  Collider* ground_collider = nullptr;

  float radius = 0, travel = 0, rest = 0, spring = 0, damper = 0, weight = 0, lift = 0;
  float motor = 0, damping = 0, h_inertia = 0, brake_step = 0;
  WheelFrictionCurve fwd, side;
  float inv_xe_f = 0, inv_xe_s = 0, knee_f = 0, knee_s = 0;  // slips in units of the extremum slip
  bool ellipse = false;                                      // both peak grips positive
  float inv_peak_f = 0, inv_peak_s = 0;                      // 1 / extremum value
  float cap_free = 0, cap_held = 0, cap_side = 0;            // 1 / (h · inverse effective mass)

  // Carried over the sub-steps; the last contact is what the ground hit reports.
  float omega = 0, spin_angle = 0, extension = 0;
  bool grounded = false;
  Vec3 contact;  // from the centre of mass at the start of the step
  float load = 0, slip_x = 0, slip_y = 0;
};

// Copies the tuning in the form the sub-steps use.
void tune(Wheel& k, const WheelCollider& w, float sprung_mass, float g, float h) {
  k.radius = w.radius;
  k.travel = w.suspension_distance;
  k.rest = w.suspension_spring.target_position * w.suspension_distance;
  k.spring = w.suspension_spring.spring;
  k.damper = w.suspension_spring.damper;
  k.weight = sprung_mass * g;
  k.lift = w.force_app_point_distance;
  k.motor = w.motor_torque;
  k.damping = w.wheel_damping_rate;
  k.h_inertia = h / (0.5f * w.mass * w.radius * w.radius);
  k.brake_step = std::max(w.brake_torque, 0.0f) * k.h_inertia;
  k.fwd = w.forward_friction;
  k.side = w.sideways_friction;
  k.inv_xe_f = 1 / k.fwd.extremum_slip;
  k.inv_xe_s = 1 / k.side.extremum_slip;
  k.knee_f = k.fwd.asymptote_slip * k.inv_xe_f;
  k.knee_s = k.side.asymptote_slip * k.inv_xe_s;
  k.ellipse = k.fwd.stiffness * k.fwd.extremum_value > 0 && k.side.stiffness * k.side.extremum_value > 0;
  if (k.ellipse) {
    k.inv_peak_f = 1 / k.fwd.extremum_value;
    k.inv_peak_s = 1 / k.side.extremum_value;
  }
}

// Takes the ray's hit as ground unless it is a steep wall, and works out how much the friction may
// do in one sub-step: what stops the slip, from the body's (and a dynamic ground's) effective mass.
void touch(Wheel& k, const phys::RayQuery& q, Quat rot, float steer, float sprung_mass, const Chassis& c,
           float h) {
  const Vec3 n = q.best.normal;
  const Vec3 fw = rot * Quat::axis_angle(Vec3::up(), steer) * Vec3::forward();
  const Vec3 f = fw - n * dot(fw, n);
  const float u_n = dot(k.u, n);
  if (u_n >= -0.1f || f.sqr_length() <= 1e-6f) return;
  k.hit = true;
  k.n = n;
  k.f = f.normalized();
  k.s = cross(n, k.f);
  k.inv_u_n = 1 / u_n;
  k.contact = q.best.point - c.com;
  k.plane = dot(k.contact, n);
  k.ground_collider = q.best.collider;
  btRigidBody* gb = btRigidBody::upcast(const_cast<btCollisionObject*>(q.m_collisionObject));
  if (gb && gb->getInvMass() > 0) {
    k.ground = gb;
    k.ground_offset = c.com - phys::vk(gb->getCenterOfMassPosition());
  }
  if (!c.dynamic) return;
  const float ms = std::max(sprung_mass, 1e-3f * c.mass);
  const float share = c.mass / ms;
  const Vec3 af = cross(k.contact, k.f), as = cross(k.contact, k.s);
  float inv_x = 1 / ms + share * dot(af, c.inv_inertia * af);
  float inv_y = 1 / ms + share * dot(as, c.inv_inertia * as);
  if (k.ground) {
    const btVector3 ga = phys::bt(k.contact - k.ground_offset);
    const btVector3 gf = ga.cross(phys::bt(k.f)), gs = ga.cross(phys::bt(k.s));
    inv_x += float(k.ground->getInvMass() + gf.dot(k.ground->getInvInertiaTensorWorld() * gf));
    inv_y += float(k.ground->getInvMass() + gs.dot(k.ground->getInvInertiaTensorWorld() * gs));
  }
  const float inv_spin = 2 / k.w->mass;  // r² / (½ m r²)
  k.cap_free = 1 / (h * (inv_x + inv_spin));
  k.cap_held = 1 / (h * inv_x);
  k.cap_side = 1 / (h * inv_y);
}

// Casts the wheel's ray, once per fixed step: within the sub-steps the hard point moves against the
// plane of the hit.
Wheel prepare(WheelCollider& w, float sprung_mass, const Chassis& c, PhysicsWorld& world, float h) {
  sanitize(w);
  Wheel k{&w};
  const Transform& t = w.transform();
  const Quat rot = t.rotation();
  const Vec3 hp = t.transform_point(w.center);
  k.u = rot * Vec3{0, -1, 0};
  k.r_h = hp - c.com;
  k.reach = w.suspension_distance + w.radius;
  tune(k, w, sprung_mass, c.g, h);
  phys::RayQuery q(phys::bt(hp), phys::bt(hp + k.u * k.reach));
  q.mask = world.collision_mask(w.game_object().layer);
  q.hit_triggers = false;
  q.skip = c.rb;
  world.bullet().rayTest(q.from, q.to, q);
  if (q.hasHit()) touch(k, q, rot, w.steer_angle, sprung_mass, c, h);
  return k;
}

// Combined slip: both curves are read at the length of the slip vector, each slip measured in units
// of its extremum, and share the result by direction. Pure slips read their own curve as they are; a
// locked or spinning tyre loses its side grip, as a sliding tyre does. The pair then stays inside
// the ellipse of the two peak grips.
void tyre_forces(const Wheel& k, float slip_x, float slip_y, float vs, float load, float& fx, float& fy) {
  const float rx = std::fabs(slip_x) * k.inv_xe_f;
  const float ry = std::fabs(slip_y) * k.inv_xe_s;
  const float rho = std::sqrt(rx * rx + ry * ry);
  fx = fy = 0;
  if (!(rho > 0)) return;
  const float inv_rho = 1 / rho;
  float ax = k.fwd.shape(rho, k.knee_f) * rx * inv_rho;
  float ay = k.side.shape(rho, k.knee_s) * ry * inv_rho;
  if (k.ellipse) {
    const float qx = ax * k.inv_peak_f, qy = ay * k.inv_peak_s;
    const float q = qx * qx + qy * qy;
    if (q > 1) {
      const float scale = 1 / std::sqrt(q);
      ax *= scale;
      ay *= scale;
    }
  }
  fx = std::copysign(ax * k.fwd.stiffness, slip_x) * load;
  fy = -std::copysign(ay * k.side.stiffness, vs) * load;
}

// One sub-step of one wheel on the body's motion m: spins the wheel and returns the force on the
// body, adding its torque about the centre of mass.
Vec3 substep(Wheel& k, const Motion& m, float h, Vec3& torque) {
  constexpr float kEps = 1e-3f;
  const float drive = k.motor - k.damping * k.omega;
  const Vec3 r_h = k.r_h + cross(m.turned, k.r_h);
  const float d = k.hit ? (k.plane - dot(m.moved + r_h, k.n)) * k.inv_u_n : 0;
  if (!k.hit || d > k.reach) {
    k.omega = spin(k.omega, drive, k.h_inertia, k.brake_step);
    k.spin_angle += k.omega * h;
    k.grounded = false;
    return {};
  }
  const float e = std::clamp(d - k.radius, 0.0f, k.travel);
  const Vec3 arm = r_h + k.u * d;  // contact from the centre of mass
  const Vec3 v_ground =
      k.ground ? phys::vk(k.ground->getVelocityInLocalPoint(phys::bt(k.ground_offset + m.moved + arm)))
               : Vec3{};
  const float x_dot = dot(m.v + cross(m.w, r_h) - v_ground, k.n) * k.inv_u_n;
  const float load = std::max(0.0f, k.weight + k.spring * ((k.travel - e) - k.rest) + k.damper * x_dot);

  const Vec3 v_c = m.v + cross(m.w, arm) - v_ground;
  const float vf = dot(v_c, k.f), vs = dot(v_c, k.s);
  const float wr = k.omega * k.radius;
  const float slip_x = (wr - vf) / std::max(std::max(std::fabs(vf), std::fabs(wr)), kEps);
  const float slip_y = slip_angle(vs, std::max(std::fabs(vf), kEps));
  float fx, fy;
  tyre_forces(k, slip_x, slip_y, vs, load, fx, fy);
  // Never more than what stops the slip within this sub-step: no jitter at rest.
  const float free_omega = k.omega + drive * k.h_inertia;
  const bool held = k.brake_step > 0 && std::fabs(free_omega) <= k.brake_step;
  const float cap_x = std::fabs(wr - vf) * (held ? k.cap_held : k.cap_free);
  const float cap_y = std::fabs(vs) * k.cap_side;
  fx = std::clamp(fx, -cap_x, cap_x);
  fy = std::clamp(fy, -cap_y, cap_y);

  const Vec3 f_total = k.n * load + k.f * fx + k.s * fy;
  torque += cross(arm - k.u * k.lift, f_total);
  if (k.ground) k.ground->applyImpulse(phys::bt(f_total * -h), phys::bt(k.ground_offset + m.moved + arm));

  k.omega = spin(k.omega, drive - k.radius * fx, k.h_inertia, k.brake_step);
  k.spin_angle += k.omega * h;
  k.grounded = true;
  k.extension = e;
  k.contact = m.moved + arm;
  k.load = load;
  k.slip_x = slip_x;
  k.slip_y = slip_y;
  return f_total;
}

}  // namespace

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

  static thread_local std::vector<Wheel> work;
  work.clear();
  for (WheelCollider* w : wheels) {
    Wheel& k = work.emplace_back(prepare(*w, w->sprung_mass_, c, world, h));
    k.omega = w->omega_;
    k.spin_angle = w->spin_angle_;
    k.extension = w->extension_;
  }

  if (c.dynamic) {
    Vec3 impulse, angular;
    for (int step = 0; step < steps; ++step) {
      Vec3 force, torque;
      for (Wheel& k : work) force += substep(k, m, h, torque);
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
    for (Wheel& k : work) {
      k.grounded = k.hit;
      k.extension = std::clamp((k.plane - dot(k.r_h, k.n)) * k.inv_u_n - k.radius, 0.0f, k.travel);
    }
  }

  for (const Wheel& k : work) {
    WheelCollider& w = *k.w;
    w.omega_ = k.omega;
    w.spin_angle_ = k.spin_angle;
    w.grounded_ = k.grounded;
    if (!k.grounded) continue;
    w.extension_ = k.extension;
    w.hit_ = WheelHit{c.com + k.contact, k.n, k.f, k.s, k.load, k.slip_x, k.slip_y, k.ground_collider};
  }
}

}  // namespace vk
