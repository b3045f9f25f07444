// The five event windows: opening and closing them, group tabs with their gates, locked notices.
#include <array>

#include "menu/MENU_MANAGER.h"
#include "profile/Prefs.h"

namespace {

using ObjectField = vk::Ref<vk::GameObject> MENU_MANAGER::*;
using ImageField = vk::Ref<vk::Image> MENU_MANAGER::*;

// Each row stores pointers to members, not objects, so one constant table serves whichever
// MENU_MANAGER is passed in, and `m.*field` reaches the object itself. The array index i stands
// for group i + 1: tabs[1] and panels[1] both belong to group 2.
struct EventWindow {
  ObjectField window;
  std::array<ImageField, 3> tabs;
  std::array<ObjectField, 3> panels;
  ObjectField group_locked;  // shown instead of the window when a group's gate is shut
  const char* gate2;         // lock key that must read 0 for group 2
  const char* gate3;         // and for group 3
};

// These values index kEvents, so their order must match its rows. select_group takes the same
// numbers as a plain int: 0 is parking and 4 is rally.
enum Event { kParking, kRacing, kDrift, kDrag, kRally };

// The drift row uses RACING_CLOSED2 as its notice, while the racing row uses RACING_CLOSED. The
// two are separate objects, so the buttons that hide them must name the right one.
const EventWindow kEvents[] = {
    {&MENU_MANAGER::PARKOVKA_WIN,
     {&MENU_MANAGER::PARKOVKA_1, &MENU_MANAGER::PARKOVKA_2, &MENU_MANAGER::PARKOVKA_3},
     {&MENU_MANAGER::PARKOVKA_1_LEVELS, &MENU_MANAGER::PARKOVKA_2_LEVELS, &MENU_MANAGER::PARKOVKA_3_LEVELS},
     &MENU_MANAGER::PARKOVKA_CLOSED,
     "LEVEL12",
     "LEVEL24"},
    {&MENU_MANAGER::RACING_WIN,
     {&MENU_MANAGER::RACING_1, &MENU_MANAGER::RACING_2, &MENU_MANAGER::RACING_3},
     {&MENU_MANAGER::RACING_1_LEVELS, &MENU_MANAGER::RACING_2_LEVELS, &MENU_MANAGER::RACING_3_LEVELS},
     &MENU_MANAGER::RACING_CLOSED,
     "RACE12",
     "RACE24"},
    {&MENU_MANAGER::DRIFT_WIN,
     {&MENU_MANAGER::DRIFT_1, &MENU_MANAGER::DRIFT_2, &MENU_MANAGER::DRIFT_3},
     {&MENU_MANAGER::DRIFT_1_LEVELS, &MENU_MANAGER::DRIFT_2_LEVELS, &MENU_MANAGER::DRIFT_3_LEVELS},
     &MENU_MANAGER::RACING_CLOSED2,
     "DRIFT12",
     "DRIFT24"},
    {&MENU_MANAGER::DRAG_WIN,
     {&MENU_MANAGER::DRAG_1, &MENU_MANAGER::DRAG_2, &MENU_MANAGER::DRAG_3},
     {&MENU_MANAGER::DRAG_1_LEVELS, &MENU_MANAGER::DRAG_2_LEVELS, &MENU_MANAGER::DRAG_3_LEVELS},
     &MENU_MANAGER::DRAG_CLOSED,
     "DRAG12",
     "DRAG24"},
    {&MENU_MANAGER::RALLY_WIN,
     {&MENU_MANAGER::RALLY_1, &MENU_MANAGER::RALLY_2, &MENU_MANAGER::RALLY_3},
     {&MENU_MANAGER::RALLY_1_LEVELS, &MENU_MANAGER::RALLY_2_LEVELS, &MENU_MANAGER::RALLY_3_LEVELS},
     &MENU_MANAGER::RALLY_CLOSED,
     "RALLY_RACE12",
     "RALLY_RACE24"},
};

constexpr vk::Color kTabSelected{0.0f, 0.7f, 0.0f, 0.5f};
constexpr vk::Color kTabOther{0.2f, 0.2f, 0.2f, 0.6f};

// `selected` counts from 0 while groups count from 1, so group 3 arrives here as 2. A tab
// reference that is not set is skipped.
void tint_tabs(MENU_MANAGER& m, const EventWindow& e, int selected) {
  for (int i = 0; i < 3; ++i)
    if (auto& tab = m.*e.tabs[i]) tab->color = i == selected ? kTabSelected : kTabOther;
}

// The backdrop switched on here stays on through group changes and group-locked notices, because
// neither select_group nor back_to_event touches it. The handlers that return to the main menu
// switch it off.
void open_event(MENU_MANAGER& m, Event event) {
  m.click();
  m.backdrop(true);
  MENU_MANAGER::show(m.MAIN_MENU_WIN, false);
  MENU_MANAGER::show(m.*kEvents[event].window, true);
  if (auto& tab = m.*kEvents[event].tabs[0]) tab->color = kTabSelected;
}

// Undoes open_event for drift, drag and rally. Parking and racing leave through BACK_PARKOVKA
// instead.
void close_event(MENU_MANAGER& m, Event event) {
  m.click();
  m.backdrop(false);
  MENU_MANAGER::show(m.*kEvents[event].window, false);
  MENU_MANAGER::show(m.MAIN_MENU_WIN, true);
}

// Back from a group-locked notice to the event window; each notice button hides its own list of
// notices.
void back_to_event(MENU_MANAGER& m, Event event, std::initializer_list<ObjectField> notices) {
  m.click();
  MENU_MANAGER::show(m.MAIN_MENU_WIN, false);
  MENU_MANAGER::show(m.*kEvents[event].window, true);
  // The notices are passed in by the caller and not read from the event's row, because a button
  // may have to hide notices of other events too.
  for (ObjectField n : notices) MENU_MANAGER::show(m.*n, false);
}

}  // namespace

void MENU_MANAGER::tint_first_tabs() {
  for (const EventWindow& e : kEvents) tint_tabs(*this, e, 0);
}

// Expects event 0 to 4 and group 1 to 3; neither is checked before the table is indexed. Tabs and
// panels change only once the gate has let the group through.
void MENU_MANAGER::select_group(int event, int group) {
  click();
  const EventWindow& e = kEvents[event];
  // Group 1 has no gate. For event 1 and group 2 the key is RACE12: a stored 0 lets the group
  // open, any other value leads to the locked notice.
  if (group > 1 && prefs::get_int(group == 2 ? e.gate2 : e.gate3) != 0) {
    // Returning before the tint and panel steps keeps the earlier group selected, so the window
    // comes back from the notice as the player left it.
    show(this->*e.window, false);
    show(this->*e.group_locked, true);
    return;
  }
  tint_tabs(*this, e, group - 1);
  // Exactly one panel is left on for a valid group: group 2 shows panels[1] and hides the other
  // two.
  for (int i = 0; i < 3; ++i) show(this->*e.panels[i], i == group - 1);
}

void MENU_MANAGER::SELECT_PARKOVKA() { open_event(*this, kParking); }
void MENU_MANAGER::SELECT_RACING() { open_event(*this, kRacing); }
void MENU_MANAGER::DRIFTING_MENU() { open_event(*this, kDrift); }
void MENU_MANAGER::DRAG_MENU() { open_event(*this, kDrag); }
void MENU_MANAGER::_RALLY_MENU() { open_event(*this, kRally); }

// Shared by parking and racing, so it hides both windows without needing to know which one is
// open.
void MENU_MANAGER::BACK_PARKOVKA() {
  click();
  backdrop(false);
  show(MAIN_MENU_WIN, true);
  show(PARKOVKA_WIN, false);
  show(RACING_WIN, false);
}

void MENU_MANAGER::DRIFTING_CLOSE() { close_event(*this, kDrift); }
void MENU_MANAGER::DRAG_CLOSE() { close_event(*this, kDrag); }
void MENU_MANAGER::_RALLY_CLOSE() { close_event(*this, kRally); }

void MENU_MANAGER::CLOSED_PARKOVKA() { back_to_event(*this, kParking, {&MENU_MANAGER::PARKOVKA_CLOSED}); }
void MENU_MANAGER::CLOSED_RACING() {
  back_to_event(*this, kRacing, {&MENU_MANAGER::PARKOVKA_CLOSED, &MENU_MANAGER::RACING_CLOSED});
}
void MENU_MANAGER::CLOSED_DRIFT() {
  back_to_event(*this, kDrift,
                {&MENU_MANAGER::PARKOVKA_CLOSED, &MENU_MANAGER::RACING_CLOSED2, &MENU_MANAGER::DRAG_CLOSED});
}
void MENU_MANAGER::CLOSED_DRAG() {
  back_to_event(*this, kDrag,
                {&MENU_MANAGER::PARKOVKA_CLOSED, &MENU_MANAGER::RACING_CLOSED2, &MENU_MANAGER::DRAG_CLOSED});
}
void MENU_MANAGER::CLOSED_RALLY() {
  back_to_event(*this, kRally,
                {&MENU_MANAGER::PARKOVKA_CLOSED, &MENU_MANAGER::RACING_CLOSED2, &MENU_MANAGER::DRAG_CLOSED,
                 &MENU_MANAGER::RALLY_CLOSED});
}

// This notice concerns the drift event as a whole and replaces the main menu, unlike the group
// notices that replace an open event window. It therefore has to switch the backdrop on itself.
void MENU_MANAGER::_SHOW_CLOSED_DRIFT() {
  click();
  show(MAIN_MENU_WIN, false);
  backdrop(true);
  show(CLOSED_DRIFT_, true);
}

void MENU_MANAGER::_SHOW_CLOSED_DRAG() {
  click();
  show(MAIN_MENU_WIN, false);
  backdrop(true);
  show(CLOSED_DRAG_, true);
}

// Hides OPEN_DRIFT along with the notice, so the main menu returns with neither of them over it.
// _CLOSE_CLOSED_DRAG does the same with OPEN_DRAG.
void MENU_MANAGER::_CLOSE_CLOSED_DRIFT() {
  click();
  show(MAIN_MENU_WIN, true);
  backdrop(false);
  show(CLOSED_DRIFT_, false);
  show(OPEN_DRIFT, false);
}

void MENU_MANAGER::_CLOSE_CLOSED_DRAG() {
  click();
  show(MAIN_MENU_WIN, true);
  backdrop(false);
  show(CLOSED_DRAG_, false);
  show(OPEN_DRAG, false);
}

void MENU_MANAGER::OPEN_CLOSED_WINDOW() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(CLOSED_WINDOW, true);
}

void MENU_MANAGER::CLOSED_CLOSED_WINDOW() {
  click();
  backdrop(false);
  show(MAIN_MENU_WIN, true);
  show(CLOSED_WINDOW, false);
}
