#pragma once
// The fine on the arrest screen: drawn once per screen object, shown only (no balance changes).
#include "platform/core/Component.h"

class police_money : public vk::Component {
  VK_COMPONENT(police_money)
  int money = 0;   // 1 once set
  int money2 = 0;  // the fine, RUB

  void fields(vk::FieldVisitor& v) override {
    v("money", money);
    v("money2", money2);
  }
  void on_late_update() override;
};
