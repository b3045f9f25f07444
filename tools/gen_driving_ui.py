#!/usr/bin/env python3
"""Writes the driving interface shared by every driving scene, assets/prefabs/DRIVING_UI.json, and
the catalogue of the clips, textures and materials it and the scene manager name, assets/scene.json.

Layout is in canvas units of a 1280x720 landscape phone screen. Run from anywhere:
    python3 tools/gen_driving_ui.py
"""
import json
import pathlib

import gen_music
import scenejson
import ui_style
from ui_style import BUTTON, BUTTON_NO, PANEL, TEXT

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "prefabs" / "DRIVING_UI.json"
CATALOGUE = ROOT / "assets" / "scene.json"

# Colours of the interface beyond the shared ones (tools/ui_style.py).
PHONE_BODY = "#2a2f36"
PHONE_SCREEN = "#3a4e66"
LAMP_OFF = "#ff2a1a"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchor_min": list(anchor_min), "anchor_max": list(anchor_max or anchor_min),
        "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}}


def stretch():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, sprite=None, **fill):
    return ui_style.image(color, sprite, **fill)


def panel(color=PANEL):
    return ui_style.image(color, ui_style.PANEL_SPRITE)


def obj(name, layout, components=(), children=(), active=True):
    o = {"name": name, "components": [layout, *components]}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def label(name, en, ru, layout, size=28, align=4, raycast=False):
    """A text in both languages: the language switcher picks one when the text is first shown."""
    return obj(name, layout, [
        {"type": "Text", "fields": {"text": en, "font_size": size, "alignment": align, "color": TEXT,
                                    "shadow": ui_style.TEXT_SHADOW, "raycast_target": raycast}},
        {"type": "LANG_CHANGE", "fields": {"ENG": en, "RUS": ru}}])


def plain(name, layout, size):
    """A text the game writes itself, in the language of the moment."""
    return obj(name, layout, [{"type": "Text", "fields": {"text": "", "font_size": size, "alignment": 4,
                                                          "color": TEXT, "raycast_target": False}}])


def button(name, en, ru, handler, layout, color=BUTTON, active=True):
    binding = {"target": "GAME_MANAGER", "component": "GAME_MANAGER", "handler": handler}
    return obj(name, layout, [image(color, ui_style.BUTTON_SPRITE), {"type": "Button", "fields": {"on_click": [binding]}}],
               [label("LABEL", en, ru, stretch(), size=26)], active)


def icon_button(name, icon, handler, layout, color=BUTTON):
    """A button that shows an icon instead of words."""
    binding = {"target": "GAME_MANAGER", "component": "GAME_MANAGER", "handler": handler}
    size = min(layout["fields"]["size_delta"])
    return obj(name, layout, [image(color, ui_style.BUTTON_SPRITE), {"type": "Button", "fields": {"on_click": [binding]}}],
               [ui_style.icon(icon, size * 0.6)])


def yes_no(page, question_en, question_ru, yes, no):
    """A confirmation page of the phone: a question and two buttons."""
    return obj(page, stretch(), children=[
        label("QUESTION", question_en, question_ru, rect((0.5, 1), pos=(0, -170), size=(380, 160))),
        button("YES", "Yes", "Да", yes, rect((0.5, 0), pos=(0, 250), size=(320, 90)), ui_style.ACCENT),
        button("NO", "No", "Нет", no, rect((0.5, 0), pos=(0, 150), size=(320, 90)), BUTTON_NO),
    ], active=False)


def phone(name, children, active=False):
    """A phone held up in the middle of the screen; its screen holds the children."""
    return obj(name, rect(size=(460, 680)), [panel(PHONE_BODY)], [
        obj("SCREEN", rect((0, 0), (1, 1), size=(-40, -90)), [panel(PHONE_SCREEN)], children)], active)


def message(name, title_en, title_ru, body_en, body_ru, closer):
    """A start message on the phone, closed with its OK button."""
    return phone(name, [
        label("TITLE", title_en, title_ru, rect((0.5, 1), pos=(0, -50), size=(380, 60)), size=30),
        label("BODY", body_en, body_ru, rect((0.5, 0.5), pos=(0, 40), size=(380, 330)), size=24, align=1),
        button(closer, "OK", "ОК", closer, rect((0.5, 0), pos=(0, 80), size=(320, 90)), ui_style.ACCENT),
    ])


def failure(name, title_en, title_ru, extra=()):
    """A failure panel: what happened, retry the scene or go back to the menu."""
    return obj(name, rect(size=(720, 420)), [panel()], [
        label("TITLE", title_en, title_ru, rect((0.5, 1), pos=(0, -90), size=(660, 120)), size=40), *extra,
        button("RETRY", "Try again", "Ещё раз", "RESTART_FALIED_PARKOVKA",
               rect((0.5, 0), pos=(-170, 90), size=(300, 90))),
        button("MENU", "Main menu", "Главное меню", "CLOSE_FALIED_PARKOVKA",
               rect((0.5, 0), pos=(170, 90), size=(300, 90)), BUTTON_NO),
    ], active=False)


def lamp(name, x):
    return obj(name, rect(pos=(x, 0), size=(90, 90)), [image(LAMP_OFF, ui_style.ROUND_SPRITE)], active=False)


def star(name, place, en, ru):
    return obj(name, rect(pos=((place - 2) * 200, 0), size=(150, 150)), [image("#ffcc00", ui_style.ROUND_SPRITE)],
               [label("PLACE", en, ru, stretch(), size=30)], active=False)


def smoke(name, rate, color, size):
    return {"name": name, "active": False, "components": [
        {"type": "ParticleSystem", "fields": {"emission_rate": rate, "start_speed": 1.5, "start_size": size,
                                              "start_lifetime": 2.5, "start_color": color, "gravity": -0.05}}]}


def driving_interface():
    return obj("UI", stretch(), children=[
        icon_button("PAUSE", "ICON_PAUSE", "PAUSE", rect((1, 1), pos=(-70, -70), size=(96, 96))),
        # Under the car controls' turn-signal buttons, which take the top middle.
        obj("TIME_", rect((0.5, 1), pos=(0, -118), size=(360, 56)), [
            {"type": "Text", "fields": {"text": "0 second", "font_size": 36, "alignment": 4, "color": TEXT,
                                        "raycast_target": False}}], active=False),
        # Under the car controls' top row of buttons, which take the top left corner.
        obj("CAR_LEVEL", rect((0, 1), pos=(190, -125), size=(320, 36)), [image("#00000099", ui_style.ROUND_SPRITE)], [
            obj("CAR_LEVEL_IMG", rect((0, 0), (1, 1), size=(-8, -8)),
                [image("#ffffff", ui_style.ROUND_SPRITE, fill_method=1, fill_amount=1, fill_origin=0)]),
            obj("CAR_DANGER", rect((1, 0.5), pos=(40, 0), size=(44, 44)), [image("#ff0000", ui_style.ROUND_SPRITE)],
                [label("SIGN", "!", "!", stretch(), size=34)], active=False),
        ]),
        *pursuit_meters(),
        *radio_panel(),
    ])


def pursuit_meters():
    """The police arrest meter, the bandit meter and the wanted sign, under the car condition bar."""
    def meter(name, component, color, caption):
        # Named on the bar: the player sees who is about to catch him.
        return obj(name, rect((0, 1), pos=(190, -175 if component == "POLICE_UI" else -215), size=(320, 30)),
                   [image("#00000099")], [
                       obj("FILL", rect((0, 0), (1, 1), size=(-6, -6)),
                           [image(color, fill_method=1, fill_amount=0, fill_origin=0), {"type": component}]),
                       label("CAPTION", *caption, rect((0, 0), (1, 1), size=(-24, 0)), size=20, align=3)],
                   active=False)
    return [
        meter("POLICE_METER", "POLICE_UI", "#3060ff", ("Police", "Полиция")),
        meter("BANDIT_METER", "BANDIT_UI", "#c02020", ("Bandits", "Бандиты")),
        obj("WANTED", rect((1, 1), pos=(-250, -70), size=(200, 60)), [image("#c01818e0")],
            [label("SIGN", "WANTED", "РОЗЫСК", stretch(), size=30)], active=False),
    ]


STORY_MAPS = [("First map", "Первая карта"), ("Second map", "Вторая карта"), ("Winter map", "Зимняя карта")]


def story_card():
    """Beside the pause phone: the story's progress on each map, counted afresh (CHECK_MISSIONS)
    each time the phone comes up."""
    rows = [label("TITLE", "Story", "Сюжет", rect((0.5, 1), pos=(0, -40), size=(300, 50)), size=30)]
    for i, (en, ru) in enumerate(STORY_MAPS, 1):
        y = -100 - (i - 1) * 80
        rows.append(label("MAP%d_NAME" % i, en, ru, rect((0.5, 1), pos=(0, y), size=(300, 34)), size=22))
        rows.append(plain("MAP%d_TXT" % i, rect((0.5, 1), pos=(0, y - 34), size=(300, 36)), 26))
    counter = {"type": "CHECK_MISSIONS", "fields": {"MAP%d_TXT" % i: "./MAP%d_TXT" % i for i in (1, 2, 3)}}
    return obj("STORY_CARD", rect(pos=(420, 0), size=(330, 340)), [panel(), counter], rows)


def phone_menu():
    # Five finger-sized buttons a finger's gap apart fill the phone's screen.
    main = obj("phone_mainmenu", stretch(), children=[
        label("TITLE", "Pause", "Пауза", rect((0.5, 1), pos=(0, -44), size=(380, 60)), size=34),
        button("RESUME", "Continue", "Продолжить", "CLOSE_PHONE", rect((0.5, 1), pos=(0, -124), size=(340, 90)),
               ui_style.ACCENT),
        button("RESTART", "Restart", "Заново", "RESTART_PHONE", rect((0.5, 1), pos=(0, -226), size=(340, 90))),
        button("PHOTO", "Photo mode", "Фоторежим", "FOTO_MODE", rect((0.5, 1), pos=(0, -328), size=(340, 90))),
        button("MAINMENU", "Main menu", "Главное меню", "MAINMENU_PHONE",
               rect((0.5, 1), pos=(0, -430), size=(340, 90))),
        button("QUIT", "Quit game", "Выйти из игры", "QUIT_PHONE", rect((0.5, 1), pos=(0, -532), size=(340, 90)),
               ui_style.DANGER),
    ])
    menu = phone("MENU_PHONE", [
        main,
        yes_no("phone_restart", "Restart the level?", "Начать заново?", "RESTART_PHONE_YES", "RESTART_PHONE_NO"),
        yes_no("phone_menu", "Return to the main menu?", "Выйти в главное меню?", "MAINMENU_PHONE_YES",
               "MAINMENU_PHONE_NO"),
        yes_no("phone_quit", "Quit the game?", "Выйти из игры?", "QUIT_PHONE_YES", "QUIT_PHONE_NO"),
    ])
    menu["children"].append(story_card())
    return menu


def results():
    win = obj("PARKOVKA_WIN", rect(size=(760, 520)), [panel()], [
        label("TITLE", "Finished!", "Финиш!", rect((0.5, 1), pos=(0, -60), size=(700, 80)), size=44),
        star("PARKOVKA_1_ST", 1, "1st place", "1 место"),
        star("PARKOVKA_2_ST", 2, "2nd place", "2 место"),
        star("PARKOVKA_3_ST", 3, "3rd place", "3 место"),
        # Filled in by the scene manager: the time or score, and the level the run opened.
        plain("RESULT", rect((0.5, 1), pos=(0, -120), size=(700, 44)), 30),
        plain("UNLOCKED", rect((0.5, 0), pos=(0, 160), size=(700, 40)), 26),
        button("OK", "Menu", "Меню", "CLOSE_WIN_PARKOVKA", rect((0.5, 0), pos=(-170, 80), size=(300, 90)),
               BUTTON_NO),
        button("NEXT", "Next level", "Следующий уровень", "NEXT_LEVEL",
               rect((0.5, 0), pos=(170, 80), size=(300, 90)), ui_style.ACCENT, active=False),
    ], active=False)
    return [
        win,
        failure("PARKOVKA_FALIE", "Level failed", "Уровень не пройден"),
        failure("FALIED", "Busted! The police caught you.", "Попались! Вас задержала полиция.",
                [obj("FINE", rect((0.5, 1), pos=(0, -190), size=(660, 50)), [
                    {"type": "Text", "fields": {"text": "", "font_size": 36, "alignment": 4, "color": "#ffd040",
                                                "raycast_target": False}}, {"type": "police_money"}])]),
        failure("FALIED2", "Your car went under water.", "Машина утонула."),
        failure("BANDIT_FALIED", "The bandits caught you.", "Вас поймали бандиты."),
    ]


def camera():
    """The main camera with its ears and image effects; the car's camera rig moves it."""
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [12, 0, 0],
            "components": [
                {"type": "Camera", "fields": {"fov": 60, "near": 0.3, "far": 1500}},
                {"type": "AudioListener"},
                # The weather's ambience plays here (birds, rain, wind...).
                {"type": "AudioSource", "fields": {"loop": True, "play_on_awake": False, "volume": 0}},
                {"type": "Vignette", "enabled": False, "fields": {"intensity": 0.55}},
                {"type": "Bloom"},
                {"type": "MotionBlur", "enabled": False},
                {"type": "look", "enabled": False},
            ],
            # The white flash a finished mission stage gives (clear, and so not drawn, until then).
            "children": [{"name": "FX", "position": [0, 0, 0.5], "components": [
                {"type": "SpriteRenderer", "fields": {"color": "#ffffff00", "size": [2, 1.2], "sorting_order": 100}}]}]}


def manager():
    refs = {name: name for name in [
        "UI", "MENU_PHONE", "PHONE", "PHONE2", "PHONE3", "LAODING", "BANDIT_FALIED", "FALIED", "FALIED2",
        "PARKOVKA_WIN", "PARKOVKA_FALIE", "FOTO_BACk", "blight1", "blight2"]}
    refs.update({page: "MENU_PHONE/SCREEN/" + page for page in
                 ["phone_mainmenu", "phone_menu", "phone_quit", "phone_restart"]})
    refs.update({s: "PARKOVKA_WIN/" + s for s in ["PARKOVKA_1_ST", "PARKOVKA_2_ST", "PARKOVKA_3_ST"]})
    refs.update({"RESULT_TEXT": "PARKOVKA_WIN/RESULT", "UNLOCK_TEXT": "PARKOVKA_WIN/UNLOCKED",
                 "NEXT_LEVEL_BUTTON": "PARKOVKA_WIN/NEXT"})
    refs.update({lamp_name: "START_LIGHTS/" + lamp_name for lamp_name in ["START_1", "START_2", "START_3"]})
    refs.update({
        "TIME_": "UI/TIME_", "CAR_LEVEL_IMG": "UI/CAR_LEVEL/CAR_LEVEL_IMG", "CAR_DANGER": "UI/CAR_LEVEL/CAR_DANGER",
        "LIGHT_SMOKE": "SMOKE/LIGHT_SMOKE", "HARD_SMOKE": "SMOKE/HARD_SMOKE",
        "EFFFECT1": "Main Camera", "PC2": "Main Camera"})
    assets = {"PHONE_SMS": "PHONE_SMS", "CLICK": "CLICK", "START_SND": "START_SND", "START_SND2": "START_SND2",
              "WHEEL": "WHEEL", "GRAZZ": "GRAZZ", "GRAZZ2": "GRAZZ2", "GRAZZ3": "GRAZZ3",
              "NORM_WHEEL": "NORM_WHEEL", "DIRT_WHEEL": "DIRT_WHEEL", "SNOW_WHEEL": "SNOW_WHEEL"}
    paints = ["WHITE_TEX", "BLACK_TEX", "BLUE_TEX", "DARK_BLUE_TEX", "DARK_GREEN_TEX", "FIOLET_TEX", "GREEN_TEX",
              "ORANGE_TEX", "PINK_TEX", "RED_TEX", "YELLOW_TEX"] + STYLES
    assets.update({p: p for p in paints})
    return {"name": "GAME_MANAGER", "components": [{"type": "GAME_MANAGER", "fields": {**refs, **assets}}]}


STYLES = [s["texture"] for s in scenejson.STYLES]


def prefab():
    children = [
        camera(),
        # Pieces kept out of photos; the car's headlight flares take these places in scenes with a car.
        {"name": "blight1"},
        {"name": "blight2"},
        {"name": "SMOKE", "children": [smoke("LIGHT_SMOKE", 12, "#c8c8c8aa", 0.8),
                                       smoke("HARD_SMOKE", 30, "#303030dd", 1.4)]},
        driving_interface(),
        # No housing of its own: while the lamps are off nothing of the start lights shows.
        obj("START_LIGHTS", rect((0.5, 1), pos=(0, -210), size=(340, 110)),
            children=[lamp("START_1", -110), lamp("START_2", 0), lamp("START_3", 110)]),
        message("PHONE", "New message", "Новое сообщение",
                "The task is set. Close the message when you are ready: three lights count you in, then go!",
                "Задание получено. Закройте сообщение, когда будете готовы: три огня отсчитают старт, "
                "и вперёд!", "CLOSE_SMS"),
        message("PHONE2", "New message", "Новое сообщение",
                "Welcome to this side of the tunnel. People here need a driver: drive around and wait for a call.",
                "Добро пожаловать по эту сторону тоннеля. Здесь нужен водитель: катайтесь и ждите звонка.",
                "CLOSE_SMS2"),
        message("PHONE3", "New message", "Новое сообщение",
                "Winter has come. The roads are icy, so take care, and watch for work on the snowy roads.",
                "Пришла зима. Дороги скользкие, будьте осторожны и ждите заданий на снежных дорогах.",
                "CLOSE_SMS3"),
        phone_menu(),
        button("FOTO_BACk", "Back", "Назад", "FOTO_MODE_BACK", rect((0, 1), pos=(100, -60), size=(170, 90)),
               active=False),
        *results(),
        obj("LAODING", stretch(), [image("#000000")],
            [label("TEXT", "Loading...", "Загрузка...", rect((1, 0), pos=(-200, 70), size=(360, 70)), size=36)],
            active=False),
        {"name": "FADER", "components": [
            {"type": "ScreenFader", "fields": {"fadeState": 1, "fadeSpeed": 1, "fromInDelay": 0.3,
                                               "fromOutDelay": 0}}]},
        radio(),
        {"name": "LAND_SND", "components": [
            {"type": "AudioSource", "fields": {"play_on_awake": False}},
            {"type": "LAND_SND", "fields": {"SND": gen_music.LANDINGS}}]},
        # Last, so the screens above exist before the scene manager sets them up.
        manager(),
    ]
    return {"name": "DRIVING_UI", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "match_width_or_height": 0.5}}],
        "children": children}


PAINTS = {"WHITE_TEX": "#f2f2f2", "BLACK_TEX": "#141414", "BLUE_TEX": "#2f7de1", "DARK_BLUE_TEX": "#1a2f6b",
          "DARK_GREEN_TEX": "#1f4d2b", "FIOLET_TEX": "#6b2fa8", "GREEN_TEX": "#3fae3a", "ORANGE_TEX": "#f07a1a",
          "PINK_TEX": "#f06ab0", "RED_TEX": "#c81e1e", "YELLOW_TEX": "#f2d21a"}


def style_texture(i, name):
    """A two-colour pattern per style: stripes, checks or noise, picked by the style's number."""
    palette = [("#141414", "#f2f2f2"), ("#f2d21a", "#6b2fa8"), ("#f2f2f2", "#141414"), ("#e14f2f", "#2f7de1"),
               ("#c9b27a", "#8a6d3b"), ("#141414", "#e1501a"), ("#2f7de1", "#f2f2f2"), ("#c81e1e", "#141414")]
    kinds = ["stripes", "noise", "checker"]
    c1, c2 = palette[i % len(palette)]
    if name.startswith("WINTER"):
        c1, c2 = "#dfe9f2", "#5b7fa8"
    return {"kind": kinds[i % 3], "color": c1, "color2": c2, "size": 128, "cells": 4 + i % 5, "seed": i,
            "vertical": i % 2 == 0}


def catalogue():
    textures = {"FADER_BLACK": {"kind": "solid", "color": "#000000", "size": 1},
                "NORM_WHEEL": {"kind": "noise", "color": "#202020", "color2": "#3a3a3a", "cells": 8},
                "DIRT_WHEEL": {"kind": "noise", "color": "#3b2a1a", "color2": "#5a4128", "cells": 8},
                "SNOW_WHEEL": {"kind": "noise", "color": "#9aa7b2", "color2": "#e8eef2", "cells": 8},
                "GRAZZ_TEX": {"kind": "noise", "color": "#3a6b2a", "color2": "#6fa040", "cells": 16},
                "MUD_TEX": {"kind": "noise", "color": "#3b2a1a", "color2": "#6b4a28", "cells": 16}}
    textures.update({name: {"kind": "solid", "color": c} for name, c in PAINTS.items()})
    textures.update({name: style_texture(i, name) for i, name in enumerate(STYLES, 1)})
    return {
        "clips": {
            "PHONE_SMS": {"synth": "tone", "length": 0.6, "frequency": 880, "decay": 0.5},
            "CLICK": {"synth": "tone", "length": 0.08, "frequency": 1200, "decay": 0.06},
            "START_SND": {"synth": "tone", "length": 0.4, "frequency": 440, "decay": 0.3},
            "START_SND2": {"synth": "tone", "length": 0.8, "frequency": 880, "decay": 0.6},
        },
        "textures": textures,
        "materials": {
            "WHEEL": {"color": "#ffffff", "main_texture": "NORM_WHEEL"},
            # Overlays on the car: their opacity grows with the dirt and spray on it.
            "GRAZZ": {"shader": "transparent", "color": "#ffffff00", "main_texture": "MUD_TEX"},
            "GRAZZ2": {"shader": "transparent", "color": "#ffffff00", "main_texture": "GRAZZ_TEX"},
            "GRAZZ3": {"shader": "transparent", "color": "#331a0000", "main_texture": "MUD_TEX"},
        },
    }


RADIO_TINT = "#ffffffd9"  # the radio button while stopped: white at 0.85


def radio_button(name, text, handlers, layout, color=BUTTON, active=True, text_ru=None):
    """A panel button bound to the radio's handlers: (target object, component, handler) in order."""
    bindings = [{"target": t, "component": c, "handler": h} for t, c, h in handlers]
    return obj(name, layout, [image(color, ui_style.BUTTON_SPRITE), {"type": "Button", "fields": {"on_click": bindings}}],
               [label("LABEL", text, text_ru or text, stretch(), size=26)], active)


def text(name, value, layout, size=26, active=True):
    """A text the radio rewrites at run time (so no language switcher on it)."""
    return obj(name, layout, [{"type": "Text", "fields": {"text": value, "font_size": size, "alignment": 4,
                                                          "color": TEXT, "shadow": ui_style.TEXT_SHADOW,
                                                          "raycast_target": False}}],
               active=active)


def radio_panel():
    """The radio button and its panel: the mode page, the online radio page and the MP3 page."""
    def on(*handlers):
        return [("RADIO", "RADIO_MANAGER", h) for h in handlers]

    player = ("RADIO/RADIO_OBJ", "StreamPlayer")
    row = lambda x: rect((0.5, 0), pos=(x, 65), size=(120, 90))
    mode = obj("RADIO_MODE", stretch(), children=[
        label("TITLE", "Car radio", "Автомагнитола", rect((0.5, 1), pos=(0, -50), size=(400, 50)), size=32),
        radio_button("ONLINE", "Online radio", on("SELECT_ONLIE"), rect(pos=(0, 10), size=(340, 90)),
                     text_ru="Онлайн-радио"),
        radio_button("MP3", "MP3 player", on("SELECT_PLAYER"), rect(pos=(0, -95), size=(340, 90)),
                     text_ru="MP3-плеер"),
    ])
    online = obj("ONLINE_RADIO", stretch(), children=[
        text("STATION_TXT", scenejson.TEXTS["radio_prompt"]["en"], rect((0.5, 1), pos=(0, -50), size=(420, 50)), size=30),
        text("SONG_TXT", "Song", rect((0.5, 1), pos=(0, -105), size=(420, 56)), size=24),
        text("TIMER_TXT", "00:00:00", rect((0.5, 1), pos=(0, -160), size=(420, 40)), size=26),
        radio_button("RADIO_BUTTON_PREV", "<<", [(*player, "Previous")], row(-165)),
        radio_button("RADIO_BUTTON_PLAY", "PLAY", on("PLAY_RADIO") + [(*player, "Play")], row(0)),
        radio_button("RADIO_BUTTON_STOP", "STOP", on("STOP_RADIO") + [(*player, "Stop")], row(0), BUTTON_NO,
                     active=False),
        radio_button("RADIO_BUTTON_NEXT", ">>", [(*player, "Next")], row(165)),
    ], active=False)
    mp3 = obj("PLAYER_UI", stretch(), children=[
        text("PLAYER_GENRE_TXT", scenejson.TEXTS["radio_prompt"]["en"], rect((0.5, 1), pos=(0, -60), size=(420, 50)), size=32),
        text("PLAYER_SONG", "Song", rect((0.5, 1), pos=(0, -130), size=(420, 50)), size=24),
        radio_button("PREV", "<<", on("PREV_MP3"), row(-165)),
        radio_button("PLAYER_PLAY_BUTTON", "PLAY", on("PLAY_MP3"), row(0)),
        radio_button("PLAYER_STOP_BUTTON", "STOP", on("STOP_MP3"), row(0), BUTTON_NO, active=False),
        radio_button("NEXT", ">>", on("NEXT_MP3"), row(165)),
    ], active=False)
    # Right of centre, between the top row of buttons and the pedals.
    box = obj("RADIO_UI", rect((1, 0.5), pos=(-270, 70), size=(480, 340)), [panel()], [
        mode, online, mp3,
        radio_button("CLOSE", "X", on("HIDE_RADIO"), rect((1, 1), pos=(-50, -50), size=(90, 90)), BUTTON_NO),
    ], active=False)
    opener = obj("RADIO_BUTTON", rect((1, 1), pos=(-70, -180), size=(96, 96)), [
        image(RADIO_TINT, ui_style.ROUND_SPRITE), {"type": "Button", "fields": {"on_click": [
            {"target": "RADIO", "component": "RADIO_MANAGER", "handler": "OPEN_RADIO"}]}}],
        [obj("FACE", rect((0, 0), (1, 1), size=(-14, -14)), [image(BUTTON, ui_style.ROUND_SPRITE)],
             [ui_style.icon("ICON_RADIO", 56)])])
    return [opener, box]


def radio():
    """The radio's controller and its two players, outside the driving interface so that music
    goes on while the interface is hidden."""
    page = "UI/RADIO_UI/"
    refs = {"RADIO_BUTTON": "UI/RADIO_BUTTON", "RADIO_UI": "UI/RADIO_UI", "RADIO_OBJ": "RADIO/RADIO_OBJ",
            "Player": "RADIO/RADIO_OBJ", "PLAYER_OBJ": "RADIO/PLAYER_OBJ",
            "RADIO_SOURCE": "RADIO/RADIO_OBJ/FRONT", "RADIO_SOURCE2": "RADIO/RADIO_OBJ/REAR", "NOISE": "NOISE"}
    refs.update({name: page + name for name in ["RADIO_MODE", "ONLINE_RADIO", "PLAYER_UI"]})
    refs.update({name: page + "ONLINE_RADIO/" + name for name in [
        "RADIO_BUTTON_PLAY", "RADIO_BUTTON_STOP", "RADIO_BUTTON_NEXT", "RADIO_BUTTON_PREV", "STATION_TXT", "SONG_TXT",
        "TIMER_TXT"]})
    refs.update({name: page + "PLAYER_UI/" + name for name in [
        "PLAYER_PLAY_BUTTON", "PLAYER_STOP_BUTTON", "PLAYER_GENRE_TXT", "PLAYER_SONG"]})
    stations = json.loads((ROOT / "assets" / "config" / "stations.json").read_text(encoding="utf-8"))["stations"]
    speaker = {"type": "AudioSource", "fields": {"play_on_awake": False}}
    stream = {"name": "RADIO_OBJ", "active": False, "components": [
        {"type": "StreamPlayer", "fields": {"stations": stations,
                                            "outputs": ["RADIO/RADIO_OBJ/FRONT", "RADIO/RADIO_OBJ/REAR"]}}],
              "children": [{"name": "FRONT", "components": [speaker]}, {"name": "REAR", "components": [speaker]}]}
    jukebox = {"name": "PLAYER_OBJ", "active": False, "components": [
        speaker,
        {"type": "music", "fields": {"audio1": "RADIO/PLAYER_OBJ",
                                     **{field: {"clips": tracks} for field, tracks in gen_music.playlists().items()}}}]}
    return {"name": "RADIO", "components": [{"type": "RADIO_MANAGER", "fields": refs}], "children": [stream, jukebox]}


def write(path, doc):
    path.write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path.relative_to(ROOT))


def main():
    write(OUT, prefab())
    write(CATALOGUE, catalogue())


if __name__ == "__main__":
    main()
