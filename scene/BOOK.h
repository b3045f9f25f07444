#pragma once
// A collectible book in the world: driving into it opens its page with the world paused, adds to
// the progress and marks it found for the books menu. The page (BOOK_OBJ) hangs below the book.
#include "platform/core/Component.h"
#include "state/BOOK_state.h"

class BOOK : public vk::Component, public BOOK_state {
  VK_COMPONENT(BOOK)
  int ID = 0;  // 1..25
  vk::Ref<vk::GameObject> BOOK_JJ;   // the book in the world, carrying the trigger
  vk::Ref<vk::GameObject> BOOK_OBJ;  // its reading screen
  vk::ClipRef SND;

  void fields(vk::FieldVisitor& v) override;
  static void handlers(vk::Handlers<BOOK>& h) { h("CLOSE_BOOK", &BOOK::CLOSE_BOOK); }
  void on_create() override;
  void on_trigger_enter(vk::Collider& other) override;
  void CLOSE_BOOK();
};
