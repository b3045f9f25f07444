#include "world/cow_distance.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "world/camera_distance.h"

VK_REGISTER(cow_distance);
VK_REGISTER(dist_cow);

void cow_distance::on_late_update() {
  if (vk::Time::frame_count() % kEvery != 0) return;
  distances = camera_distance(transform(), distances);
  if (auto* audio = get_component<vk::AudioSource>()) audio->set_enabled(distances <= kHearing);
}

void dist_cow::on_became_visible() {
  if (vk::Time::frame_count() % kEvery != 0 || !camera) return;
  dist = vk::distance(camera->transform().position(), transform().position());
  if (PCScript2) PCScript2->set_enabled(dist < kWake);
}
