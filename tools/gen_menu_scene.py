"""Scene 0, the main menu: every window, panel and button of the menu, laid out for a landscape
phone screen (1280 x 720 reference), buttons bound to the menu's handlers."""
import json
import math
from pathlib import Path

import ui_style
from scenejson import TEXTS, config, scene_file

ROOT = Path(__file__).resolve().parent.parent
MM = "MENU_MANAGER"
# Every button a finger can hit on a phone (tools/ui_style.py): rows of them stand ROW apart.
BTN_W, BTN_H = 260, ui_style.TOUCH_MIN
ROW = BTN_H + 10
# Every web address lives in one settings file; the scene's share texts and promotion buttons
# copy theirs from it.
LINKS = json.loads((ROOT / "assets" / "config" / "links.json").read_text())


def link(key):
    return LINKS[key]


# ------------------------------------------------------------------ building blocks


def rect(pos=(0, 0), size=(BTN_W, BTN_H), stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1],
                                                    "size_delta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchored_position": list(pos), "size_delta": list(size)}}


def text_comp(text, size=22):
    return {"type": "Text", "fields": {"text": text, "font_size": size, "alignment": 4,
                                       "shadow": ui_style.TEXT_SHADOW, "raycast_target": False}}


def lang(en, ru):
    return {"type": "LANG_CHANGE", "fields": {"ENG": en, "RUS": ru}}


def label(name, en, ru=None, pos=(0, 0), size=(BTN_W, BTN_H), font=22, active=True):
    comps = [rect(pos, size), text_comp(en, font)]
    if ru:
        comps.append(lang(en, ru))
    return {"name": name, "active": active, "components": comps}


def binding(handler, component=MM, target="MENU", arg=None, dynamic=False):
    b = {"target": target, "component": component, "handler": handler}
    if arg is not None:
        b["arg"] = arg
    if dynamic:
        b["dynamic"] = True
    return b


def button(name, en, ru, handler, pos, size=(BTN_W, BTN_H), component=MM, target="MENU", arg=None,
           color=ui_style.BUTTON_MENU, extra=None, children=None, active=True, font=22):
    comps = [rect(pos, size), ui_style.image(color),
             {"type": "Button", "fields": {"on_click": [binding(handler, component, target, arg)] if handler else []}}]
    comps += extra or []
    kids = [label("Label", en, ru, (0, 0), size, font)] + (children or [])
    return {"name": name, "active": active, "components": comps, "children": kids}


def window(name, children, active=False, color=ui_style.PANEL_DEEP, extra=None):
    return {"name": name, "active": active,
            "components": [rect(stretch=True), {"type": "Image", "fields": {"color": color}}] + (extra or []),
            "children": children}


def grid(i, cols=4, top=200, dx=290, dy=ROW, left=None):
    """Centre of cell i in a grid of buttons under a window's title."""
    row, col = divmod(i, cols)
    x0 = left if left is not None else -dx * (cols - 1) / 2
    return (x0 + col * dx, top - row * dy)


def title(en, ru):
    return label("TITLE", en, ru, (0, 300), (900, 60), 34)


def buttons_grid(items, cols=4, top=200, dx=290, dy=ROW, size=(BTN_W, BTN_H), font=22, left=None):
    """items: (name, en, ru, handler[, kwargs])"""
    out = []
    for i, it in enumerate(items):
        kw = {"size": size, "font": font, **(it[4] if len(it) > 4 else {})}
        out.append(button(it[0], it[1], it[2], it[3], grid(i, cols, top, dx, dy, left), **kw))
    return out


def back(name, handler, en="Back", ru="Назад", **kw):
    return button(name, en, ru, handler, (-500, -300), (220, BTN_H), **kw)


# ------------------------------------------------------------------ main menu and dialogs


# The main menu's buttons frame the car: the events down the left, the garage and settings down
# the right, the rest along the top between them; the car stands whole in the middle.
MAIN_SIZE, MAIN_TOP, MAIN_SIDE = (204, BTN_H), 305, 530
TOP_SIZE, TOP_DX = (160, BTN_H), 168
BOTTOM = -300  # the row along the bottom of the main menu


def main_menu():
    side = dict(cols=1, top=MAIN_TOP, size=MAIN_SIZE, font=20)
    kids = buttons_grid([
        ("FREE_RIDE", "Free ride", "Свободная езда", "START_FREE_RIDE"),
        ("PARKING", "Parking", "Парковка", "SELECT_PARKOVKA"),
        ("CHAMPIONSHIP", "Championship", "Чемпионат", "SELECT_RACING"),
        ("DRIFTING", "Drifting", "Дрифтинг", "DRIFTING_MENU"),
        ("DRAG", "Drag", "Драг", "DRAG_MENU"),
        ("RALLY", "Rally", "Ралли", "_RALLY_MENU"),
    ], left=-MAIN_SIDE, **side) + buttons_grid([
        ("GARAGE", "Garage", "Гараж", "_OPEN_COLOR_MENU"),
        ("OPTIONS", "Options", "Настройки", "OPTIONS_MENU"),
        ("WEATHER", "Weather", "Погода", "WEATHER_OPEN"),
        ("MORE", "More", "Ещё", "_OPEN_MORE"),
        ("ACHIEVEMENTS", "Achievements", "Достижения", "ACHIV_MENU", {"component": "ADS_FREE", "target": "MENU"}),
        ("ONLINE", "Online", "Онлайн", "OPEN_CLOSED_WINDOW"),
    ], left=MAIN_SIDE, **side) + buttons_grid([
        ("RATE", "Rate the game", "Оценить игру", "RATE_MENU"),
        ("SHARE", "Share", "Поделиться", "VK_MENU"),
        ("AD_FREE", "No adverts", "Без рекламы", "LINK", {"component": "ADS_FREE", "target": "MENU"}),
        ("PRIVACY", "Privacy", "Приватность", "OPEN_POLITIC"),
        ("QUIT", "Quit", "Выход", "QUIT_MENU"),
    ], cols=5, top=MAIN_TOP, dx=TOP_DX, size=TOP_SIZE, font=20)
    # Padlocks lie over the drift and drag buttons and lead to the locked-event notices; opaque,
    # so the button's own label does not show through theirs.
    lock = lambda i: grid(i, cols=1, top=MAIN_TOP, left=-MAIN_SIDE)
    kids.append(button("ZAMOK_DRIFT", "Drift: locked", "Дрифт: закрыто", "_SHOW_CLOSED_DRIFT", lock(3),
                       MAIN_SIZE, color=ui_style.LOCKED, font=20))
    kids.append(button("ZAMOK_DRAG", "Drag: locked", "Драг: закрыто", "_SHOW_CLOSED_DRAG", lock(4),
                       MAIN_SIZE, color=ui_style.LOCKED, font=20))
    # The bottom row: consent and language on the left, the progress in the middle, promotions right.
    kids.append(button("LANGUAGE", "", None, "CHANGE_LANGUAGE", (-300, BOTTOM), (200, BTN_H),
                       children=[{"name": "LANG_IMG", "components": [rect((-70, 0), (40, 30)),
                                                                      {"type": "Image", "fields": {}}]},
                                 label("LANGUAGE_TEXT", TEXTS["language_name"]["en"], None, (20, 0), (140, BTN_H))]))
    kids.append(button("REK", "New game!", "Новая игра!", "___OPEN_REK", (300, BOTTOM), (200, BTN_H)))
    kids.append(button("ADS_BANNER", "Off-road game", "Игра про бездорожье", "_OPEN_ADS_MENU", (520, BOTTOM),
                       (200, BTN_H)))
    kids.append(label("PROGRESS_TEXT", "0%", None, (0, BOTTOM - 15), (300, 50), 28))
    kids.append(label("PROGRESS_CAPTION", "Progress", "Прогресс", (0, BOTTOM + 25), (300, 40), 20))
    kids.append({"name": "GDPR_UI", "components": [rect((-520, BOTTOM), (200, BTN_H))], "children": [
        button("GDPR_BUTTON", "Consent", "Согласие", "_OPEN_GDPR_OPTIONS", (0, 0), (200, BTN_H))]})
    return window("MAIN_MENU_WIN", kids, active=True, color="#00000000")


def dialog(name, en, ru, items, text_en="", text_ru=""):
    kids = [title(en, ru)]
    if text_en:
        kids.append(label("MESSAGE", text_en, text_ru, (0, 120), (900, 160), 24))
    kids += buttons_grid(items, cols=len(items), top=-120)
    return window(name, kids)


# Story progress per map; CHECK_MISSIONS writes the counts each time the window opens.
STORY_MAPS = [("First map", "Первая карта"), ("Second map", "Вторая карта"), ("Winter map", "Зимняя карта")]


def story_window():
    rows = []
    for i, (en, ru) in enumerate(STORY_MAPS, 1):
        y = 160 - (i - 1) * 110
        rows.append(label("MAP%d_NAME" % i, en, ru, (-200, y), (360, BTN_H), 28))
        rows.append(label("MAP%d_TXT" % i, "", None, (200, y), (360, BTN_H), 32))
    return window("MISSIONS_WIN", [title("Story", "Сюжет")] + rows + [back("CLOSE", "_CLOSE_STORY")], extra=[
        {"type": "CHECK_MISSIONS", "fields": {"MAP%d_TXT" % i: "./MAP%d_TXT" % i for i in (1, 2, 3)}}])


def dialogs():
    ws = []
    ws.append(window("WELCOME_WINDOW", [
        title("Welcome!", "Добро пожаловать!"),
        label("MESSAGE", "The road from a novice to a professional starts here.",
              "Путь от новичка до профессионала начинается здесь.", (0, 120), (900, 120), 24),
        button("CLOSE", "Let's go", "Поехали", "CLOSE_WELCOME", (0, -60), color=ui_style.ACCENT),
        button("PRIVACY", "Privacy policy", "Политика конфиденциальности", "OPEN_PRIVACY", (0, -160), (400, BTN_H)),
        button("LANGUAGE2", "", None, "CHANGE_LANGUAGE", (0, -260), (200, BTN_H), children=[
            {"name": "LANG_IMG2", "components": [rect((-70, 0), (40, 30)), {"type": "Image", "fields": {}}]},
            label("LANGUAGE_TEXT2", TEXTS["language_name"]["en"], None, (20, 0), (140, BTN_H))]),
    ]))
    ws.append(window("WELCOME_TAP", [
        label("WELCO_TEXT", "Loading...", "Загрузка...", (0, -250), (600, 60), 30),
        label("WELCO_TEXT2", "Tap to start", "Нажмите, чтобы начать", (0, -250), (600, 60), 30, active=False),
    ], color="#00000000"))
    ws.append(window("LOADING_", [
        label("LOADING_TEXT", "Loading...", "Загрузка...", (0, 0), (600, 80), 40),
        {"name": "TIP", "components": [rect((0, -200), (1100, 100)), text_comp("", 22), {"type": "SOVET"}]},
    ], color="#000000ff"))
    ws.append(dialog("RATE_GAME_WIN", "Rate the game", "Оцените игру",
                     [("YES", "Rate", "Оценить", "RATE_MENU_YES"), ("NO", "Later", "Позже", "RATE_MENU_NO")],
                     "Do you like the game? Rate it on the store!", "Нравится игра? Оцените её в магазине!"))
    ws.append(dialog("QUIT_GAME_WIN", "Quit the game?", "Выйти из игры?",
                     [("YES", "Quit", "Выйти", "QUIT_MENU_YES"), ("NO", "Stay", "Остаться", "QUIT_MENU_NO")]))
    ws.append(dialog("VK_GAME_WIN", "Share with friends", "Поделитесь с друзьями",
                     [("OKAY", "Share", "Поделиться", "VK_MENU_OKAY"), ("CANCEL", "Cancel", "Отмена", "VK_MENU_CANCEL")]))
    ws.append(window("MORE_", [title("More", "Ещё")] + buttons_grid([
        ("MORE_GAMES", "More games", "Другие игры", "MORE_MENU"),
        ("BOOKS", "Books", "Книги", "_OPEN_BOOKS"),
        ("STORY", "Story", "Сюжет", "_OPEN_STORY"),
        ("TRUCKS", "Truck game", "Игра про грузовики", "_OPEN_TRUKA"),
        ("SHARE_POST", "Share post", "Поделиться записью", "VK_", {"component": "VK", "target": "UI/MORE_"}),
    ], cols=2) + [back("CLOSE", "_CLOSE_MORE")], extra=[{"type": "VK", "fields": {
        "ApplicationLink": link("store_page"),
        "Title": "Velmora HD", "Description": "Velkor: from a novice to a professional",
        "ImageUrl": link("share_image")}}]))
    ws.append(dialog("MORE_GAME_WIN", "More games", "Другие игры",
                     [("OKAY", "Open", "Открыть", "MORE_MENU_OKAY"), ("CANCEL", "Back", "Назад", "MORE_MENU_CANCEL")]))
    ws.append(story_window())
    # The same pages the books in the world open (assets/config/books.json).
    books = config("books")["books"]

    def page_text(book, lang_index):
        return book["title"][lang_index] + "\n\n" + book["text"][lang_index]

    def page(k, book):
        text = text_comp(page_text(book, 0), 19)
        text["fields"]["alignment"] = 0  # a page reads from its top left
        return {"name": "BOOK%d" % k, "active": False, "components": [
            rect((0, 40), (1000, 440)), text, lang(page_text(book, 0), page_text(book, 1))]}

    pages = [page(k, b) for k, b in enumerate(books, 1)]
    ws.append(window("BOOKS_", [title("Books", "Книги")] + pages + [
        label("NOT_AV", "This book has not been found yet", "Эта книга ещё не найдена", (0, 60), (900, 100), 26,
              active=False),
        label("KK", "1/25", None, (0, -200), (200, 50), 26),
        button("PREV", "<", None, "PREV", (-200, -200), (110, BTN_H), component="BOOKS_MENU", target="UI/BOOKS_"),
        button("NEXT", ">", None, "NEXT", (200, -200), (110, BTN_H), component="BOOKS_MENU", target="UI/BOOKS_"),
        back("CLOSE", "_CLOSE_BOOKS"),
    ], extra=[{"type": "BOOKS_MENU", "fields": {
        "BOOKS": ["./BOOK%d" % k for k in range(1, 26)], "NOT_AV": "./NOT_AV", "KK": "./KK",
        "CLICK": "MENU_CLICK", "NO": "MENU_CLOSED"}}]))
    promo = link("cross_promotion")
    ws.append(window("REK_WIN", [title("New game", "Новая игра"),
                                 button("INSTALL", "Install", "Установить", "___OPEN_URL", (-150, -120), arg=promo),
                                 button("PAGE", "Store page", "Страница", "OPEN_URL", (150, -120), arg=promo),
                                 back("CLOSE", "___CLOSE_REK", "Close", "Закрыть")]))
    ws.append(dialog("ADS_WINDOW", "Try our off-road game", "Попробуйте нашу игру про бездорожье",
                     [("ACCEPT", "Open", "Открыть", "_ACCEPT_ADS_MENU"), ("CANCEL", "No", "Нет", "_CANCEL_ADS_MENU")]))
    ws.append(dialog("CLOSED_WINDOW", "Coming soon", "Скоро",
                     [("OK", "OK", "ОК", "CLOSED_CLOSED_WINDOW")]))
    ws.append(dialog("OPEN_DRIFT", "Drifting is open!", "Открыт Дрифтинг!",
                     [("OK", "OK", "ОК", "_CLOSE_CLOSED_DRIFT")]))
    ws.append(dialog("OPEN_DRAG", "Drag is open!", "Открыт Драг!", [("OK", "OK", "ОК", "_CLOSE_CLOSED_DRAG")]))
    ws.append(dialog("CLOSED_DRIFT_", "Drifting is locked", "Дрифтинг закрыт",
                     [("OK", "OK", "ОК", "_CLOSE_CLOSED_DRIFT")], "Complete level 11 in the Parking!",
                     "Пройдите 11 уровень в режиме Парковка!"))
    ws.append(dialog("CLOSED_DRAG_", "Drag is locked", "Драг закрыт", [("OK", "OK", "ОК", "_CLOSE_CLOSED_DRAG")],
                     "Complete level 11 in the Drifting!", "Пройдите 11 уровень в режиме Дрифтинг!"))
    ws.append(dialog("CLEAR_CONFIG_WINDOW", "Reset the settings?", "Сбросить настройки?",
                     [("YES", "Reset", "Сбросить", "CLEAR_CONFIG"), ("NO", "Cancel", "Отмена", "CLEAR_CONFIG_CANCEL")]))
    ws.append(dialog("CLEAR_DATA_WINDOW", "Reset all progress?", "Сбросить весь прогресс?",
                     [("YES", "Reset", "Сбросить", "CLEAR_PLAYER_DATA"), ("NO", "Cancel", "Отмена", "CLEAR_DATA_CANCEL")]))
    ws.append(window("GDPR_OPTIONS", [title("Consent", "Согласие")] + buttons_grid([
        ("YES_TOGGLE", "Personalised ads", "Персональная реклама", None),
        ("NO_TOGGLE", "Plain ads", "Обычная реклама", None),
        ("ADS_PRIVACY", "Ads privacy", "Конфиденциальность рекламы", "OPEN_PRIVACY2"),
    ], cols=3) + [back("CLOSE", "CLOSE_GDPR_OPTIONS")]))
    return ws


# ------------------------------------------------------------------ free ride, settings, garage


def weather_setup():
    maps = [button("MAP%d" % (i + 1), en, ru, "_SELECT_MAP%d" % (i + 1), (-300 + 300 * i, 180))
            for i, (en, ru) in enumerate([("Summer", "Лето"), ("Second map", "Вторая карта"), ("Winter", "Зима")])]
    weathers = []
    for i, (name, h, en, ru) in enumerate([("SUNNY_BORDER", "SUNNY", "Sunny", "Солнечно"),
                                           ("RAIN_BORDER", "RAIN", "", None),
                                           ("FOG_BORDER", "FOG", "Fog", "Туман"),
                                           ("NIGHT_BORDER", "NIGHT", "Night", "Ночь")]):
        kids = []
        if name == "RAIN_BORDER":
            kids = [label("RAIN_BLOCK", "Rain", "Дождь", (0, 0), (BTN_W, BTN_H)),
                    label("SNOW_BLOCK", "Snow", "Снег", (0, 0), (BTN_W, BTN_H), active=False)]
        weathers.append(button(name, en, ru, h, grid(i, 4, 40), children=kids))
    return window("WEATHER_SETUP", [title("Map and weather", "Карта и погода")] + maps + weathers + [
        button("DRIVE", "Drive!", "Поехали!", "_START_FREE_RIDE", (0, -150), (300, 100), color=ui_style.ACCENT),
        back("BACK", "VK_MENU_CANCEL")])


# Setting rows: a caption, then the setting's buttons across the rest of the row. A window's rows
# fill one column across the screen or, when they are many, two side by side.
WIDE = (-630, 630)
LEFT, RIGHT = (-630, -10), (10, 630)
CAPTION_W = 200


def option_row(prefix, values, handlers_, y, en, ru, span=WIDE):
    """A caption and the buttons of one setting, in the span (x from, x to) of the window."""
    x0, x1 = span
    kids = [label(prefix + "_CAPTION", en, ru, (x0 + CAPTION_W / 2, y), (CAPTION_W, BTN_H), 20)]
    n = len(values)
    gap = 10
    width = min(180, (x1 - x0 - CAPTION_W - gap * n) / n)
    for i, (name, v_en, v_ru, h) in enumerate(zip(values, *handlers_)):
        x = x0 + CAPTION_W + gap + i * (width + gap) + width / 2
        b = button(name, v_en, v_ru, h, (x, y), (width, BTN_H), color=ui_style.CHOICE)
        b["components"][2]["fields"]["disabled_color"] = ui_style.CHOSEN_TINT
        kids.append(b)
    return kids


def rows(layout, top=200, span=WIDE):
    kids = []
    for i, (prefix, names, ens, rus, hs, en, ru) in enumerate(layout):
        kids += option_row(prefix, names, (ens, rus, hs), top - i * ROW, en, ru, span)
    return kids


OFF_ON = (["Off", "On"], ["Выкл", "Вкл"])
LMH = (["Low", "Medium", "High"], ["Низко", "Средне", "Высоко"])


def onoff(prefix, key, en, ru, handler_prefix=None):
    hp = handler_prefix or ("SET_" + key)
    return (prefix, [key + "_OFF", key + "_ON"], OFF_ON[0], OFF_ON[1], [hp + "_OFF", hp + "_ON"], en, ru)


def settings():
    ws = []
    ws.append(window("OPTIONS_WINDOW", [title("Options", "Настройки")] + buttons_grid([
        ("SOUND", "Sound", "Звук", "_AUDIO_OPTIONS_OPEN"),
        ("VIDEO", "Video", "Графика", "_VIDEO_OPTIONS_OPEN"),
        ("CONTROLS", "Controls", "Управление", "_CONTROLS_OPTIONS_OPEN"),
        ("GAME", "Game", "Игра", "_GAME_OPTIONS_OPEN"),
        ("CAR_SETUP", "Car set-up", "Настройка машины", "CAR_SETUP_OPEN"),
    ], cols=3) + [back("CLOSE", "CLOSE_WELCOME")]))
    sliders = []
    for i, (name, h, en, ru) in enumerate([("MASTER_VOLUME", "_MASTER_VOL", "Master", "Общая громкость"),
                                           ("ENGINE_VOLUME", "_ENGINE_VOL", "Engine", "Двигатель"),
                                           ("RADIO_VOLUME", "_RADIO_VOL", "Radio", "Радио")]):
        y = 180 - 100 * i
        sliders.append(label(name + "_CAPTION", en, ru, (-400, y), (260, 50)))
        sliders.append({"name": name, "components": [
            rect((0, y), (440, BTN_H)), ui_style.image("#4a5266ff", ui_style.ROUND_SPRITE),
            {"type": "Slider", "fields": {"track": 30, "knob": ui_style.ROUND_SPRITE, "on_value_changed": [binding(h, dynamic=True)]}}]})
        sliders.append(label(name + "_TEXT", "100%", None, (320, y), (120, 50)))
    ws.append(window("AUDIO_OPTIONS", [title("Sound", "Звук")] + sliders + [back("BACK", "__AUDIO_OPTIONS_BACK")]))
    lmh3 = lambda p, key, h, en, ru: (p, [key + "_LOW", key + "_MED", key + "_HIGH"], LMH[0], LMH[1],
                                      [h + "_LOW", h + "_MED", h + "_HIGH"], en, ru)
    video = rows([
        lmh3("TEXTURE", "TEXTURE", "SET_TEXTURE", "Image quality", "Качество"),
        lmh3("DISTANCE", "DISTANCE", "SET_DISTANCE", "View distance", "Дальность"),
        lmh3("TERRAIN", "TERRAIN", "SET_TERRAIN", "Terrain", "Ландшафт"),
    ], span=LEFT) + rows([
        ("MOTION", ["MOTION_OFF", "MOTION_ON"], OFF_ON[0], OFF_ON[1], ["SET_MOTION_OFF", "SET_MOTION_ON"],
         "Motion blur", "Размытие"),
        onoff("BLOOM", "BLOOM", "Bloom", "Свечение"),
        onoff("FPS", "FPS", "Vertical sync", "Верт. синхронизация"),
        ("FILTERING", ["FILTERING_OFF", "FILTERING_ON"], OFF_ON[0], OFF_ON[1],
         ["_SET_FILTERING_OFF", "_SET_FILTERING_ON"], "Filtering", "Фильтрация"),
    ], span=RIGHT) + rows([
        ("RENDER", ["RENDER_%d" % i for i in range(1, 6)], ["60%", "75%", "80%", "85%", "90%"],
         ["60%", "75%", "80%", "85%", "90%"], ["SET_RENDER_%d" % i for i in range(1, 6)],
         "Resolution", "Разрешение"),
    ], top=200 - 4 * ROW)
    ws.append(window("VIDEO_OPTIONS", [title("Video", "Графика")] + video + [back("BACK", "_VIDEO_OPTIONS_BACK")]))
    controls = rows([
        ("CONTROL", ["CONTROL_1", "CONTROL_2", "CONTROL_3"], ["Arrows", "Wheel", "Tilt"], ["Стрелки", "Руль", "Наклон"],
         ["SET_CONTROL_1", "SET_CONTROL_2", "SET_CONTROL_3"], "Controls", "Управление"),
        ("STYLE", ["ARCADE_BUTTON", "SIMULATOR_BUTTON"], ["Arcade", "Simulator"], ["Аркада", "Симулятор"],
         ["_SET_ARCADE_", "_SET_SIMLUATOR_"], "Handling", "Управляемость"),
    ], span=LEFT) + rows([
        ("HELP", ["CONTROL_0", "HELP_1", "HELP_2", "HELP_3"], ["Off", "Low", "Medium", "High"],
         ["Выкл", "Низко", "Средне", "Высоко"], ["SET_HELP_0", "SET_HELP_1", "SET_HELP_2", "SET_HELP_3"],
         "Steering help", "Помощь руля"),
        ("GEAR", ["GEAR_OFF", "GEAR_ON"], ["Automatic", "Manual"], ["Автомат", "Механика"],
         ["SET_GEAR_OFF", "SET_GEAR_ON"], "Gearbox", "Коробка"),
    ], top=200 - 2 * ROW, span=LEFT) + rows([
        onoff("CAM", "CAM", "Look around", "Обзор"),
        onoff("HANDS", "HANDS", "Hands", "Руки"),
        ("VIBRATION", ["VIBRATION_OFF", "VIBRATION_ON"], OFF_ON[0], OFF_ON[1],
         ["_SET_VIBRATION_OFF", "_SET_VIBRATION_ON"], "Vibration", "Вибрация"),
    ], span=RIGHT)
    ws.append(window("CONTROL_OPTIONS", [title("Controls", "Управление")] + controls +
                     [back("BACK", "_CONTROLS_OPTIONS_BACK")]))
    ws.append(window("TILT_OPTIONS", [title("Tilt sensitivity", "Чувствительность наклона")] + rows([
        ("TILT", ["TILT_LOW", "TILT_MED", "TILT_HIGH"], LMH[0], LMH[1], ["_SET_TILT_LOW", "_SET_TILT_MED", "_SET_TILT_HIGH"],
         "Sensitivity", "Чувствительность")]) + [back("BACK", "TILT_BACK")]))
    # The keychain heads its column, so its list drops down inside the screen.
    keychain = {"name": "KEYCHAIN", "components": [rect((420, 200), (400, BTN_H)),
                                                   {"type": "BRELOK_", "fields": {"RUS": "./RUS", "ENG": "./ENG", "RUS_": "./RUS",
                                                    "ENG_": "./ENG"}}],
                "children": [dropdown("RUS", ["Нет", "Подкова", "Кубик", "Звезда"], "SAVE_BRELOK_RUS"),
                             dropdown("ENG", ["None", "Horseshoe", "Dice", "Star"], "SAVE_BRELOK_ENG")]}
    ws.append(window("GAME_OPTIONS", [title("Game", "Игра")] + rows([
        onoff("TRAFFIC", "TRAFFIC", "Traffic", "Трафик"),
        onoff("STORY", "STORY", "Story", "Сюжет"),
        onoff("ANIMALS", "ANIMALS", "Animals", "Животные"),
    ], span=LEFT) + rows([
        onoff("GRASS", "GRASS", "Trees and grass", "Деревья и трава"),
        onoff("POLICE", "POLICE", "Police", "Полиция"),
    ], top=200 - ROW, span=RIGHT) + [
          label("KEYCHAIN_CAPTION", "Keychain", "Брелок", (RIGHT[0] + CAPTION_W / 2, 200),
                (CAPTION_W, BTN_H), 20), keychain,
          button("RESET_SETTINGS", "Reset settings", "Сбросить настройки", "CONFIG_WINDOW", (-150, -200),
                 color=ui_style.DANGER),
          button("RESET_PROGRESS", "Reset progress", "Сбросить прогресс", "DATA_WINDOW", (150, -200),
                 color=ui_style.DANGER),
          back("BACK", "__GAME_OPTIONS_BACK")]))
    aid = lambda k, en, ru: onoff(k, k, en, ru)
    indicator = lambda n, y: {"name": n, "components": [rect((420, y), (60, 50)), ui_style.image("#ffffff",
                                                                                                ui_style.ROUND_SPRITE)]}
    # What each setting does, beside its buttons.
    info = lambda k, y, en, ru: label(k + "_INFO", en, ru, (195, y), (360, BTN_H), 15)
    ws.append(window("CAR_SETUP_WINDOW", [title("Car set-up", "Настройка машины")] +
                     rows([aid("ABS", "ABS", "ABS"), aid("TCS", "Traction control", "Антипробуксовка"),
                           aid("ESP", "Stability control", "Стабилизация")]) +
                     [info("ABS", 200, "Wheels do not lock under hard braking:\nthe car still steers",
                           "Колёса не блокируются при резком\nторможении: машина слушается руля"),
                      info("TCS", 200 - ROW, "Less wheelspin when you pull away", "Меньше пробуксовки колёс при разгоне"),
                      info("ESP", 200 - 2 * ROW, "Brakes single wheels to stop a skid",
                           "Подтормаживает колёса, чтобы\nмашину не занесло"),
                      indicator("CARSET_IMG1", 200), indicator("CARSET_IMG2", 200 - ROW),
                      indicator("CARSET_IMG3", 200 - 2 * ROW),
                      button("MORE", "More", "Ещё", "CAR_SETUP_MORE", (0, -150)), back("BACK", "CAR_SETUP_CLOSE")]))
    ws.append(window("CAR_SETUP_WINDOW2", [title("Car set-up", "Настройка машины")] +
                     rows([onoff("BPAN", "BPAN", "Lowered style", "Стиль БПАН"),
                           onoff("DEFORM", "DEFORM", "Damage", "Повреждения")]) +
                     [info("BPAN", 200, "The body sits low over the wheels", "Кузов занижен над колёсами"),
                      info("DEFORM", 200 - ROW, "Crashes dent the body and break the lights",
                           "Удары мнут кузов и бьют фары"),
                      indicator("CARSET_IMG4", 200), back("BACK", "CAR_SETUP_MORE_CLOSE")]))
    return ws


def dropdown(name, options, handler):
    return {"name": name, "components": [rect((0, 0), (400, BTN_H)), ui_style.image(ui_style.BUTTON_MENU),
                                         {"type": "Dropdown", "fields": {"options": options, "on_value_changed": [
                                             binding(handler, "BRELOK_", "UI/GAME_OPTIONS/KEYCHAIN")]}}]}


PAINT_NAMES = {"WHITE_TEX": ("White", "Белый"), "BLACK_TEX": ("Black", "Чёрный"), "BLUE_TEX": ("Blue", "Синий"),
               "DARK_BLUE_TEX": ("Dark blue", "Тёмно-синий"), "DARK_GREEN_TEX": ("Dark green", "Тёмно-зелёный"),
               "FIOLET_TEX": ("Violet", "Фиолетовый"), "GREEN_TEX": ("Green", "Зелёный"),
               "ORANGE_TEX": ("Orange", "Оранжевый"), "PINK_TEX": ("Pink", "Розовый"), "RED_TEX": ("Red", "Красный"),
               "YELLOW_TEX": ("Yellow", "Жёлтый")}
# Each paint button in the order of the stored values, named by the texture it puts on the car:
# values 9 and 10 take each other's texture, so the button of _SET_YELLOW_COLOR paints red.
PAINT_HANDLERS = [(h, *PAINT_NAMES[tex]) for h, tex in [
    ("_SET_COLOR_WHITE", "WHITE_TEX"), ("_SET_BLACK_COLOR", "BLACK_TEX"), ("_SET_BLUE_COLOR", "BLUE_TEX"),
    ("_SET_DARK_BLUE_COLOR", "DARK_BLUE_TEX"), ("_SET_DARK_GREEN_COLOR", "DARK_GREEN_TEX"),
    ("_SET_FIOLET_COLOR", "FIOLET_TEX"), ("_SET_GREEN_COLOR", "GREEN_TEX"), ("_SET_ORANGE_COLOR", "ORANGE_TEX"),
    ("_SET_PINK_COLOR", "PINK_TEX"), ("_SET_YELLOW_COLOR", "RED_TEX"), ("_SET_RED_COLOR", "YELLOW_TEX")]]
RIM_HANDLERS = [("_SET_RIM_WHITE", "Silver", "Серебро"), ("_SET_BLACK_RIM", "Black", "Чёрный"),
                ("_SET_BLUE_RIM", "Cyan", "Бирюзовый"), ("_SET_DARK_BLUE_RIM", "Blue", "Синий"),
                ("_SET_DARK_GREEN_RIM", "Dark green", "Тёмно-зелёный"), ("_SET_PINK_RIM", "Purple", "Пурпурный"),
                ("_SET_GREEN_RIM", "Green", "Зелёный"), ("_SET_YELLOW_RIM", "Gold", "Золото"),
                ("_SET_FIOLET_RIM", "Violet", "Фиолетовый"), ("_SET_ORANGE_RIM", "Bronze", "Бронза"),
                ("_SET_RED_RIM", "Red", "Красный")]


CHOOSER_TOP = 220  # the colour buttons sit under the title, above the car: its wheels stay in view
CHOOSER = {"size": (190, BTN_H)}  # six to a row, 200 apart


def garage():
    from gen_menu import BROWSER_STYLES
    ws = []
    ws.append(window("COLOR_MENU_CHOOSE", [title("Garage", "Гараж")] + buttons_grid([
        ("PAINT", "Paint", "Краска", "_OPEN_STANDART_COLORS"),
        ("RIMS", "Rims", "Диски", "_OPEN_RIMS_COLORS"),
        ("STYLES", "Styles", "Стили", "_OPEN_STYLES"),
    ], cols=3, top=-200) + [back("BACK", "_CLOSE_COLOR_MENU")], color="#00000000"))
    ws.append(window("STANDART_COLORS", [title("Paint", "Краска")] + buttons_grid(
        [(h[1:], en, ru, h, CHOOSER) for h, en, ru in PAINT_HANDLERS], cols=6, top=CHOOSER_TOP, dx=200) +
        [back("BACK", "_CLOSE_STANDART_COLORS")], color="#00000000"))
    ws.append(window("RIMS_MENU", [title("Rims", "Диски")] + buttons_grid(
        [(h[1:], en, ru, h, CHOOSER) for h, en, ru in RIM_HANDLERS], cols=6, top=CHOOSER_TOP, dx=200) +
        [back("BACK", "_CLOSE_RIMS_COLORS")], color="#00000000"))
    fields = {n: n for n in BROWSER_STYLES}
    fields.update({"CAR_OBJ": "CAR_STYLE/BODY", "CLOSED_WIN": "./CLOSED_WIN",
                   "CLOSED_TEXT": "./CLOSED_WIN/CLOSED_TEXT", "NAME": "./NAME", "NAME2": "./NAME2", "SELECT": "MENU_SELECT", "CLICK": "MENU_CLICK",
                   "NOT_AVIABLE": "MENU_CLOSED"})
    ws.append(window("STYLE_MENU", [
        label("NAME", "", None, (0, 300), (700, 60), 32), label("NAME2", "", None, (0, 250), (300, 40), 22),
        button("PREV", "<", None, "PREV", (-300, -220), (120, BTN_H), component="STYLES_SELECT", target="UI/STYLE_MENU"),
        button("NEXT", ">", None, "NEXT", (300, -220), (120, BTN_H), component="STYLES_SELECT", target="UI/STYLE_MENU"),
        button("ACCEPT", "Choose", "Выбрать", "ACCEPT_SKIN", (0, -220), component="STYLES_SELECT",
               target="UI/STYLE_MENU", color=ui_style.ACCENT),
        # After the Choose button, so the notice of a locked style lies over it and takes its clicks.
        {"name": "CLOSED_WIN", "active": False, "components": [rect((0, -220), (440, 90)),
                                                               ui_style.image("#a01818ee", ui_style.PANEL_SPRITE)],
         "children": [label("CLOSED_TEXT", "", None, (0, 0), (430, 86), 22)]},
        back("BACK", "_CLOSE_STLES"),
    ], color="#00000000", extra=[{"type": "STYLES_SELECT", "fields": fields}]))
    return ws


# ------------------------------------------------------------------ events

FAMILIES = [
    # window prefix, tab handler stem, component, title en/ru, back handler
    ("PARKOVKA", "PARKOVKA", "LEVEL_ID", "Parking", "Парковка", "BACK_PARKOVKA"),
    ("RACING", "RACING", "RACING_ID1", "Championship", "Чемпионат", "BACK_PARKOVKA"),
    ("DRIFT", "DRIFT", "DRIFT_ID", "Drifting", "Дрифтинг", "DRIFTING_CLOSE"),
    ("DRAG", "DRAG", "DRAG_ID", "Drag", "Драг", "DRAG_CLOSE"),
    ("RALLY", "_RALLY", "RALLY_ID", "Rally", "Ралли", "_RALLY_CLOSE"),
]
GROUP_HANDLERS = {
    "RALLY": ["_SELECT_RALLY_1_LEVELS", "_SELECT_RALLY_2_LEVELS", "_SELECTRALLY_3_LEVELS"],
}
NOTICES = [("PARKOVKA_CLOSED", "CLOSED_PARKOVKA", "Complete level 11 to open the next levels!",
            "Пройдите 11 уровень, чтобы открыть следующие уровни!"),
           ("RACING_CLOSED", "CLOSED_RACING", "Complete level 11 to open the next levels!",
            "Пройдите 11 уровень, чтобы открыть следующие уровни!"),
           ("RACING_CLOSED2", "CLOSED_DRIFT", "Complete the previous levels first!",
            "Сначала пройдите предыдущие уровни!"),
           ("DRAG_CLOSED", "CLOSED_DRAG", "Complete the previous levels first!", "Сначала пройдите предыдущие уровни!"),
           ("RALLY_CLOSED", "CLOSED_RALLY", "Complete the previous levels first!", "Сначала пройдите предыдущие уровни!")]


def level_button(win, group, level, component):
    path = "UI/%s/%s_%d_LEVELS/LEVEL_%d" % (win, win[:-4], group, level)
    i = (level - 1) % 12
    return {"name": "LEVEL_%d" % level, "components": [
        rect(grid(i, 6, 120, 170, 110), (150, 90)), ui_style.image("#333333"),
        {"type": "Button", "fields": {"on_click": [binding("SELECT_LEVEL", component, path)]}},
        {"type": component, "fields": {"ID": level, "CLOSED_SND": "MENU_CLOSED", "START_SND": "MENU_START",
                                       "MESTO_IMG": "./MESTO", "MESTO1": "MESTO1", "MESTO2": "MESTO2",
                                       "MESTO3": "MESTO3"}}],
        "children": [label("Label", str(level), None, (0, 10), (150, 60), 30),
                     {"name": "MESTO", "components": [rect((50, -25), (36, 36)),
                                                      {"type": "Image", "fields": {"color": [1, 1, 1, 0],
                                                                                   "raycast_target": False}}]}]}


def event_windows():
    ws = []
    for prefix, stem, comp, en, ru, back_h in FAMILIES:
        win = prefix + "_WIN"
        groups = GROUP_HANDLERS.get(prefix, ["SELECT_%s_%d_LEVELS" % (prefix, g) for g in (1, 2, 3)])
        tabs = [button("%s_%d" % (prefix, g), "%d-%d" % (12 * g - 11, 12 * g), None, groups[g - 1],
                       (-300 + 300 * (g - 1), 220), (280, BTN_H)) for g in (1, 2, 3)]
        panels = [{"name": "%s_%d_LEVELS" % (prefix, g), "active": g == 1, "components": [rect(stretch=True)],
                   "children": [level_button(win, g, lv, comp) for lv in range(12 * g - 11, 12 * g + 1)]}
                  for g in (1, 2, 3)]
        extra_buttons = {
            "PARKOVKA": [button("PRACTICE", "Practice", "Тренировка", "START_PARKOVKA", (500, -300), (220, BTN_H))],
            "RACING": [button("PRACTICE", "Practice", "Тренировка", "START_RACING", (500, -300), (220, BTN_H))],
            "DRIFT": [button("FREE_DRIFT", "Free drift", "Свободный дрифт", "DRIFTING_FREE_MODE", (500, -300),
                             (220, BTN_H))],
            "RALLY": [button("PRACTICE", "Practice", "Тренировка", "_SELECT_RALLY", (500, -300), (220, BTN_H))],
        }.get(prefix, [])
        ws.append(window(win, [title(en, ru)] + tabs + panels + extra_buttons + [back("BACK", back_h)],
                         extra=[{"type": "AudioSource", "fields": {"play_on_awake": False, "volume": 0.4}},
                                {"type": "TRACK_SELECT", "fields": {"CLIPS": ["MENU_MUSIC_1", "MENU_MUSIC_2"]}}]))
    for name, handler, en, ru in NOTICES:
        ws.append(dialog(name, "Locked", "Закрыто", [("OK", "OK", "ОК", handler)], en, ru))
    return ws


# ------------------------------------------------------------------ the game service's screens

# Above every other canvas of the menu and of the driving interface.
SERVICE_SORT_ORDER = 100
SERVICE_COLUMNS = 3
SERVICE_BOTTOM = -312  # the service screen's buttons, along the bottom edge


def text_field(name, pos, size, font, align=4):
    return {"name": name, "components": [rect(pos, size), {"type": "Text", "fields": {
        "font_size": font, "alignment": align, "raycast_target": False}}]}


def board_view(name, en, ru):
    return {"name": name, "active": False, "components": [rect(stretch=True)], "children": [
        title(en, ru),
        label("BEST_CAPTION", "Best", "Лучший", (-150, 80), (260, 60), 28),
        text_field("BEST", (150, 80), (260, 60), 32),
        label("LAST_CAPTION", "Latest", "Последний", (-150, -20), (260, 60), 28),
        text_field("LAST", (150, -20), (260, 60), 32)]}


def service_screen():
    """The achievement list and the two leaderboards, a prefab with its own canvas so the menu
    and every driving scene show the same screens on top of their own interface."""
    # Sixteen two-line entries a column, 15 px a line: 480 units between the count and the buttons.
    columns = [text_field("COLUMN%d" % (i + 1), (-400 + 400 * i, -8), (390, 480), 13, align=0)
               for i in range(SERVICE_COLUMNS)]
    achievements = {"name": "ACHIEVEMENTS", "active": False, "components": [rect(stretch=True)],
                    "children": [title("Achievements", "Достижения"),
                                 text_field("COUNT", (0, 255), (600, 40), 22),
                                 text_field("PAGE", (-500, SERVICE_BOTTOM), (160, 56), 22),
                                 button("MORE", "Next page", "Дальше", "NEXT_PAGE", (-300, SERVICE_BOTTOM),
                                        (220, BTN_H),
                                        component="SERVICE_SCREEN", target="../../..")] + columns}
    close = button("CLOSE", "Close", "Закрыть", "HIDE_SCREEN", (500, SERVICE_BOTTOM), (220, BTN_H),
                   component="SERVICE_SCREEN", target="../..")
    win = window("WINDOW", [achievements, board_view("DRIFT_BOARD", "Best drift", "Лучший дрифт"),
                            board_view("RALLY_BOARD", "Best rally", "Лучшее ралли"), close],
                 color="#0a0f16ff")

    def board(view):
        return {"VIEW": "WINDOW/" + view, "BEST": "WINDOW/%s/BEST" % view, "LAST": "WINDOW/%s/LAST" % view}

    return {"name": "SERVICE_SCREEN", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": SERVICE_SORT_ORDER}},
        {"type": "SERVICE_SCREEN", "fields": {
            "WINDOW": "WINDOW", "ACHIEVEMENTS": "WINDOW/ACHIEVEMENTS", "COUNT": "WINDOW/ACHIEVEMENTS/COUNT",
            "COLUMNS": ["WINDOW/ACHIEVEMENTS/COLUMN%d" % (i + 1) for i in range(SERVICE_COLUMNS)],
            "PAGE": "WINDOW/ACHIEVEMENTS/PAGE",
            "DRIFT": board("DRIFT_BOARD"), "RALLY": board("RALLY_BOARD")}}],
        "children": [win]}


def write_service_screen():
    path = ROOT / "assets" / "prefabs" / "SERVICE_SCREEN.json"
    path.write_text(json.dumps(service_screen(), ensure_ascii=False, indent=1) + "\n")


# ------------------------------------------------------------------ the scene


def menu_manager_fields():
    from gen_menu import PAINTS, MENU_STYLES
    f = {}
    windows = {  # field -> path
        "MAIN_MENU_WIN": "UI/MAIN_MENU_WIN", "WELCO_TEXT": "UI/WELCOME_TAP/WELCO_TEXT",
        "WELCO_TEXT2": "UI/WELCOME_TAP/WELCO_TEXT2", "REK": "UI/MAIN_MENU_WIN/REK",
        "ADS_BANNER": "UI/MAIN_MENU_WIN/ADS_BANNER", "ZAMOK_DRIFT": "UI/MAIN_MENU_WIN/ZAMOK_DRIFT",
        "ZAMOK_DRAG": "UI/MAIN_MENU_WIN/ZAMOK_DRAG", "GDPR_UI": "UI/MAIN_MENU_WIN/GDPR_UI",
        "RAIN_BLOCK": "UI/WEATHER_SETUP/RAIN_BORDER/RAIN_BLOCK",
        "SNOW_BLOCK": "UI/WEATHER_SETUP/RAIN_BORDER/SNOW_BLOCK",
        "CAR_OBJ": "CAR/BODY", "CAR_OBJ_STYLE": "CAR_STYLE",
    }
    for n in ["WELCOME_WINDOW", "WELCOME_TAP", "LOADING_", "WEATHER_SETUP", "OPTIONS_WINDOW", "RATE_GAME_WIN",
              "QUIT_GAME_WIN", "VK_GAME_WIN", "MORE_GAME_WIN", "MORE_", "BOOKS_", "MISSIONS_WIN", "REK_WIN", "ADS_WINDOW",
              "CLOSED_WINDOW", "OPEN_DRIFT", "OPEN_DRAG", "CLOSED_DRIFT_", "CLOSED_DRAG_", "CLEAR_DATA_WINDOW",
              "CLEAR_CONFIG_WINDOW", "GDPR_OPTIONS", "AUDIO_OPTIONS", "VIDEO_OPTIONS", "CONTROL_OPTIONS",
              "TILT_OPTIONS", "GAME_OPTIONS", "CAR_SETUP_WINDOW", "CAR_SETUP_WINDOW2", "COLOR_MENU_CHOOSE",
              "STANDART_COLORS", "RIMS_MENU", "STYLE_MENU", "PARKOVKA_CLOSED", "RACING_CLOSED",
              "RACING_CLOSED2", "DRAG_CLOSED", "RALLY_CLOSED"]:
        windows[n] = "UI/" + n
    for prefix, *_ in FAMILIES:
        windows[prefix + "_WIN"] = "UI/%s_WIN" % prefix
        for g in (1, 2, 3):
            windows["%s_%d_LEVELS" % (prefix, g)] = "UI/%s_WIN/%s_%d_LEVELS" % (prefix, prefix, g)
            f["%s_%d" % (prefix, g)] = "UI/%s_WIN/%s_%d" % (prefix, prefix, g)
    f.update(windows)
    for i in (1, 2, 3):
        f["MAP%d" % i] = "UI/WEATHER_SETUP/MAP%d" % i
    for n in ["SUNNY_BORDER", "RAIN_BORDER", "FOG_BORDER", "NIGHT_BORDER"]:
        f[n] = "UI/WEATHER_SETUP/" + n
    f.update({"LANG_IMG": "UI/MAIN_MENU_WIN/LANGUAGE/LANG_IMG",
              "LANGUAGE_TEXT": "UI/MAIN_MENU_WIN/LANGUAGE/LANGUAGE_TEXT",
              "LANG_IMG2": "UI/WELCOME_WINDOW/LANGUAGE2/LANG_IMG2",
              "LANGUAGE_TEXT2": "UI/WELCOME_WINDOW/LANGUAGE2/LANGUAGE_TEXT2",
              "PROGRESS_TEXT": "UI/MAIN_MENU_WIN/PROGRESS_TEXT",
              "CARSET_IMG1": "UI/CAR_SETUP_WINDOW/CARSET_IMG1", "CARSET_IMG2": "UI/CAR_SETUP_WINDOW/CARSET_IMG2",
              "CARSET_IMG3": "UI/CAR_SETUP_WINDOW/CARSET_IMG3", "CARSET_IMG4": "UI/CAR_SETUP_WINDOW2/CARSET_IMG4"})
    for n in ["MASTER_VOLUME", "ENGINE_VOLUME", "RADIO_VOLUME"]:
        f[n] = "UI/AUDIO_OPTIONS/" + n
        f[n + "_TEXT"] = "UI/AUDIO_OPTIONS/%s_TEXT" % n
    option_windows = {
        "VIDEO_OPTIONS": ["TEXTURE_LOW", "TEXTURE_MED", "TEXTURE_HIGH", "DISTANCE_LOW", "DISTANCE_MED",
                          "DISTANCE_HIGH", "TERRAIN_LOW", "TERRAIN_MED", "TERRAIN_HIGH", "MOTION_OFF", "MOTION_ON",
                          "BLOOM_OFF", "BLOOM_ON", "FPS_OFF", "FPS_ON", "FILTERING_OFF", "FILTERING_ON"] +
                         ["RENDER_%d" % i for i in range(1, 6)],
        "CONTROL_OPTIONS": ["CONTROL_1", "CONTROL_2", "CONTROL_3", "ARCADE_BUTTON", "SIMULATOR_BUTTON",
                            "CONTROL_0", "HELP_1", "HELP_2", "HELP_3", "GEAR_OFF", "GEAR_ON", "CAM_OFF", "CAM_ON",
                            "HANDS_OFF", "HANDS_ON", "VIBRATION_OFF", "VIBRATION_ON"],
        "TILT_OPTIONS": ["TILT_LOW", "TILT_MED", "TILT_HIGH"],
        "GAME_OPTIONS": ["TRAFFIC_OFF", "TRAFFIC_ON", "STORY_OFF", "STORY_ON", "ANIMALS_OFF", "ANIMALS_ON",
                         "GRASS_OFF", "GRASS_ON", "POLICE_OFF", "POLICE_ON"],
        "CAR_SETUP_WINDOW": ["ABS_OFF", "ABS_ON", "TCS_OFF", "TCS_ON", "ESP_OFF", "ESP_ON"],
        "CAR_SETUP_WINDOW2": ["BPAN_OFF", "BPAN_ON", "DEFORM_OFF", "DEFORM_ON"],
    }
    for win, names in option_windows.items():
        for n in names:
            f[n] = "UI/%s/%s" % (win, n)
    for n in PAINTS + MENU_STYLES:
        f[n] = n
    f.update({"RUS_LANG": "RUS_LANG", "ENG_LANG": "ENG_LANG", "EFFECT": "Main Camera", "PC2": "Main Camera",
              "GRASS_COLOR": "MENU_GRASS", "WHEEL": "WHEEL", "DISKI": "DISKI", "NORM_WHEEL": "NORM_WHEEL",
              "CLICK": "MENU_CLICK", "START_SND": "MENU_START", "OPEN": "MENU_OPEN", "COLOR_SND": "MENU_COLOR",
              "ImageUrl": link("share_image")})
    return f


CAMERA_AT, CAMERA_TURN = (3.2, 1.6, -4.5), (10, -35)  # position, pitch and yaw in degrees
CAR_YAW = 115  # three quarters from the front: the camera sees the wheels of the car's right side


def in_front_of_camera(distance, drop):
    pitch, yaw = (math.radians(a) for a in CAMERA_TURN)
    ahead = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    return [round(c + distance * a - (drop if i == 1 else 0), 3) for i, (c, a) in enumerate(zip(CAMERA_AT, ahead))]


STYLE_CAR_AT = in_front_of_camera(1.1, 0.15)  # its origin is at the wheels' foot: lower it by half its height


def showroom():
    """The garage the car stands in: a tiled floor with a turntable under the car, panelled walls
    on every side the camera or a turned car shows, strip lamps along their tops. Walls cast no
    shadow: the sun comes through the open roof."""
    def box(name, pos, size, material, rot=0, shadows=False):
        return {"name": name, "position": list(pos), "rotation": [0, rot, 0], "scale": list(size), "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "box", "material": material, "cast_shadows": shadows}}]}
    half, high = 10, 7
    kids = [{"name": "TILES", "scale": [2 * half, 1, 2 * half], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": "MENU_FLOOR"}}]},
        {"name": "TURNTABLE", "position": [0, 0.004, 0], "scale": [5.2, 0.004, 5.2], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "material": "MENU_TURNTABLE",
                                                "cast_shadows": False}}]},
        {"name": "TURNTABLE_RIM", "position": [0, 0.002, 0], "scale": [5.3, 0.004, 5.3], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "material": "MENU_RIM", "cast_shadows": False}}]}]
    for name, pos, rot in [("WALL_BACK", (0, 0, half), 0), ("WALL_FRONT", (0, 0, -half), 180),
                           ("WALL_LEFT", (-half, 0, 0), 90), ("WALL_RIGHT", (half, 0, 0), 270)]:
        x, _, z = pos
        kids.append(box(name, (x, high / 2, z), (2 * half, high, 0.2), "MENU_WALL", rot))
        # A strip lamp along the wall's top, a hand in front of it.
        ix, iz = x * 0.985, z * 0.985
        kids.append(box(name + "_LAMP", (ix, high - 0.6, iz), (2 * half - 1, 0.12, 0.1), "MENU_LAMP", rot))
    # The game's name as a lit sign on a dark board on the back wall, in the band the menu's
    # buttons leave free over the car: letters 1.4 m high.
    sign_at = (-5.6, 2.75, half - 0.2)
    kids.append(box("SIGN_BOARD", (sign_at[0], sign_at[1], half - 0.12), (5.8, 1.9, 0.04), "MENU_TURNTABLE"))
    kids.append({"name": "SIGN", "position": list(sign_at), "components": [
        {"type": "TextMesh", "fields": {"text": "VELKOR", "font_size": 64, "character_size": 0.21875,
                                        "color": "#ff7a45", "anchor": 4}}]})
    # The showroom keeps the player's clock: after dark the sun through the open roof fades out and
    # two lamps over the turntable come on (the Sun carries the day's fade).
    for k, x in enumerate((-1.4, 1.4)):
        kids.append({"name": "NIGHT_LAMP%d" % (k + 1), "position": [x, 6.2, 0], "rotation": [90, 0, 0], "components": [
            {"type": "Light", "fields": {"type": 2, "color": "#fff1dc", "intensity": 1.4, "range": 12,
                                         "spot_angle": 80}},
            {"type": "SkyFade", "fields": {"when": 1, "fadeTime": 1}}]})
    return {"name": "SHOWROOM", "components": [{"type": "SkyDeviceTime"}], "children": kids}


def write_scene():
    ui = {"name": "UI", "components": [{"type": "Canvas", "fields": {"reference_resolution": [1280, 720]}}],
          "children": [main_menu()] + dialogs() + [weather_setup()] + settings() + garage() + event_windows()}
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": list(CAMERA_AT), "rotation": [CAMERA_TURN[0], CAMERA_TURN[1], 0],
              "components": [{"type": "Camera", "fields": {"fov": 50, "far": 300}},
                             {"type": "AudioListener"},
                             {"type": "Vignette", "enabled": False},
                             {"type": "Bloom", "enabled": False},
                             {"type": "Vintage", "enabled": False}]}
    light = {"name": "Sun", "rotation": [50, -30, 0], "components": [
        {"type": "Light", "fields": {"type": 0, "shadows": True}}, {"type": "SkyFade", "fields": {"when": 0}}]}
    floor = showroom()
    # The menu fades in from black; the tap prompt waits for the fade to end.
    fader = {"type": "ScreenFader", "fields": {"fadeState": 1, "fadeSpeed": 1, "fromInDelay": 0.3,
                                               "fromOutDelay": 0}}
    menu = {"name": "MENU", "components": [{"type": MM, "fields": menu_manager_fields()}, {"type": "ADS_FREE"},
                                           fader]}
    doc = {"name": "menu", "objects": [
        camera, light, floor,
        {"prefab": "VELKOR_BODY", "name": "CAR", "position": [0, 0, 0], "rotation": [0, CAR_YAW, 0]},
        # The style browser's car: a scale model 1.1 m in front of the camera, inside the 1.8 m far
        # plane the browser sets so that the big car and the garage behind it drop out of the view.
        {"prefab": "VELKOR_BODY", "name": "CAR_STYLE", "active": False, "position": STYLE_CAR_AT,
         "rotation": [0, CAR_YAW, 0], "scale": [0.22, 0.22, 0.22]},
        menu, ui, {"prefab": "SERVICE_SCREEN"}]}
    path = scene_file("menu")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, ensure_ascii=False, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    write_service_screen()
    write_scene()
