/*
 * Carries menu choices over to the engine's shared state: catalogue materials, the main camera,
 * quality settings and the audio listener. The functions keep no state of their own and look their
 * target up on each call. Where a material, component, camera or device may be absent, the call
 * does nothing for it, so callers need no checks.
 */
#include "menu/MenuFx.h"

#include "platform/audio/AudioListener.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"

namespace menu_fx {

void set_never_sleep() {
  if (vk::Device* device = vk::services().device) device->set_never_sleep(true);
}

void set_material_color(const vk::MaterialRef& material, vk::Color color) {
  if (material.empty()) return;
  if (auto m = vk::RenderService::get().material(material.name)) m->color = color;
}

void set_main_texture(const vk::MaterialRef& material, const vk::TextureRef& texture) {
  if (material.empty()) return;
  if (auto m = vk::RenderService::get().material(material.name)) m->main_texture = texture;
}

// A null body or one without a mesh renderer is left alone. The same texture goes into both slots,
// so colour and gloss change together when a paint or style is swapped.
void set_body_texture(vk::GameObject* body, const vk::TextureRef& texture) {
  auto* renderer = body ? body->get_component<vk::MeshRenderer>() : nullptr;
  if (!renderer) return;
  vk::Material& m = renderer->material();
  m.main_texture = texture;
  m.spec_gloss_texture = texture;
}

void set_effect(vk::ImageEffect* effect, bool on) {
  if (effect) effect->set_enabled(on);
}

void set_camera_bloom(bool on) {
  // The main camera may have no bloom component; set_effect accepts the resulting null.
  if (vk::Camera* camera = vk::Camera::main()) set_effect(camera->get_component<vk::Bloom>(), on);
}

void set_camera_far_clip(float far_clip) {
  if (vk::Camera* camera = vk::Camera::main()) camera->far_clip = far_clip;
}

void set_quality_level(int level) { vk::Quality::get().set_level(level); }
void set_vsync(bool on) { vk::Quality::get().vsync = on ? 1 : 0; }
void set_anisotropic_filtering(bool on) { vk::Quality::get().anisotropic = on; }
void set_render_size(int width, int height) { vk::Quality::get().set_resolution(width, height, true); }

void set_listener(float volume) {
  // The volume is global and is set even when there is no main camera to carry a listener.
  vk::AudioListener::volume = volume;
  if (vk::Camera* camera = vk::Camera::main())
    if (auto* listener = camera->get_component<vk::AudioListener>()) listener->set_enabled(true);
}

}  // namespace menu_fx
