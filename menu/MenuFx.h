#pragma once
// The menu's few touches of the render, sound and device state, kept in one place.
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace vk {
class ImageEffect;
}

namespace menu_fx {

void set_never_sleep();
// Shared catalogue materials: a change shows on everything drawn with them, in every scene.
void set_material_color(const vk::MaterialRef& material, vk::Color color);
void set_main_texture(const vk::MaterialRef& material, const vk::TextureRef& texture);
// A livery or paint on a car body: its own material's main texture and specular-gloss map.
void set_body_texture(vk::GameObject* body, const vk::TextureRef& texture);

void set_effect(vk::ImageEffect* effect, bool on);
void set_camera_bloom(bool on);  // the main camera's bloom
void set_camera_far_clip(float far_clip);

void set_quality_level(int level);
void set_vsync(bool on);
void set_anisotropic_filtering(bool on);
// The render resolution, full screen.
void set_render_size(int width, int height);

void set_listener(float volume);  // enables the listener at that volume

}  // namespace menu_fx
