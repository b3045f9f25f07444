// Small windows of the menu: welcome, rate, quit, share, more games, promotion, the reset
// confirmations, the consent options and the language button.
#include "menu/Links.h"
#include "menu/MENU_MANAGER.h"
#include "platform/core/Engine.h"
#include "profile/Prefs.h"
#include "profile/ProfileOps.h"
#include "state/Texts.h"
#include "state/game.h"

// Also closes OPTIONS_WINDOW, so the main menu comes back alone whichever of the two was open. The
// achievement is reported on each close, with no check for an earlier one.
void MENU_MANAGER::CLOSE_WELCOME() {
  click();
  show(MAIN_MENU_WIN, true);
  show(WELCOME_WINDOW, false);
  show(OPTIONS_WINDOW, false);
  backdrop(false);
  Korsa::report(Korsa::game::achievement_welcome_to_the_club);
}

// Shares its opening steps with QUIT_MENU and VK_MENU. Hiding MAIN_MENU_WIN matters beyond looks:
// on_update reacts to the Back key only while that window is shown, so Back cannot open the quit
// window on top of this one.
void MENU_MANAGER::RATE_MENU() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(RATE_GAME_WIN, true);
}

void MENU_MANAGER::RATE_MENU_YES() {
  click();
  menu_links::open(menu_links::get("store_page"));
  show(MAIN_MENU_WIN, true);
  show(RATE_GAME_WIN, false);
}

void MENU_MANAGER::RATE_MENU_NO() {
  click();
  backdrop(false);
  show(MAIN_MENU_WIN, true);
  show(RATE_GAME_WIN, false);
}

// Reached from on_update's Back key as well as through the menu's handlers.
void MENU_MANAGER::QUIT_MENU() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(QUIT_GAME_WIN, true);
}

void MENU_MANAGER::QUIT_MENU_YES() {
  click();
  vk::engine().request_quit();
}

void MENU_MANAGER::QUIT_MENU_NO() {
  click();
  backdrop(false);
  show(MAIN_MENU_WIN, true);
  show(QUIT_GAME_WIN, false);
}

void MENU_MANAGER::VK_MENU() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(VK_GAME_WIN, true);
}

void MENU_MANAGER::VK_MENU_CANCEL() {
  click();
  backdrop(false);
  show(MAIN_MENU_WIN, true);
  show(VK_GAME_WIN, false);
  show(WEATHER_SETUP, false);
}

std::string MENU_MANAGER::vk_share_address() const {
  return menu_links::vk_share(ApplicationLink, "Velmora HD", texts::get("share_description"), ImageUrl);
}

void MENU_MANAGER::VK_MENU_OKAY() {
  click();
  show(MAIN_MENU_WIN, true);
  show(VK_GAME_WIN, false);
  backdrop(false);
  // Must precede vk_share_address(), which reads this field; otherwise the shared link would be
  // whatever the field held before.
  ApplicationLink = menu_links::get("store_page");
  menu_links::open(vk_share_address());
  Korsa::report(Korsa::game::achievement_social_player);
}

void MENU_MANAGER::_OPEN_MORE() {
  click();
  backdrop(true);
  show(MORE_, true);
  show(MAIN_MENU_WIN, false);
}

void MENU_MANAGER::_CLOSE_MORE() {
  click();
  backdrop(false);
  show(MORE_, false);
  show(MAIN_MENU_WIN, true);
}

void MENU_MANAGER::MORE_MENU() {
  click();
  backdrop(true);
  show(MAIN_MENU_WIN, false);
  show(MORE_GAME_WIN, true);
  show(MORE_, false);
}

// Steps back one level, to MORE_ rather than the main menu, so the backdrop stays on.
// MORE_MENU_OKAY leaves both levels and turns it off.
void MENU_MANAGER::MORE_MENU_CANCEL() {
  click();
  show(MAIN_MENU_WIN, false);
  show(MORE_, true);
  show(MORE_GAME_WIN, false);
  show(WEATHER_SETUP, false);
}

void MENU_MANAGER::MORE_MENU_OKAY() {
  click();
  menu_links::open(menu_links::get("developer_page"));
  show(MAIN_MENU_WIN, true);
  show(MORE_, false);
  show(MORE_GAME_WIN, false);
  backdrop(false);
}

void MENU_MANAGER::_OPEN_BOOKS() {
  click();
  backdrop(true);
  show(BOOKS_, true);
  show(MAIN_MENU_WIN, false);
  show(MORE_, false);
}

// Returns to MORE_, where the books window was opened from, which is why the backdrop is kept and
// the main menu stays hidden.
void MENU_MANAGER::_CLOSE_BOOKS() {
  click();
  backdrop(true);
  show(BOOKS_, false);
  show(MAIN_MENU_WIN, false);
  show(MORE_, true);
}

// The story progress, opened from the More panel like the books.
void MENU_MANAGER::_OPEN_STORY() {
  click();
  backdrop(true);
  show(MISSIONS_WIN, true);
  show(MORE_, false);
}

void MENU_MANAGER::_CLOSE_STORY() {
  click();
  show(MISSIONS_WIN, false);
  show(MORE_, true);
}

// Changes no window, so the one that was open is still there when the player comes back from the
// browser.
void MENU_MANAGER::_OPEN_TRUKA() {
  prefs::set_int("OPEN_TRUKA", 1);
  click();
  menu_links::open(menu_links::get("truck_game"));
}

void MENU_MANAGER::___OPEN_REK() {
  show(MAIN_MENU_WIN, false);
  show(REK_WIN, true);
  // While REKL is 1, on_start hides REK. ___CLOSE_REK puts it back to 0, so REK is hidden only for
  // the current visit, whereas ___OPEN_URL leaves the key alone and REK stays hidden on later
  // starts too.
  prefs::set_int("REKL", 1);
}

void MENU_MANAGER::___CLOSE_REK() {
  show(REK_WIN, false);
  show(REK, false);
  show(MAIN_MENU_WIN, true);
  prefs::set_int("REKL", 0);
}

void MENU_MANAGER::___OPEN_URL(std::string address) {
  click();
  show(REK_WIN, false);
  show(REK, false);
  show(MAIN_MENU_WIN, true);
  menu_links::open(address);
}

void MENU_MANAGER::OPEN_URL(std::string address) {
  click();
  menu_links::open(address);
}

void MENU_MANAGER::_OPEN_ADS_MENU() {
  show(ADS_WINDOW, true);
  show(MAIN_MENU_WIN, false);
}

void MENU_MANAGER::_CANCEL_ADS_MENU() {
  show(ADS_WINDOW, false);
  show(MAIN_MENU_WIN, true);
}

// Accepting stores BANNER and hides the banner at once; _CANCEL_ADS_MENU touches neither, so the
// offer remains.
void MENU_MANAGER::_ACCEPT_ADS_MENU() {
  show(ADS_WINDOW, false);
  show(MAIN_MENU_WIN, true);
  menu_links::open(menu_links::get("cross_promotion"));
  prefs::set_int("BANNER", 1);
  show(ADS_BANNER, false);
}

void MENU_MANAGER::OPEN_PRIVACY() { menu_links::open(menu_links::get("privacy_policy")); }
// Opens the same entry as OPEN_PRIVACY; OPEN_PRIVACY2 has a key of its own.
void MENU_MANAGER::OPEN_POLITIC() { menu_links::open(menu_links::get("privacy_policy")); }
void MENU_MANAGER::OPEN_PRIVACY2() { menu_links::open(menu_links::get("ads_privacy_policy")); }

// Only asks for confirmation; nothing is reset until CLEAR_CONFIG. Cancelling leads back to
// GAME_OPTIONS, not to OPTIONS_WINDOW.
void MENU_MANAGER::CONFIG_WINDOW() {
  show(GAME_OPTIONS, false);
  show(OPTIONS_WINDOW, false);
  show(CLEAR_CONFIG_WINDOW, true);
}

void MENU_MANAGER::DATA_WINDOW() {
  show(GAME_OPTIONS, false);
  show(OPTIONS_WINDOW, false);
  show(CLEAR_DATA_WINDOW, true);
}

void MENU_MANAGER::CLEAR_CONFIG_CANCEL() {
  show(CLEAR_CONFIG_WINDOW, false);
  show(GAME_OPTIONS, true);
}

void MENU_MANAGER::CLEAR_DATA_CANCEL() {
  show(CLEAR_DATA_WINDOW, false);
  show(GAME_OPTIONS, true);
}

void MENU_MANAGER::CLEAR_CONFIG() {
  show(OPTIONS_WINDOW, false);
  profile::CLEAR_CONFIG();
}

void MENU_MANAGER::CLEAR_PLAYER_DATA() {
  show(OPTIONS_WINDOW, false);
  show(CLEAR_DATA_WINDOW, false);
  show(MAIN_MENU_WIN, true);
  // The profile:: prefix is essential: without it the name would resolve to this member and the
  // call would recurse endlessly.
  profile::CLEAR_PLAYER_DATA();
}

// The consent window has no choices to store yet: its buttons only open and close it.
void MENU_MANAGER::_OPEN_GDPR_OPTIONS() { show(GDPR_OPTIONS, true); }
void MENU_MANAGER::CLOSE_GDPR_OPTIONS() { show(GDPR_OPTIONS, false); }

void MENU_MANAGER::CHANGE_LANGUAGE() {
  click();
  LANGUNAGE_CHANGED = 1;
  // Steps through the two languages and wraps: 0 becomes 1, and 1 becomes 0 because 1 + 1 exceeds
  // 1. A stray larger value also falls back to 0, English.
  LANGUNAGE = LANGUNAGE + 1 > 1 ? 0 : LANGUNAGE + 1;
  prefs::set_int("LANGUAGE", LANGUNAGE);
  show_language();
}
