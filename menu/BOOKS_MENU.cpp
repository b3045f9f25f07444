/*
 * Keeps a page number that the buttons move by one, and redraws through CHECK(), which hides the
 * old pages before showing the new state.
 */
#include "menu/BOOKS_MENU.h"

#include "events/OneShot.h"
#include "platform/core/Registry.h"
#include "profile/Catalogue.h"
#include "profile/Prefs.h"

void BOOKS_MENU::fields(vk::FieldVisitor& v) {
  v("BOOKS", BOOKS);
  v("NOT_AV", NOT_AV);
  v("KK", KK);
  v("ID", ID);
  v("CLICK", CLICK);
  v("NO", NO);
}

void BOOKS_MENU::on_start() {
  if (NOT_AV) NOT_AV->set_active(false);
  ID = 1;
  CHECK();
}

void BOOKS_MENU::NEXT() {
  // At book 25 the test reads 25 > 24, so the refusal sound plays and the page doesn't wrap.
  if (ID > kBooks - 1) {
    events::play_at_camera(NO);
    return;
  }
  events::play_at_camera(CLICK);
  ++ID;
  CHECK();
}

void BOOKS_MENU::PREV() {
  if (ID < 2) {
    events::play_at_camera(NO);
    return;
  }
  events::play_at_camera(CLICK);
  --ID;
  CHECK();
}

void BOOKS_MENU::CLEAR() {
  for (auto& page : BOOKS)
    if (page) page->set_active(false);
}

void BOOKS_MENU::CHECK() {
  CLEAR();
  if (KK) KK->text = std::to_string(ID) + "/25";
  const bool found = prefs::get_int(profile::numbered("BOOK", ID)) != 0;
  if (!found) {
    if (NOT_AV) NOT_AV->set_active(true);
    return;
  }
  if (NOT_AV) NOT_AV->set_active(false);
  // Book 1 sits at index 0. A found book without a page object shows only its number.
  if (ID <= static_cast<int>(BOOKS.size()) && BOOKS[ID - 1]) BOOKS[ID - 1]->set_active(true);
}

VK_REGISTER(BOOKS_MENU);
