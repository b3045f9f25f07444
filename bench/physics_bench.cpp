// Physics step cost per car: our wheel colliders on the physics service against Bullet's own
// btRaycastVehicle on the same height field, chassis and wheel layout, in the same program.
//   build/bench/physics_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeightField.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr float kStep = 0.02f;
// These are half distances: wheels sit at x = ±0.8 and z = ±1.3, which makes the car 1.6 m wide
// and 2.6 m long between wheel centres. Both benchmarks use them, to keep the layouts equal.
constexpr float kTrack = 0.8f, kAxle = 1.3f;

// 257 x 257 samples over 512 m of gentle hills.
std::shared_ptr<vk::HeightField> hills() {
  std::vector<float> h;
  // Samples go in row by row with i running fastest, the order in which Bullet also reads the same
  // array.
  for (int j = 0; j < 257; ++j)
    for (int i = 0; i < 257; ++i) h.push_back(1.5f * std::sin(i * 0.07f) + 1.2f * std::cos(j * 0.05f));
  // 257 samples enclose 256 cells, so 512 m gives a spacing of 2 m.
  return std::make_shared<vk::HeightField>(257, 257, vk::Vec2{512, 512}, std::move(h));
}

// Cars on a 5 x 4 grid, 40 m apart, each driving a circle.
vk::Vec3 spot(int i, const vk::HeightField& f) {
  // Car 7 has column 2 and row 1, so it starts at x = 0, z = -20.
  float x = -80 + 40 * float(i % 5), z = -60 + 40 * float(i / 5);
  // The field is sampled from its corner while the cars are placed around its centre, hence the
  // shift by 256. The car starts 1.2 m above the ground.
  return {x, f.sample(x + 256, z + 256) + 1.2f, z};
}

void BM_WheelColliderCars(benchmark::State& state) {
  const int cars = int(state.range(0));
  vk::Engine engine;
  auto field = hills();
  vk::GameObject* land = engine.create_object("Land");
  land->transform().set_position({-256, 0, -256});
  land->add_component<vk::TerrainCollider>()->set_height_field(field);
  for (int i = 0; i < cars; ++i) {
    vk::GameObject* car = engine.create_object("Car");
    car->transform().set_position(spot(i, *field));
    car->add_component<vk::Rigidbody>()->mass = 1200;
    auto* box = car->add_component<vk::BoxCollider>();
    box->size = {1.8f, 0.5f, 4.2f};
    box->center = {0, 0.1f, 0};
    for (int k = 0; k < 4; ++k) {
      vk::GameObject* w = engine.create_object("Wheel", car);
      // Odd k takes the positive x side, and k = 0 and 1 are the front pair. The front wheels
      // steer and the rear ones drive.
      w->transform().set_local_position({k % 2 ? kTrack : -kTrack, 0, k < 2 ? kAxle : -kAxle});
      auto* wheel = w->add_component<vk::WheelCollider>();
      if (k < 2)
        wheel->steer_angle = 10;
      else
        wheel->motor_torque = 300;
    }
  }
  auto& world = engine.service<vk::PhysicsWorld>();
  // 200 steps of 0.02 s are 4 s of simulated driving, left out of the timing.
  for (int i = 0; i < 200; ++i) world.fixed_step(kStep), world.after_fixed_step();  // up to speed
  for (auto _ : state) {
    world.fixed_step(kStep);
    world.after_fixed_step();
  }
  // The inverted rate gives time / (iterations * cars * 1e-6), which is microseconds per car and
  // step. With 20 cars and 100 µs per step it shows 5.
  state.counters["us_per_car_step"] = benchmark::Counter(
      double(cars) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BulletRaycastVehicleCars(benchmark::State& state) {
  const int cars = int(state.range(0));
  auto field = hills();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // The shape keeps a pointer to the heights and does not copy them, so field must outlive the
  // terrain.
  btHeightfieldTerrainShape terrain(257, 257, field->heights().data(), 1, field->min_height(),
                                    field->max_height(), 1, PHY_FLOAT, true);
  // The shape assumes one unit between samples; scaling x and z by 2 gives the 2 m spacing of the
  // other benchmark.
  terrain.setLocalScaling(btVector3(2, 1, 2));
  btCollisionObject land;
  land.setCollisionShape(&terrain);
  // Bullet centres a height field on the middle of its height range. Raising the object by that
  // middle puts the surface back at its real heights.
  land.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                     btVector3(0, 0.5f * (field->min_height() + field->max_height()), 0)));
  world.addCollisionObject(&land);
  // Bullet takes half extents: these are half of 1.8 x 0.5 x 4.2.
  btBoxShape chassis_box(btVector3(0.9f, 0.25f, 2.1f));
  btCompoundShape chassis;
  chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.1f, 0)), &chassis_box);
  btVector3 inertia;
  chassis_box.calculateLocalInertia(1200, inertia);
  btDefaultVehicleRaycaster caster(&world);
  btRaycastVehicle::btVehicleTuning tuning;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  for (int i = 0; i < cars; ++i) {
    vk::Vec3 p = spot(i, *field);
    btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, &chassis, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    // A sleeping car would cost almost nothing and falsify the figure, so bodies are kept active.
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), &caster);
    // The axis indices are right = x, up = y, forward = z.
    v->setCoordinateSystem(0, 1, 2);
    for (int k = 0; k < 4; ++k) {
      btVector3 at(k % 2 ? kTrack : -kTrack, 0, k < 2 ? kAxle : -kAxle);
      btWheelInfo& w = v->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.5f, tuning, k < 2);
      w.m_suspensionStiffness = 20;
      w.m_wheelsDampingRelaxation = 2.3f;
      w.m_wheelsDampingCompression = 4.4f;
      w.m_frictionSlip = 1.0f;
    }
    // The angle is in radians: 0.17 is about 9.7 degrees, close to the 10 degrees of the other
    // benchmark.
    v->setSteeringValue(0.17f, 0);
    v->setSteeringValue(0.17f, 1);
    // At the wheel radius of 0.5 m, a force of 600 N matches a torque of 300 N·m.
    v->applyEngineForce(600, 2);
    v->applyEngineForce(600, 3);
    world.addVehicle(v.get());
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(v));
  }
  // With zero substeps allowed, Bullet makes exactly one step of the given length per call,
  // without interpolation.
  for (int i = 0; i < 200; ++i) world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
  state.counters["us_per_car_step"] = benchmark::Counter(
      double(cars) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The world holds plain pointers and is destroyed after both vectors, so vehicles and bodies are
  // taken out while they still exist.
  for (auto& v : vehicles) world.removeVehicle(v.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&land);
}

}  // namespace

BENCHMARK(BM_WheelColliderCars)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicleCars)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
