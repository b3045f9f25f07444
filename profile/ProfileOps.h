#pragma once
// Operations that write many profile keys at once: seeding an event family, what the menu runs
// when it starts (first-launch defaults, release migrations, the progress clamp) and the three
// resets. Windows are the menu's business: the resets only write keys, save and ask to quit.
#include "profile/Catalogue.h"

namespace profile {

// Lock keys of levels 1, 13 and 25 (the first of each page of twelve) open, every other level
// locked, no best places. The family's seeded flag is left to the caller.
void seed_family(const Family& f);

// The defaults of a first start: screen size, settings, upgrades, progress and story keys.
// Writes LAUNCH_FIRST_TIME 1.
void first_launch_defaults();

// Release migrations 7, 5, 4, 1 and 3 in that order, each only while its flag reads 0. Returns true
// when release 1 ran: it resets progress, so the menu treats this start as a first launch.
bool release_migrations();

struct MenuStart {
  bool first_launch = false;  // LAUNCH_FIRST_TIME read 0 and the defaults ran
  bool release1 = false;      // the release-1 migration ran
};

// The menu's profile set-up on creation: the first-launch defaults when LAUNCH_FIRST_TIME reads 0,
// then the release migrations. Nothing is saved: the next save of the game stores it.
MenuStart menu_start();

// Progress increments add up past 100: a stored PROGRESS above 100 is written back as 100.
// Returns the progress to show.
float clamp_progress();

// Progress reset: upgrades, experience, books and every event family back to a new game. Does not
// save (its callers do).
void CHECK_ALL_ID();

// Settings reset, then saves and asks the engine to quit. The caller hides the options window.
void CLEAR_CONFIG();

// Player-data reset (experience, upgrades, missions, progress, puzzle parts, records), then saves
// and asks the engine to quit. The caller hides the options and confirmation windows and shows
// the main menu.
void CLEAR_PLAYER_DATA();

}  // namespace profile
