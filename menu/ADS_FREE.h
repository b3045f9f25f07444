#pragma once
// Two menu buttons: the advert-free edition's store page and the achievement list.
#include "platform/core/Component.h"

class ADS_FREE : public vk::Component {
  VK_COMPONENT(ADS_FREE)
  static void handlers(vk::Handlers<ADS_FREE>& h) {
    h("LINK", &ADS_FREE::LINK);
    h("ACHIV_MENU", &ADS_FREE::ACHIV_MENU);
  }
  void LINK();
  void ACHIV_MENU();
};
