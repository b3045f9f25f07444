#include "vehicle/RovakCamManager.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Prefs.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"
#include "vehicle/CameraMarkers.h"
#include "vehicle/RovakCarCamera.h"
#include "vehicle/RovakCarControllerV2.h"
#include "vehicle/RovakMainFixedCam.h"
#include "vehicle/look.h"
#include "velkor/ids.h"

VK_REGISTER(RovakCamManager);

namespace {
constexpr int kViews = 5;
enum View { Chase, Orbit, Bonnet, Cabin, Fixed };
}  // namespace

void RovakCamManager::fields(vk::FieldVisitor& v) {
  v("RPM", RPM);
  v("FLARE1", FLARE1);
  v("FLARE2", FLARE2);
  v("FLARE3", FLARE3);
  v("FLARE4", FLARE4);
  v("KABINA", KABINA);
  v("CAR", CAR);
  v("useOrbitCamera", useOrbitCamera);
  v("useFixedCamera", useFixedCamera);
  v("dist", dist);
  v("height", height);
  v("cameraChangeCount", cameraChangeCount);
  v("target", target);
  v("CRASH_STEKLO", CRASH_STEKLO);
  v("CAM", CAM);
  v("LIGHT", LIGHT);
  v("weatherSound", weatherSound);
  v("fixedCamera", fixedCamera);
  v("carCamera", carCamera);
}

void RovakCamManager::show(const vk::Ref<vk::GameObject>& o, bool on) {
  if (o) o->set_active(on);
}
bool RovakCamManager::shown(const vk::Ref<vk::GameObject>& o) { return o && o->active_self(); }

vk::Camera* RovakCamManager::camera() const { return vk::Camera::main(); }

void RovakCamManager::free_look(bool on) {
  if (vk::Camera* c = camera())
    if (auto* l = c->get_component<look>()) l->set_enabled(on);
}

void RovakCamManager::on_start() {
  DEFORM = DEFORM2 = DEFORM3 = 0;
  free_look(true);
  CAM = prefs::get_int("CAM");
  if (engine().scene_index() == scenes::kParking)
    CAM = 1;
  else if (CAM == 0)
    free_look(false);
  show(KABINA, false);
  show(FLARE1, true);
  show(FLARE2, true);
  cameraChangeCount = 0;
  if (!carCamera) carCamera = get_component<RovakCarCamera>();
  if (!carCamera) carCamera = engine().find_component<RovakCarCamera>();
  if (carCamera) target = carCamera->playerCar;
  for (int i = 0; i < 3; ++i) ChangeCamera();
  if (vk::Camera* c = camera()) c->near_clip = 1.5f;
  if (engine().scene_index() == scenes::kWorld) weather_sound(false);
}

void RovakCamManager::weather_sound(bool cabin) {
  if (engine().scene_index() != scenes::kWorld || !weatherSound) return;
  float outside = 0.1f, inside = 0;
  switch (MENU_MANAGER_state::WEATHER) {
    case 2:
      outside = 0.8f, inside = 0.3f;
      break;
    case 3:
      outside = 0.5f, inside = 0.1f;
      break;
    case 4:
      outside = 0.3f, inside = 0.1f;
      break;
    default:
      break;
  }
  weatherSound->volume = cabin ? inside : outside;
}

void RovakCamManager::attach_to(vk::GameObject* marker) {
  vk::Camera* c = camera();
  if (!c || !marker) return;
  vk::GameObject& cam = c->game_object();
  cam.set_parent(marker, false);
  cam.transform().set_local_position({});
  cam.transform().set_local_rotation(vk::Quat::identity());
  // The chase camera varies the field of view with speed, so a mounted view needs its own fixed
  // value.
  c->fov = 60;
}

void RovakCamManager::detach() {
  if (vk::Camera* c = camera()) c->game_object().set_parent(nullptr, true);
}

void RovakCamManager::ChangeCamera() {
  // The car is read again on each change, so the view follows if the chase camera has been given
  // another one.
  if (carCamera) target = carCamera->playerCar;
  if (!target) return;
  cameraChangeCount = (cameraChangeCount + 1) % kViews;
  if (auto* config = target->get_component<RovakCarCameraConfig>()) {
    dist = config->distance, height = config->height;
    // The orbit view uses the manager's own dist and height, so the car's values go to both
    // places.
    if (carCamera) carCamera->distance = dist, carCamera->height = height;
  }
  if (useOrbitCamera) {
    free_look(false);
    show(FLARE1, true), show(FLARE2, true), show(KABINA, false), show(CAR, true);
  }
  // Old markers are dropped first: a car without one must not leave the camera mounted on the
  // marker of an earlier target.
  cockpitCamera = nullptr;
  wheelCamera = nullptr;
  if (auto* m = target->get_component_in_children<RovakCockpitCamera>()) cockpitCamera = &m->game_object();
  if (auto* m = target->get_component_in_children<RovakWheelCamera>()) wheelCamera = &m->game_object();
  apply_view(0);
}

void RovakCamManager::apply_view(int depth) {
  // A view whose marker or option is missing passes on to the next one.
  auto next = [&] {
    // Chase has no condition to fail, so passing on ends there at the latest: from orbit, at most
    // four passes lead through 2, 3 and 4 to 0. The depth check bounds the recursion as well.
    if (depth >= kViews) return;
    cameraChangeCount = (cameraChangeCount + 1) % kViews;
    apply_view(depth + 1);
  };
  auto chase = [&](bool on) {
    if (carCamera) carCamera->set_enabled(on);
  };
  auto body = [&](bool on) {
    // Only the mesh renderers are switched; the active state of CAR and its children is left
    // alone.
    if (CAR)
      for (auto* r : CAR->get_components_in_children<vk::MeshRenderer>(true)) r->set_enabled(on);
  };
  // Tracking stops before any view is chosen, so leaving the trackside view needs no code of its
  // own; only that case turns it on again.
  if (fixedCamera) fixedCamera->canTrackNow = false;
  switch (cameraChangeCount) {
    case Chase:
      if (CAM == 1) show(RPM, true), free_look(true);
      weather_sound(false);
      show(FLARE1, true), show(FLARE2, true), show(KABINA, false), body(true);
      chase(true);
      detach();
      break;
    case Orbit:
      if (!useOrbitCamera) return next();
      orbit_yaw_ = target->transform().euler_angles().y;  // starts from behind the car
      if (CAM == 1) show(RPM, true), free_look(true);
      show(FLARE1, true), show(FLARE2, true);
      weather_sound(false);
      body(true), show(KABINA, false), chase(false);
      detach();
      break;
    case Bonnet:
      if (!cockpitCamera) return next();
      show(RPM, true), show(FLARE1, true), show(FLARE2, true), free_look(false);
      weather_sound(false);
      body(true), show(KABINA, false), chase(false);
      attach_to(cockpitCamera.get());
      break;
    case Cabin:
      if (!wheelCamera) return next();
      show(RPM, false), free_look(false), show(FLARE1, false), show(FLARE2, false);
      weather_sound(true);
      body(false), show(KABINA, true), chase(false);
      attach_to(wheelCamera.get());
      break;
    case Fixed:
      if (!useFixedCamera || !fixedCamera) return next();
      show(RPM, true);
      weather_sound(false);
      free_look(false), show(FLARE1, true), show(FLARE2, true);
      body(true), show(KABINA, false), chase(false);
      detach();
      if (vk::Camera* c = camera()) fixedCamera->mainCamera = &c->game_object();
      fixedCamera->player = target;
      // Tracking starts last, once the camera and the car it works on are set.
      fixedCamera->canTrackNow = true;
      break;
  }
  // A skipped view returns before this point, so the near plane is set once, for the view finally
  // chosen. Cabin, bonnet and the other views without the chase camera use 0.15, so that nearby
  // parts are not cut away.
  const bool close = shown(KABINA) || (carCamera && !carCamera->enabled());
  if (vk::Camera* c = camera()) c->near_clip = close ? 0.15f : 1.5f;
}

void RovakCamManager::REPAIR() {
  // DEFORM2 has to be cleared as well, or on_late_update would hide the rear flares again as soon
  // as they were shown.
  DEFORM = DEFORM2 = DEFORM3 = 0;
  if (LIGHT) LIGHT->interactable = true;
}

void RovakCamManager::on_late_update() {
  if (GAME_MANAGER_state::FOTO_modes == 0) {
    if (CAM == 0) free_look(false);
  } else {
    if (cameraChangeCount == Bonnet) ChangeCamera();
    free_look(true);
    if (shown(KABINA)) ChangeCamera();
    show(KABINA, false);
    show(FLARE1, true), show(FLARE2, true);
    cameraChangeCount = 0;
  }
  if (DEFORM == 1 && RovakCarControllerV2::my_speed > 110 && look::GAS > 0.85f && shown(FLARE1)) {
    show(FLARE1, false), show(FLARE2, false);
    DEFORM = 0;
    DEFORM3 = 1;
    if (LIGHT) LIGHT->interactable = false;
    if (!CRASH_STEKLO.empty()) {
      vk::Camera* c = camera();
      vk::AudioSource::play_clip_at_point(CRASH_STEKLO.name, c ? c->transform().position() : vk::Vec3{}, 1);
    }
  }
  if (DEFORM2 == 1 && shown(FLARE3)) show(FLARE3, false), show(FLARE4, false);
  DEFORM = 0;
  if (cameraChangeCount == Orbit) orbit();
}

void RovakCamManager::orbit() {
  // Circles the car slowly at the chase distance and height; free look turns the camera on top.
  static constexpr float kDegreesPerSecond = 15;
  vk::Camera* c = camera();
  if (!c || !target) return;
  // At 15 degrees per second a full circle takes 24 s; fmod keeps the bearing from growing and
  // losing precision.
  orbit_yaw_ = std::fmod(orbit_yaw_ + kDegreesPerSecond * vk::Time::delta(), 360.0f);
  const vk::Vec3 car = target->transform().position();
  const vk::Vec3 offset = vk::Quat::euler(0, orbit_yaw_, 0) * vk::Vec3{0, 0, -dist};
  c->transform().set_position(car + offset + vk::Vec3{0, height, 0});
  // Aiming comes after the move because the direction depends on the new position.
  c->transform().look_at(car);
}
