#pragma once
// The books viewer: pages through the 25 books of the free-ride world, showing a found book's
// page or the not-found page.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class BOOKS_MENU : public vk::Component {
  VK_COMPONENT(BOOKS_MENU)
  static constexpr int kBooks = 25;
  std::vector<vk::Ref<vk::GameObject>> BOOKS;  // page of book k at k - 1
  vk::Ref<vk::GameObject> NOT_AV;
  vk::Ref<vk::Text> KK;  // "k/25"
  int ID = 1;
  vk::ClipRef CLICK, NO;

  static constexpr bool kUnique = true;
  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<BOOKS_MENU>& h) {
    h("NEXT", &BOOKS_MENU::NEXT);
    h("PREV", &BOOKS_MENU::PREV);
  }
  void on_start() override;
  void NEXT();
  void PREV();
  void CHECK();
  void CLEAR();
};
