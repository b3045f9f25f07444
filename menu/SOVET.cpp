/*
 * Shows one randomly chosen gameplay tip in the Text component beside it. on_create draws an
 * index, has tip look it up in the Russian or English table, and keeps the result in `text` as
 * well as on the label. It also loads the LANGUAGE preference into MENU_MANAGER::LANGUNAGE, a
 * static value that the service screen reads too.
 */
#include "menu/SOVET.h"

#include <array>

#include "menu/MENU_MANAGER.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"

namespace {

// Both tables have kTips entries, which is what lets one index range serve either language. When
// kTips grows, each table needs a new line: a missing one compiles without complaint and leaves an
// empty tip at the end.
constexpr std::array<std::string_view, SOVET::kTips> kRussian{
    "В игре существует несколько видов управления (стрелки, руль, наклон)",
    "Очень сложное управление? Включите помощь в вождении в настройках игры!",
    "Ищите книги в свободном режиме, чтобы узнать историю создания Velkor!",
    "Нравится БПАН? В настройках игры вы можете включить этот стиль вождения!",
    "В сюжетном режиме игра сохраняется автоматически, после прохождения задания!",
    "Изменение качества изображения существенно влияет на производительность игры!",
    "Трудно пройти задание? Повышайте навык вождения в свободном режиме!",
    "Улучшайте характеристики машины повышая уровень вождения!",
    "В игре существует выбор между ручной и автоматической коробки передач!",
    "После прохождения одного из заданий в сюжетном режиме, у вас появится закись азота!",
    "Успех в режиме Драг немало зависит от времени переключения передачи!",
    "В режиме Дрифтинг есть множитель дрифта, правильно уходя в занос он умножает ваш текущий результат!",
    "Нравится Дрифтинг? В игре есть режим свободного дрифта!",
    "В режиме Парковка на сложных уровнях используйте обзор проводя пальцем по экрану!",
    "Если вы оторвались от полиции, вас объявляют в розыск!",
    "Прохождение игры на 100% включает в себя все режимы игры и поиск всех книг! ",
    "Понравилась игра? Поделитесь этой новостью Вконтакте со своими друзьями!",
    "На высокой скорости используйте ручной тормоз, чтобы плавно войти в поворот!",
    "На траве и бездорожье сцепление машины хуже чем на дороге!",
    "В игре имеется более 30 уникальных стилей покраски машины!",
    "Туннель позволяет вам перемещатся между игровыми картами!",
    "Перебраться через реку не сложно, но следите за уровнем воды!",
    "В режиме Ралли ручной тормоз помогает пройти повороты не теряя скорости!",
    "Пройдите игру на 100% и получите уникальный стиль от разработчика!",
    "В настройках изображения вертикальная синхронизация обеспечивает более стабильную смену кадров!",
    "Не получается уйти от полиции? Попробуйте свернуть с дороги!",
    "Участвуйте в дрифте на льду и ставьте свои рекорды в зимнем регионе! ",
    "Участвуйте в ралли марафоне и ставьте свои рекорды в зимнем регионе! ",
};

// Named because the English table uses it twice, for its last two entries, so two different
// indices give the same text.
constexpr std::string_view kIceDrift =
    "Take part in an ice drift and set your records in the winter region! ";

// The entries are not translations matched by index. Index 3 is the rating tip here but the BPAN
// tip in Russian, which puts the following lines one place apart until index 19, where both tables
// speak of paint styles. An index kept from one language may therefore give another tip in the
// other.
constexpr std::array<std::string_view, SOVET::kTips> kEnglish{
    "In the game there are several types of controls (arrow keys, wheel, tilt)",
    "Very tight controls? Turn aid in driving in the game settings!",
    "Search for books in the free mode to learn the history of Velkor",
    "You like the game? Rate it in Google Play from the main menu!",
    "BPAN like? In game settings you can enable this style of driving!",
    "In story mode the game is saved automatically after completing the mission!",
    "Reducing the image quality significantly affects the performance of the game!",
    "It's hard to get the job? Increase the driving skills in free mode!",
    "Improve your car's performance by increasing the level of driving!",
    "In the game there is a choice between manual and automatic transmission!",
    "After completing one of the missions in story mode, you will be nitrous oxide!",
    "Success in the mode of Drag depends on a lot of time switching gears!",
    "Mode Drifting is the drift multiplier, right going into a skid it multiplies your current score!",
    "Like Drifting? The game has a free mode drift!",
    "In the Parking mode was hard to use review by swiping your finger across the screen!",
    "If you broke away from the police, you are put on the wanted list!",
    "Passage of the game 100% includes all game modes and find all of the books! ",
    "Like the game? Share this news with your Vkontakte friends!",
    "At high speed, use the handbrake to smoothly enter the rotation!",
    "The game has over 30 unique styles of painting car!",
    "The tunnel allows you to move between gaming maps!",
    "To cross the river is not difficult, but watch the water level!",
    "In Rally mode  had brake helps to pass the turns without losing speed!",
    "Complete the game 100% and get a unique style from the developer!",
    "In the image settings vertical sync makes for a more stable framerate!",
    "\tCan't get away from the police? Try to turn off the road!",
    kIceDrift,
    kIceDrift,
};

}  // namespace

// Language 1 selects Russian and any other value English, the same rule the service screen uses.
// The returned view points into the constant tables, so it stays valid for the whole run.
std::string_view SOVET::tip(int index, int language) {
  // This check is what keeps a bad index from reading past the table; the caller gets an empty
  // view and the label would simply be blank.
  if (index < 0 || index >= kTips) return {};
  return language == 1 ? kRussian[index] : kEnglish[index];
}

// Runs once per component, so the tip stays the same until the object is created again.
void SOVET::on_create() {
  GFG = vk::Random::range(0, kTips);
  // The view is copied into a string because the member owns its text.
  text = std::string(tip(GFG, MENU_MANAGER::LANGUNAGE));
  MENU_MANAGER::LANGUNAGE = prefs::get_int("LANGUAGE");
  // Without a Text component on the same object the tip is still chosen and kept in `text`, but
  // nothing is displayed.
  if (auto* label = get_component<vk::Text>()) label->text = text;
}

VK_REGISTER(SOVET);
