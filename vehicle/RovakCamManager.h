#pragma once
// The main camera's manager in driving scenes: cycles the views of the player car (chase, orbit,
// bonnet, cabin, trackside), shows the body, cabin and flares to suit the view, sets the weather
// sound and breaks the car's lights after hard crashes.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class RovakCarCamera;
class RovakMainFixedCam;
namespace vk {
class Camera;
}

class RovakCamManager : public vk::Component {
  VK_COMPONENT(RovakCamManager)
  // Light damage: DEFORM 1 for one frame after a damaging hit (set by the car controller),
  // DEFORM2 1 rear lights broken, DEFORM3 1 headlights broken.
  static inline int DEFORM = 0;
  static inline int DEFORM2 = 0;
  static inline int DEFORM3 = 0;

  vk::Ref<vk::GameObject> RPM, FLARE1, FLARE2, FLARE3, FLARE4, KABINA, CAR;
  bool useOrbitCamera = false;
  bool useFixedCamera = false;
  float dist = 10;
  float height = 5;
  int cameraChangeCount = 0;
  vk::Ref<vk::GameObject> target;
  vk::ClipRef CRASH_STEKLO;
  int CAM = 0;
  vk::Ref<vk::Button> LIGHT;
  vk::Ref<vk::AudioSource> weatherSound;
  vk::Ref<RovakMainFixedCam> fixedCamera;
  // Found at start.
  vk::Ref<RovakCarCamera> carCamera;
  vk::Ref<vk::GameObject> cockpitCamera, wheelCamera;

  static void statics(vk::FieldVisitor& v) {
    v("DEFORM", DEFORM);
    v("DEFORM2", DEFORM2);
    v("DEFORM3", DEFORM3);
  }
  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<RovakCamManager>& h) {
    h("ChangeCamera", &RovakCamManager::ChangeCamera);
    h("REPAIR", &RovakCamManager::REPAIR);
  }

  void on_start() override;
  void on_late_update() override;

  void ChangeCamera();
  void REPAIR();

 private:
  void apply_view(int depth);
  void orbit();
  void weather_sound(bool cabin);
  void free_look(bool on);
  void attach_to(vk::GameObject* marker);
  void detach();
  vk::Camera* camera() const;
  static void show(const vk::Ref<vk::GameObject>& o, bool on);
  static bool shown(const vk::Ref<vk::GameObject>& o);
  float orbit_yaw_ = 0;  // bearing of the orbit camera from the car, degrees
};
