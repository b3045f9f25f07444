#include "world/ANIMAL_CONTROL.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Animation.h"
#include "world/WanderBehavior.h"
#include "world/camera_distance.h"

VK_REGISTER(ANIMAL_CONTROL);
VK_REGISTER(ANIMAL_CONTROL2);
VK_REGISTER(ANIMAL_CONTROL3);
VK_REGISTER(ANIMAL_CONTROL4);

void ANIMAL_CONTROL::on_create() {
  if (auto* w = get_component<WanderBehavior>()) w->set_enabled(false);
}

void ANIMAL_CONTROL::on_late_update() {
  if (vk::Time::frame_count() % kEvery != 0) return;
  distances = camera_distance(transform(), distances);
  const bool near = distances <= kReach;
  if (auto* w = get_component<WanderBehavior>()) w->set_enabled(near);
  if (auto* a = get_component<vk::Animation>()) a->set_enabled(near);
  if (auto* c = get_component<vk::CharacterController>()) c->set_enabled(near);
}

template <int Every, int Reach, bool Hidden>
void ObjectCulling<Every, Reach, Hidden>::on_late_update() {
  if (vk::Time::frame_count() % Every != 0 || !OBJ) return;
  distances = camera_distance(OBJ->transform(), distances);
  OBJ->set_active(distances <= kReach);
}

template class ObjectCulling<90, 200, false>;
template class ObjectCulling<40, 220, true>;
template class ObjectCulling<500, 270, true>;
