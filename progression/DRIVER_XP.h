#pragma once
// Driver experience and the upgrade screen of the free-ride world. Fast driving fills the XP bar;
// a full bar opens the level-up panel with the world paused, the player raises one of the five
// car upgrades, and closing the panel raises the driver level and empties the bar. Its
// class-wide copies of the upgrade levels are read by the car controller.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/DRIVER_XP_state.h"

class DRIVER_XP : public vk::Component, public DRIVER_XP_state {
  VK_COMPONENT(DRIVER_XP)
  vk::Ref<vk::GameObject> UI;        // the driving controls
  vk::Ref<vk::GameObject> UPGR_WIN;  // the notice that an upgrade was applied
  vk::Ref<vk::GameObject> TXT_SPEED, TXT_ENGINE, TXT_CONTROL, TXT_BRAKE, TXT_CARCAS;  // the chosen upgrade
  vk::Ref<vk::Image> XP_LINE;
  vk::ClipRef LEVEL_UP, SND;
  vk::Ref<vk::Button> UP1, UP2, UP3, UP4, UP5;  // speed, steering, engine, brake, body
  vk::Ref<vk::Image> SPEED_LINE, ENGINE_LINE, CONTROL_LINE, BRAKE_LINE, CARCAS_LINE;
  vk::Ref<vk::Text> PLAYER_LEVEL_TEXT;
  vk::Ref<vk::GameObject> UPGRADE_PANEL_OK, UPGRADE_PANEL, XP_PANEL, BUTTON_SHOW, BUTTON_HIDE;

  float XP_FLOAT = 0;
  int PLAYER_LEVEL = 1;
  int CHK_UPGRADE = 0;   // 1 once the open panel's one upgrade is chosen
  int CHK_UPGRADE2 = 0;  // 1 for the frame after the panel opened
  float timer = 0;       // seconds left for the upgrade notice
  int save = 0;          // 1 after the pause save
  float FF = 0;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<DRIVER_XP>& h);
  void on_create() override;
  void on_update() override;

  void SHOW_PANEL();
  void CLOSE_PANEL();
  void UPGRADE_SPEED();
  void UPGRADE_STEER();
  void UPGRADE_ENGINE();
  void UPGRADE_BRAKE();
  void UPGRADE_CARCAS();
  void CLOSE_UPGARDE_PANEL();
  void UPDATE_PARAMS();

 private:
  void open_panel();
  void earn();
  void upgrade(int& level, const char* key, const vk::Ref<vk::GameObject>& text);
  void buttons_usable(bool speed, bool steer, bool engine, bool brake, bool body);
  bool all_at_top() const;
  void store_level_and_xp();
  void level_achievement() const;
};
