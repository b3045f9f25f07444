// The garage: paint menu, paint and rim choosers, the style window and the menu car's look.
#include "events/OneShot.h"
#include "menu/MENU_MANAGER.h"
#include "menu/MenuFx.h"
#include "profile/Prefs.h"

namespace {

// Rim colours by stored value.
constexpr vk::Color kRims[] = {{0.4f, 0.4f, 0.4f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.0f, 0.7f, 0.6f, 1},
                               {0.0f, 0.4f, 0.7f, 1}, {0.0f, 0.6f, 0.0f, 1}, {0.5f, 0.0f, 0.7f, 1},
                               {0.0f, 0.7f, 0.0f, 1}, {0.7f, 0.6f, 0.1f, 1}, {0.7f, 0.0f, 0.6f, 1},
                               {0.7f, 0.4f, 0.2f, 1}, {0.7f, 0.0f, 0.0f, 1}};

// The style window looks at a close-up car: the far plane shrinks so the menu scene behind it
// is not drawn.
constexpr float kStyleFarClip = 1.8f;
constexpr float kMenuFarClip = 300.0f;

}  // namespace

void MENU_MANAGER::_OPEN_COLOR_MENU() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(COLOR_MENU_CHOOSE, true);
}

void MENU_MANAGER::_CLOSE_COLOR_MENU() {
  click();
  backdrop(false);
  show(MAIN_MENU_WIN, true);
  show(COLOR_MENU_CHOOSE, false);
}

void MENU_MANAGER::_OPEN_STANDART_COLORS() {
  click();
  backdrop(false);
  show(COLOR_MENU_CHOOSE, false);
  show(STANDART_COLORS, true);
}

void MENU_MANAGER::_CLOSE_STANDART_COLORS() {
  click();
  backdrop(true);
  show(COLOR_MENU_CHOOSE, true);
  show(STANDART_COLORS, false);
}

void MENU_MANAGER::_OPEN_RIMS_COLORS() {
  click();
  backdrop(false);
  show(COLOR_MENU_CHOOSE, false);
  show(RIMS_MENU, true);
}

void MENU_MANAGER::_CLOSE_RIMS_COLORS() {
  click();
  backdrop(true);
  show(COLOR_MENU_CHOOSE, true);
  show(RIMS_MENU, false);
}

void MENU_MANAGER::set_paint(int value) {
  events::play_at_camera(COLOR_SND);
  CAR_COLOR = value;
  STYLES_ = 0;
  prefs::set_int("STYLE", 0);
  prefs::set_int("COLOR", value);
  prefs::save();
}

void MENU_MANAGER::set_rims(int value) {
  events::play_at_camera(COLOR_SND);
  RIMS_ = value;
  prefs::set_int("RIMS", value);
  prefs::save();
}

void MENU_MANAGER::_OPEN_STYLES() {
  click();
  backdrop(false);
  show(COLOR_MENU_CHOOSE, false);
  show(STYLE_MENU, true);
  menu_fx::set_camera_far_clip(kStyleFarClip);
  show(CAR_OBJ_STYLE, true);
}

void MENU_MANAGER::_CLOSE_STLES() {
  click();
  backdrop(true);
  show(COLOR_MENU_CHOOSE, true);
  show(STYLE_MENU, false);
  menu_fx::set_camera_far_clip(kMenuFarClip);
  show(CAR_OBJ_STYLE, false);
}

void MENU_MANAGER::UPDATE_COLORS_() {
  const vk::TextureRef* paints[] = {
#define MENU_ADDRESS(n) &n,
      MENU_PAINT_TEXTURES(MENU_ADDRESS)
#undef MENU_ADDRESS
      & RED_TEX};  // 11, which no button writes, repeats the texture of 9 as the driving scenes do
  if (CAR_COLOR >= 0 && CAR_COLOR <= 11) menu_fx::set_body_texture(CAR_OBJ.get(), *paints[CAR_COLOR]);
}

void MENU_MANAGER::UPDATE_RIMS_() {
  if (RIMS_ >= 0 && RIMS_ <= 10) menu_fx::set_material_color(DISKI, kRims[RIMS_]);
}

void MENU_MANAGER::UPDATE_SKINS_() {
  const vk::TextureRef* skins[] = {
#define MENU_ADDRESS(n) &n,
      VELKOR_MENU_STYLE_TEXTURES(MENU_ADDRESS)
#undef MENU_ADDRESS
  };
  if (STYLES_ >= 1 && STYLES_ <= kVelkorStyles) menu_fx::set_body_texture(CAR_OBJ.get(), *skins[STYLES_ - 1]);
}
