#include "menu/STYLES_SELECT.h"

#include "events/OneShot.h"
#include "menu/MENU_MANAGER.h"
#include "menu/MenuFx.h"
#include "menu/Styles.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"
#include "state/Texts.h"
#include "state/game.h"

void STYLES_SELECT::fields(vk::FieldVisitor& v) {
  v("ID", ID);
  v("CAR_OBJ", CAR_OBJ);
#define STYLE_BROWSER_VISIT(n) v(#n, n);
  VELKOR_STYLE_TEXTURES(STYLE_BROWSER_VISIT)
#undef STYLE_BROWSER_VISIT
  v("CLOSED_WIN", CLOSED_WIN);
  v("CLOSED_TEXT", CLOSED_TEXT);
  v("NAME", NAME);
  v("NAME2", NAME2);
  v("SELECT", SELECT);
  v("CLICK", CLICK);
  v("NOT_AVIABLE", NOT_AVIABLE);
}

void STYLES_SELECT::on_start() {
  // Browsing restarts at the first style, whatever ID the scene or the stored style holds.
  ID = 0;
  UPDATE_UNLOCK();
  SELECT_SKIN();
}

void STYLES_SELECT::on_late_update() {
  if (NAME2) NAME2->text = "( " + std::to_string(ID + 1) + " / " + std::to_string(styles::kCount) + " )";
  if (NAME) NAME->text = styles::table().at(ID).name[texts::language()];
}

void STYLES_SELECT::NEXT() {
  if (ID >= styles::kCount - 1) {
    events::play_at_camera(NOT_AVIABLE);
    return;
  }
  ++ID;
  SELECT_SKIN();
  UPDATE_UNLOCK();
  events::play_at_camera(CLICK);
}

void STYLES_SELECT::PREV() {
  if (ID <= 0) {
    events::play_at_camera(NOT_AVIABLE);
    return;
  }
  --ID;
  SELECT_SKIN();
  UPDATE_UNLOCK();
  events::play_at_camera(CLICK);
}

void STYLES_SELECT::UPDATE_UNLOCK() {
  if (CLOSED_WIN) CLOSED_WIN->set_active(false);
  if (!styles::locked(ID)) return;
  if (CLOSED_TEXT) CLOSED_TEXT->text = styles::table().at(ID).notice[texts::language()];
  if (CLOSED_WIN) CLOSED_WIN->set_active(true);
}

void STYLES_SELECT::SELECT_SKIN() {
  const vk::TextureRef* textures[] = {
#define STYLE_BROWSER_ADDRESS(n) &n,
      VELKOR_STYLE_TEXTURES(STYLE_BROWSER_ADDRESS)
#undef STYLE_BROWSER_ADDRESS
  };
  menu_fx::set_body_texture(CAR_OBJ.get(), *textures[ID]);
}

void STYLES_SELECT::ACCEPT_SKIN() {
  events::play_at_camera(SELECT);
  // Stored numbers start at 1, so index 2 is saved as style 3 and matches the first reward below.
  const int style = ID + 1;
  MENU_MANAGER::STYLES_ = style;
  prefs::set_int("STYLE", style);
  prefs::save();
  using Korsa::game;
  const std::pair<int, Korsa::GameId> rewards[] = {
      {3, game::achievement_amateur_painting},   {6, game::achievement_aspiring_designer},
      {9, game::achievement_collector_styles},   {12, game::achievement_master_painting},
      {15, game::achievement_champion_stickers}, {18, game::achievement_designer_from_god}};
  for (const auto& [n, id] : rewards)
    if (n == style) Korsa::report(id);
}

VK_REGISTER(STYLES_SELECT);
