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

// Refuses bad tuning once, by putting the field back to a sound value.
void sanitize(WheelCollider& w) {
  auto fix = [&](float& value, bool ok, float fallback, const char* name) {
    if (ok) return;
    log::warn(phys::describe(w) + ": " + name + " " + std::to_string(value) + " is not usable; using " +
              std::to_string(fallback));
    value = fallback;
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

// Per wheel and fixed step: what stays constant over the sub-steps.
struct Work {
  WheelCollider* w;
  bool hit = false;
  btVector3 r_h;    // hard point from the centre of mass
  btVector3 u;      // down the strut
  btVector3 p_hit;  // on the ground plane
  btVector3 n, f, s;
  float u_n = -1;              // u · n
  float reach = 0;             // S + r
  float inv_x = 0, inv_y = 0;  // inverse effective masses of the body side along f and s
  float inv_spin = 0;          // r² / I_wheel
  // Per sub-step constants.
  float inertia = 1, h_inertia = 0, brake_step = 0, inv_u_n = -1;
  float cap_free = 0, cap_held = 0, cap_side = 0;  // 1 / (h · inverse effective mass)
  btRigidBody* ground = nullptr;
  Collider* ground_collider = nullptr;
};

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

}  // namespace

void WheelCollider::step_vehicle(Rigidbody& body, PhysicsWorld& world, float dt) {
  btRigidBody* rb = body.body_.get();
  auto& wheels = body.wheels_;
  if (!rb) {
    for (WheelCollider* w : wheels) w->grounded_ = false;
    return;
  }
  const bool dynamic = !body.is_kinematic && rb->getInvMass() > 0;
  const btVector3 com = rb->getCenterOfMassPosition();
  const btMatrix3x3& inv_inertia = rb->getInvInertiaTensorWorld();
  const float inv_mass = float(rb->getInvMass());
  const float mass = inv_mass > 0 ? 1 / inv_mass : body.used_mass_;
  const float g = world.gravity().length();

  btVector3 v = rb->getLinearVelocity(), omega_b = rb->getAngularVelocity();
  const btVector3 accel = rb->getGravity() + rb->getTotalForce() * inv_mass;
  const btVector3 alpha = inv_inertia * rb->getTotalTorque();
  const WheelCollider& lead = *wheels.front();
  btVector3 body_forward = rb->getWorldTransform().getBasis().getColumn(2);
  bool fast = std::fabs(float(v.dot(body_forward))) >= lead.substep_speed_threshold;
  const int steps = std::clamp(fast ? lead.substeps_above : lead.substeps_below, 1, 100);
  const float h = dt / float(steps);
  constexpr float kEps = 1e-3f;

  static thread_local std::vector<Work> work;
  work.clear();
  for (WheelCollider* w : wheels) {
    sanitize(*w);
    Work k{w};
    const Transform& t = w->transform();
    Quat rot = t.rotation();
    btVector3 hp = bt(t.transform_point(w->center));
    k.u = bt(rot * Vec3{0, -1, 0});
    k.r_h = hp - com;
    k.reach = w->suspension_distance + w->radius;
    phys::RayQuery q(hp, hp + k.u * k.reach);
    q.mask = world.collision_mask(w->game_object().layer);
    q.hit_triggers = false;
    q.skip = rb;
    world.bullet().rayTest(q.from, q.to, q);
    k.inv_spin = 2 / w->mass;  // r² / (½ m r²)
    if (q.hasHit()) {
      btVector3 n = bt(q.best.normal);
      btVector3 fw = bt(rot * Quat::axis_angle(Vec3::up(), w->steer_angle) * Vec3::forward());
      btVector3 f = fw - n * fw.dot(n);
      k.u_n = float(k.u.dot(n));
      if (k.u_n < -0.1f && f.length2() > 1e-6f) {  // steep walls are not ground
        k.hit = true;
        k.n = n;
        k.f = f.normalized();
        k.s = n.cross(k.f);
        k.p_hit = bt(q.best.point);
        k.ground_collider = q.best.collider;
        btRigidBody* gb = btRigidBody::upcast(const_cast<btCollisionObject*>(q.m_collisionObject));
        if (gb && gb->getInvMass() > 0) k.ground = gb;
        if (dynamic) {
          float ms = std::max(w->sprung_mass_, 1e-3f * mass);
          float share = mass / ms;
          btVector3 arm = k.p_hit - com;
          btVector3 af = arm.cross(k.f), as = arm.cross(k.s);
          k.inv_x = 1 / ms + share * float(af.dot(inv_inertia * af));
          k.inv_y = 1 / ms + share * float(as.dot(inv_inertia * as));
          if (k.ground) {
            btVector3 ga = k.p_hit - k.ground->getCenterOfMassPosition();
            btVector3 gf = ga.cross(k.f), gs = ga.cross(k.s);
            k.inv_x += float(k.ground->getInvMass() + gf.dot(k.ground->getInvInertiaTensorWorld() * gf));
            k.inv_y += float(k.ground->getInvMass() + gs.dot(k.ground->getInvInertiaTensorWorld() * gs));
          }
        }
      }
    }
    k.inertia = 0.5f * w->mass * w->radius * w->radius;
    k.h_inertia = h / k.inertia;
    k.brake_step = std::max(w->brake_torque, 0.0f) * k.h_inertia;
    k.inv_u_n = 1 / k.u_n;
    if (k.hit && dynamic) {
      k.cap_free = 1 / (h * (k.inv_x + k.inv_spin));
      k.cap_held = 1 / (h * k.inv_x);
      k.cap_side = 1 / (h * k.inv_y);
    }
    work.push_back(k);
  }

  if (!dynamic) {  // a kinematic car only senses the ground
    for (Work& k : work) {
      WheelCollider& w = *k.w;
      w.grounded_ = k.hit;
      if (!k.hit) continue;
      float d = float((k.p_hit - (com + k.r_h)).dot(k.n)) / k.u_n;
      w.extension_ = std::clamp(d - w.radius, 0.0f, w.suspension_distance);
      w.hit_ = WheelHit{phys::vk(k.p_hit), phys::vk(k.n), phys::vk(k.f), phys::vk(k.s), 0, 0, 0,
                        k.ground_collider};
    }
    return;
  }

  btVector3 moved(0, 0, 0), turned(0, 0, 0), impulse(0, 0, 0), angular(0, 0, 0);
  for (Work& k : work) k.w->grounded_ = false;
  for (int step = 0; step < steps; ++step) {
    btVector3 force(0, 0, 0), torque(0, 0, 0);
    const btVector3 centre = com + moved;
    for (Work& k : work) {
      WheelCollider& w = *k.w;
      const float r = w.radius;
      const float brake_step = k.brake_step;
      const float drive = w.motor_torque - w.wheel_damping_rate * w.omega_;
      btVector3 r_h = k.r_h + turned.cross(k.r_h);
      float d = k.hit ? float((k.p_hit - (centre + r_h)).dot(k.n)) * k.inv_u_n : 0;
      if (!k.hit || d > k.reach) {
        w.omega_ = spin(w.omega_, drive, k.h_inertia, brake_step);
        w.spin_angle_ += w.omega_ * h;
        w.grounded_ = false;
        continue;
      }
      const float S = w.suspension_distance;
      const float e = std::clamp(d - r, 0.0f, S);
      const btVector3 contact = centre + r_h + k.u * d;
      const btVector3 arm = contact - centre;
      const btVector3 v_ground =
          k.ground ? k.ground->getVelocityInLocalPoint(contact - k.ground->getCenterOfMassPosition())
                   : btVector3(0, 0, 0);
      const float x_dot = float((v + omega_b.cross(r_h) - v_ground).dot(k.n)) * k.inv_u_n;
      const SuspensionSpring& sp = w.suspension_spring;
      const float load = std::max(
          0.0f, w.sprung_mass_ * g + sp.spring * ((S - e) - sp.target_position * S) + sp.damper * x_dot);

      const btVector3 v_c = v + omega_b.cross(arm) - v_ground;
      const float vf = float(v_c.dot(k.f)), vs = float(v_c.dot(k.s));
      const float wr = w.omega_ * r;
      const float slip_x = (wr - vf) / std::max(std::max(std::fabs(vf), std::fabs(wr)), kEps);
      const float slip_y = slip_angle(vs, std::max(std::fabs(vf), kEps));
      // Combined slip: both curves are read at the length of the slip vector, each slip measured in
      // units of its extremum, and share the result by direction. Pure slips read their own curve
      // as they are; a locked or spinning tyre loses its side grip, as a sliding tyre does.
      const float rx = std::fabs(slip_x) / w.forward_friction.extremum_slip;
      const float ry = std::fabs(slip_y) / w.sideways_friction.extremum_slip;
      const float rho = std::sqrt(rx * rx + ry * ry);
      float fx = 0, fy = 0;
      if (rho > 0) {
        fx = std::copysign(w.forward_friction.evaluate(rho * w.forward_friction.extremum_slip) * rx / rho,
                           slip_x) *
             load;
        fy = vs == 0
                 ? 0
                 : -std::copysign(
                       w.sideways_friction.evaluate(rho * w.sideways_friction.extremum_slip) * ry / rho, vs) *
                       load;
      }
      // Ellipse of the two peak grips.
      const float peak_x = w.forward_friction.stiffness * w.forward_friction.extremum_value * load;
      const float peak_y = w.sideways_friction.stiffness * w.sideways_friction.extremum_value * load;
      if (peak_x > 0 && peak_y > 0) {
        float q = (fx / peak_x) * (fx / peak_x) + (fy / peak_y) * (fy / peak_y);
        if (q > 1) {
          float scale = 1 / std::sqrt(q);
          fx *= scale;
          fy *= scale;
        }
      }
      // Never more than what stops the slip within this sub-step: no jitter at rest.
      const float free_omega = w.omega_ + drive * k.h_inertia;
      const bool held = brake_step > 0 && std::fabs(free_omega) <= brake_step;
      const float cap_x = std::fabs(wr - vf) * (held ? k.cap_held : k.cap_free);
      const float cap_y = std::fabs(vs) * k.cap_side;
      fx = std::clamp(fx, -cap_x, cap_x);
      fy = std::clamp(fy, -cap_y, cap_y);

      const btVector3 f_total = k.n * load + k.f * fx + k.s * fy;
      const btVector3 at = contact - k.u * w.force_app_point_distance;
      force += f_total;
      torque += (at - centre).cross(f_total);
      if (k.ground) k.ground->applyImpulse(-f_total * h, contact - k.ground->getCenterOfMassPosition());

      w.omega_ = spin(w.omega_, drive - r * fx, k.h_inertia, brake_step);
      w.spin_angle_ += w.omega_ * h;
      w.grounded_ = true;
      w.extension_ = e;
      w.hit_ = WheelHit{phys::vk(contact), phys::vk(k.n), phys::vk(k.f), phys::vk(k.s), load, slip_x, slip_y,
                        k.ground_collider};
    }
    v += (force * inv_mass + accel) * h;
    omega_b += (inv_inertia * torque + alpha) * h;
    moved += v * h;
    turned += omega_b * h;
    impulse += force * h;
    angular += torque * h;
  }
  rb->applyCentralImpulse(impulse);
  rb->applyTorqueImpulse(angular);
}

}  // namespace vk
