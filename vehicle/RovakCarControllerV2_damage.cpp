// Crashes, wear, dents and repair.
#include "vehicle/RovakCarControllerV2.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "state/DRIFT_SCORES_state.h"
#include "state/DRIVER_XP_state.h"
#include "state/GAME_MANAGER_state.h"
#include "state/LOCATION_MANAGER_state.h"
#include "vehicle/RovakCamManager.h"
#include "vehicle/RovakCarControllerV2_parts.h"

using namespace car_parts;

void RovakCarControllerV2::REPAIR() {
  SET_UPGRADE();
  for (size_t i = 0; i < deformableMeshes.size() && i < undamaged_.size(); ++i) {
    auto& m = deformableMeshes[i];
    if (!m || undamaged_[i].empty()) continue;
    vk::Mesh& mesh = m->editable_mesh();
    mesh.vertices = undamaged_[i];
    mesh.recalculate_normals();
    m->mesh_edited();
  }
  repaired = true;
  repairNow = false;
}

void RovakCarControllerV2::repair_step() {
  if (!repairNow || dent_sleep_) return;
  const float k = std::min(1.0f, 2 * vk::Time::delta());
  bool damaged = false;
  for (size_t i = 0; i < deformableMeshes.size() && i < undamaged_.size(); ++i) {
    auto& m = deformableMeshes[i];
    if (!m || undamaged_[i].empty()) continue;
    vk::Mesh& mesh = m->editable_mesh();
    for (size_t j = 0; j < mesh.vertices.size() && j < undamaged_[i].size(); ++j) {
      mesh.vertices[j] += (undamaged_[i][j] - mesh.vertices[j]) * k;
      if (distance(mesh.vertices[j], undamaged_[i][j]) >= minimumVertDistanceForDamagedMesh) damaged = true;
    }
    mesh.recalculate_normals();
    m->mesh_edited();
  }
  repaired = !damaged;
}

void RovakCarControllerV2::on_collision(const vk::Collision& c) {
  if (is_player() && scene() == scenes::kWorld && speed > 15) {
    const bool snow = LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap;
    if (snow) DRIFT_SCORES_state::CRASH = 1;
    if (c.game_object && c.game_object->layer == kFoliageLayer) {
      const vk::PrefabRef& fx = snow ? GAME_MANAGER_state::SNOW_FX_ : GAME_MANAGER_state::SUMMER_FX_;
      if (!fx.empty())
        engine().instantiate(fx.name, c.game_object->transform().position() + Vec3{0, snow ? 6.5f : 6.0f, 0},
                             transform().rotation());
    }
  }
  const Vec3 rel = c.relative_velocity;
  if (rel.length() < minimumCollisionForce) return;
  const bool own_parent = c.game_object && c.game_object == game_object().parent();
  if (!crashClips.empty() && !own_parent && is_player()) {
    const auto& clip = crashClips[size_t(vk::Random::range(0, int(crashClips.size())))];
    play_at_camera(clip, transform().position(), maxCrashSoundVolume - 0.1f);
    if (LOCATION_MANAGER_state::CURRENT_MAP == 0 || LOCATION_MANAGER_state::CURRENT_MAP == kSnowMap)
      crash_wear();
  }
  if (!useDamage) return;
  if (is_player()) RovakCamManager::DEFORM = 1;
  if (contactSparkle && !c.contacts.empty()) {
    contactSparkle->transform().set_position(c.contacts.front().point);
    contactSparkle->play();
  }
  if (c.contacts.empty()) return;
  const Vec3 n = c.contacts.front().normal;
  const Vec3 scaled = rel * (1 - std::fabs(dot(transform().up(), n)));
  if (std::fabs(dot(scaled, n)) >= minimumCollisionForce) dent(c, scaled);
}

void RovakCarControllerV2::crash_wear() {
  CARCAS = DRIVER_XP_state::CARCAS_UPGRADE == 0 ? 1.0f : float(DRIVER_XP_state::CARCAS_UPGRADE);
  // Collisions arrive after the step that stopped the car: the wear is that of the speed it hit at.
  const float hit_speed = std::max(speed, speed_before_step_);
  GAME_MANAGER_state::CAR_LEVEL_ -= hit_speed / (5000 * CARCAS);
  if (scene() == scenes::kWorld && maxspeed > 75) maxspeed -= 1.5f / CARCAS;
}

void RovakCarControllerV2::dent(const vk::Collision& c, Vec3 hit_velocity) {
  // The dent tuning is in centimetres (75 cm radius, a 0.85 cm jitter); the meshes are in metres.
  const float radius = damageRadius * 0.01f;
  const float jitter = randomizeVertices * 0.01f / 500;
  localVector = transform().inverse_transform_direction(hit_velocity) * (damageMultiplier / 50);
  const Vec3 dir = hit_velocity.normalized();
  dent_sleep_ = false;
  repaired = false;
  for (size_t i = 0; i < deformableMeshes.size() && i < undamaged_.size(); ++i) {
    auto& m = deformableMeshes[i];
    if (!m) continue;
    vk::Transform& mt = m->transform();
    vk::Mesh& mesh = m->editable_mesh();
    const Vec3 s = mt.lossy_scale();
    auto to_mesh = [&](Vec3 car_vec) {  // a car-frame offset in the mesh's scaled frame
      const Vec3 local = mt.inverse_transform_direction(transform().transform_direction(car_vec));
      return Vec3{s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
    };
    for (const vk::ContactPoint& cp : c.contacts) {
      const Vec3 contact = transform().inverse_transform_point(cp.point);
      const float k = std::fabs(dot(cp.normal, dir));
      for (size_t j = 0; j < mesh.vertices.size(); ++j) {
        Vec3& vert = mesh.vertices[j];
        const Vec3 at = transform().inverse_transform_point(mt.transform_point(vert));
        const float d = distance(at, contact);
        if (d >= radius) continue;
        const Vec3 noise =
            Vec3{std::sin(1000 * vert.y), std::sin(1000 * vert.z), std::sin(100 * vert.x)}.normalized();
        Vec3 moved = at + localVector * ((radius - d) / radius * k) + noise * jitter;
        const Vec3 rest = transform().inverse_transform_point(mt.transform_point(undamaged_[i][j]));
        if (maximumDamage > 0 && distance(moved, rest) > maximumDamage)
          moved = rest + (moved - rest).normalized() * maximumDamage;
        vert += to_mesh(moved - at);
      }
    }
    mesh.recalculate_normals();
    m->mesh_edited();
  }
}
