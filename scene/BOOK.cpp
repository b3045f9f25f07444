#include "scene/BOOK.h"

#include "events/EventKit.h"
#include "events/OneShot.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "profile/Prefs.h"

VK_REGISTER(BOOK);

namespace {
std::string key(int id) { return "BOOK" + std::to_string(id); }
}  // namespace

void BOOK::fields(vk::FieldVisitor& v) {
  v("ID", ID);
  v("BOOK_JJ", BOOK_JJ);
  v("BOOK_OBJ", BOOK_OBJ);
  v("SND", SND);
}

void BOOK::on_create() {
  if (prefs::get_int(key(ID)) == 1 && BOOK_JJ) engine().destroy(BOOK_JJ.get());
}

// Written without a save: the next save point of the scene stores the find.
void BOOK::on_trigger_enter(vk::Collider& other) {
  if (!events::is_player(other) || BOOK_PICKUP == 1) return;
  prefs::set_float("PROGRESS", prefs::get_float("PROGRESS") + 0.4f);
  prefs::set_int(key(ID), 1);
  vk::Time::set_time_scale(0);
  events::play_at_camera(SND);
  BOOK_PICKUP = 1;
  if (BOOK_OBJ) BOOK_OBJ->set_active(true);
}

void BOOK::CLOSE_BOOK() {
  if (BOOK_OBJ) BOOK_OBJ->set_active(false);
  BOOK_PICKUP = -1;
  if (BOOK_JJ) engine().destroy(BOOK_JJ.get());
}
