#pragma once
// The style browser of the style window: steps through the 26 liveries on a preview car, shows
// each one's name, position and lock notice, and stores the chosen style.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "velkor/styles.h"

class STYLES_SELECT : public vk::Component {
  VK_COMPONENT(STYLES_SELECT)
  int ID = 0;  // browser index 0..25 (style ID + 1)
  vk::Ref<vk::GameObject> CAR_OBJ;
#define STYLE_BROWSER_DECLARE(n) vk::TextureRef n;
  VELKOR_STYLE_TEXTURES(STYLE_BROWSER_DECLARE)
#undef STYLE_BROWSER_DECLARE
  vk::Ref<vk::GameObject> CLOSED_WIN;
  vk::Ref<vk::Text> CLOSED_TEXT, NAME, NAME2;
  vk::ClipRef SELECT, CLICK, NOT_AVIABLE;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<STYLES_SELECT>& h) {
    h("NEXT", &STYLES_SELECT::NEXT);
    h("PREV", &STYLES_SELECT::PREV);
    h("ACCEPT_SKIN", &STYLES_SELECT::ACCEPT_SKIN);
  }
  void on_start() override;
  void on_late_update() override;

  void NEXT();
  void PREV();
  void ACCEPT_SKIN();
  void UPDATE_UNLOCK();
  void SELECT_SKIN();  // the texture of ID on the preview car
};
