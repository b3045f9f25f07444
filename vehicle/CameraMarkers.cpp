/*
 * Enabling a config copies its distance and height to the RovakCarCamera found, and does nothing
 * without one.
 */
#include "vehicle/CameraMarkers.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "vehicle/RovakCarCamera.h"

VK_REGISTER(RovakCockpitCamera);
VK_REGISTER(RovakWheelCamera);
VK_REGISTER(RovakCarCameraConfig);

void RovakCarCameraConfig::on_enable() {
  if (auto* cam = engine().find_component<RovakCarCamera>()) {
    cam->distance = distance;
    cam->height = height;
  }
}
