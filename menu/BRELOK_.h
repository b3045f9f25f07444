#pragma once
// The keychain chooser of the menu: one drop-down per language, both on the stored choice.
#include "platform/core/Component.h"
#include "platform/ui/Dropdown.h"

class BRELOK_ : public vk::Component {
  VK_COMPONENT(BRELOK_)
  vk::Ref<vk::GameObject> RUS, ENG;  // the two language variants of the chooser
  vk::Ref<vk::Dropdown> RUS_, ENG_;  // entry 0 "none", entry n the n-th keychain

  void fields(vk::FieldVisitor& v) override {
    v("RUS", RUS);
    v("ENG", ENG);
    v("RUS_", RUS_);
    v("ENG_", ENG_);
  }
  static void handlers(vk::Handlers<BRELOK_>& h) {
    h("SAVE_BRELOK_RUS", &BRELOK_::SAVE_BRELOK_RUS);
    h("SAVE_BRELOK_ENG", &BRELOK_::SAVE_BRELOK_ENG);
  }
  void on_enable() override;
  void SAVE_BRELOK_RUS();
  void SAVE_BRELOK_ENG();
};
