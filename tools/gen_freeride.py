#!/usr/bin/env python3
"""The free-ride world's own screens and pickups: the free drift and rally runs of the winter map,
the puzzle pieces and books hidden across the three maps, and the driver's XP and upgrades.

Writes assets/prefabs/FREERIDE_UI.json (the run screens, the start countdown, the puzzle picture,
the level-up panel and their in-run displays), assets/freeride.json (their clips and materials)
and assets/sandbox/1_free_runs.json (the screens alone, a test scene). The world generator adds the rest to scene 1 through two calls:
    map_objects(m, sites)   the zones, gates, bonus gates, track volume, pieces and books of a map
    add_to_world(objects)   the prefabs above in the scene, wired to the scene manager
Book pages are authored in assets/config/books.json.
"""
import math
import random

import gen_driving_ui as ui
import ui_style
from gen_driving_ui import TEXT, BUTTON, BUTTON_NO, PANEL, rect, stretch, image, obj, label, plain
import world_props as props
from scenejson import ROOT, config, r, vec, write_json

MANAGER = "/DRIVING_UI/GAME_MANAGER"
XP = "/FREERIDE_UI/SCREENS/DRIVER_XP"
SCREENS = "/FREERIDE_UI/SCREENS/"
HUD = "/FREERIDE_UI/HUD/"
PIECES, BOOKS = 30, 25
# How many of each a map hides (the rest of the world's roads are on map 0).
PIECES_PER_MAP = {0: 12, 1: 9, 2: 9}
BOOKS_PER_MAP = {0: 9, 1: 8, 2: 8}
GOLD = "#f2c230"
LAMP = "#ff3b1a"
PICTURE_COLUMNS, PICTURE_ROWS = 6, 5
PICTURE_SIZE = (660, 470)


def button(name, en, ru, handler, layout, target=MANAGER, component="GAME_MANAGER", color=BUTTON, active=True,
           size=26):
    binding = {"target": target, "component": component, "handler": handler}
    return obj(name, layout, [image(color, ui_style.BUTTON_SPRITE), {"type": "Button", "fields": {"on_click": [binding]}}],
               [label("LABEL", en, ru, stretch(), size=size)], active)


def bar(name, layout, color, amount=0.1):
    """A level or XP bar: a dark track with a fill that grows from the left."""
    return obj(name + "_BG", layout, [image("#00000099")], [
        obj(name, rect((0, 0), (1, 1), size=(-6, -6)), [image(color, fill_method=1, fill_amount=amount,
                                                              fill_origin=0)])])


def canvas(order):
    return {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "match_width_or_height": 0.5,
                                         "sort_order": order}}


# ------------------------------------------------------------------ run screens


def page(name, title_en, title_ru, rows, buttons, active=True):
    """A run's start or end page: a title, caption/value rows, buttons along the bottom."""
    kids = [label("TITLE", title_en, title_ru, rect((0.5, 1), pos=(0, -55), size=(640, 70)), size=40)]
    for k, (caption_en, caption_ru, value) in enumerate(rows):
        y = 60 - 80 * k
        kids.append(label("CAPTION%d" % k, caption_en, caption_ru, rect(pos=(-150, y), size=(300, 60)), size=28))
        kids.append(plain(value, rect(pos=(150, y), size=(300, 60)), 40))
    x0 = -(len(buttons) - 1) * 115
    for k, (bname, en, ru, handler, color) in enumerate(buttons):
        kids.append(button(bname, en, ru, handler, rect((0.5, 0), pos=(x0 + 230 * k, 75), size=(210, 90)),
                           color=color))
    return obj(name, stretch(), children=kids, active=active)


def message_page(name, title_en, title_ru, body_en, body_ru, closer):
    return obj(name, stretch(), children=[
        label("TITLE", title_en, title_ru, rect((0.5, 1), pos=(0, -55), size=(640, 70)), size=40),
        label("BODY", body_en, body_ru, rect(pos=(0, 20), size=(620, 160)), size=28),
        button("CLOSE", "Close", "Закрыть", closer, rect((0.5, 0), pos=(0, 75), size=(240, 90)), color=BUTTON_NO),
    ], active=False)


def drift_screens():
    start = page("DRIFT_MAIN_UI", "Free drift", "Свободный дрифт",
                 [("Best score", "Лучший счёт", "DRIFT_UI_BEST_SCORE")],
                 [("START", "Start", "Старт", "START_DRIFT", BUTTON),
                  ("RECORDS", "Records", "Рекорды", "SHOW_DRIFT_RECORDS", BUTTON),
                  ("CLOSE", "Close", "Закрыть", "CLOSE_DRIFT", BUTTON_NO)])
    start["children"].append(label("HINT", "Slide on the ice for 199 seconds. Bonus gates add 1000 points.",
                                   "Скользите по льду 199 секунд. Бонусные ворота дают 1000 очков.",
                                   rect(pos=(0, -40), size=(640, 60)), size=22))
    finish = page("DRIFT_FINISH_UI", "Drift over", "Дрифт окончен",
                  [("Your score", "Ваш счёт", "DRIFT_UI_CURRENT_SCORE"), ("Best score", "Лучший счёт", "DRIFT_UI_BEST_SCORE2")],
                  [("RECORDS", "Records", "Рекорды", "SHOW_DRIFT_RECORDS", BUTTON),
                   ("CLOSE", "Close", "Закрыть", "CLOSE_DRIFT", BUTTON_NO)], active=False)
    return obj("DRIFT_UI", rect(size=(720, 440)), [ui.panel()], [start, finish], active=False)


def rally_screens():
    start = page("RALLY_MAIN_UI", "Free rally", "Свободное ралли", [("Best time", "Лучшее время", "RALLY_UI_BEST_SCORE")],
                 [("START", "Start", "Старт", "START_RALLY", BUTTON),
                  ("RECORDS", "Records", "Рекорды", "SHOW_RALLY_RECORDS", BUTTON),
                  ("CLOSE", "Close", "Закрыть", "CLOSE_RALLY", BUTTON_NO)])
    start["children"].append(label("HINT", "Five laps through the gates, in order. Stay on the track.",
                                   "Пять кругов через ворота по порядку. Не съезжайте с трассы.",
                                   rect(pos=(0, -40), size=(640, 60)), size=22))
    finish = page("RALLY_FINISH_UI", "Finish!", "Финиш!",
                  [("Your time", "Ваше время", "RALLY_UI_CURRENT_SCORE"), ("Best time", "Лучшее время", "RALLY_UI_BEST_SCORE2")],
                  [("RECORDS", "Records", "Рекорды", "SHOW_RALLY_RECORDS", BUTTON),
                   ("CLOSE", "Close", "Закрыть", "CLOSE_RALLY", BUTTON_NO)], active=False)
    left = message_page("RALLY_FINISH2_UI", "Run over", "Заезд окончен", "You left the track for too long.",
                        "Вы слишком долго были вне трассы.", "CLOSE_RALLY")
    return obj("RALLY_UI", rect(size=(720, 440)), [ui.panel()], [start, finish, left], active=False)


def counter():
    lamps = [obj("COUNTER_%d" % k, rect(pos=(-130 + 130 * (k - 1), 0), size=(110, 110)), [image(LAMP)], active=False)
             for k in (1, 2, 3)]
    return obj("COUNTER", rect((0.5, 0.5), pos=(0, 120), size=(420, 140)), [image("#00000080")], lamps, active=False)


def run_displays():
    """What a run shows over the driving controls (hidden with them)."""
    top = lambda x, y, w=220, h=56: rect((0.5, 1), pos=(x, y), size=(w, h))
    flash = lambda name, x: obj(name, top(x, -118, 240, 70), [image("#ffffff")], active=True)
    drift = obj("DRIFT_UI_GAME", stretch(), children=[
        obj("BOX", top(0, -150, 760, 110), [image("#00000066")]),
        flash("DRIFT_UI_SCORE_ADD", -250), flash("DRIFT_UI_SCORE_BURN", 250),
        label("TIME_CAPTION", "Time", "Время", top(0, -110, 200, 34), size=22),
        plain("DRIFT_TIME_TXT", top(0, -150, 200, 56), 44),
        label("MAIN_CAPTION", "Total", "Всего", top(-250, -100, 220, 30), size=20),
        plain("DRIFT_MAIN_SCORE", top(-250, -140, 220, 50), 36),
        label("CURRENT_CAPTION", "Slide", "Занос", top(250, -100, 220, 30), size=20),
        plain("DRIFT_CURRENT_SCORE", top(250, -140, 220, 50), 36),
    ], active=False)
    for o in drift["children"]:
        if o["name"] in ("DRIFT_UI_SCORE_ADD", "DRIFT_UI_SCORE_BURN"):
            o["components"][1]["fields"]["color"] = "#ffffff00"  # only the flash tint shows it
    warn = lambda name, en, ru, y: obj(name, rect((0.5, 0.5), pos=(0, y), size=(640, 64)), [image("#c0202099")],
                                       [label("TEXT", en, ru, stretch(), size=28)], active=False)
    rally = obj("RALLY_UI_GAME", stretch(), children=[
        obj("BOX", top(0, -150, 520, 110), [image("#00000066")]),
        label("LAP_CAPTION", "Lap", "Круг", top(-150, -110, 160, 34), size=22),
        plain("RALLY_LAP_TXT", top(-150, -150, 160, 56), 44),
        label("TIME_CAPTION", "Time", "Время", top(80, -110, 260, 34), size=22),
        plain("RALLY_TIME_TXT", top(80, -150, 260, 56), 44),
    ], active=False)
    return [drift,
            warn("DRIFT_UI_RETURN", "Back onto the ice!", "Вернитесь на лёд!", 60),
            warn("DRIFT_UI_LOWSPEED", "Too slow: speed up to score", "Слишком медленно: прибавьте скорость", -20),
            rally,
            warn("RALLY_EXIT_UI", "Back onto the track!", "Вернитесь на трассу!", 60)]


def screen_flash():
    return obj("DRIFT_SCREEN_FX", stretch(), [image("#00aaff00", raycast_target=False), {"type": "DR_FX"}], active=False)


# ------------------------------------------------------------------ puzzle picture


def painting():
    """The picture the pieces make: the Velkor on a snowy road through pines at sunset. Rectangles
    in picture units (origin bottom-left), drawn in order."""
    w, h = PICTURE_SIZE
    shapes = []
    sky = ["#2a3f7a", "#3b4f8c", "#56609a", "#7a6aa0", "#a1739c", "#c87f8e", "#e6947a", "#f4b27a"]
    band = (h * 0.55) / len(sky)
    for k, c in enumerate(sky):  # dusk at the top, glow at the horizon
        shapes.append((0, h - (k + 1) * band, w, h - k * band, c))
    horizon = h - len(sky) * band
    shapes.append((430, horizon + 40, 490, horizon + 100, "#ffd98a"))  # the low sun
    shapes.append((0, 0, w, horizon, "#dfe9f2"))  # snow
    for x0, x1, top, c in [(0, 250, 60, "#8fa6c4"), (180, 470, 95, "#7d95b6"), (400, w, 70, "#8fa6c4")]:
        for s in range(6):  # hills in steps
            shapes.append((x0 + s * 12, horizon, x1 - s * 12, horizon + top * (s + 1) / 6, c))
    rng = random.Random(7)
    for k in range(22):  # pines either side of the road
        x = rng.uniform(0, 190) if k % 2 else rng.uniform(470, w - 20)
        base, size = rng.uniform(horizon - 120, horizon - 10), rng.uniform(28, 60)
        shapes.append((x + size * 0.42, base - size * 0.3, x + size * 0.58, base, "#4a3626"))
        for s in range(4):
            shapes.append((x + s * size * 0.12, base + s * size * 0.45, x + size - s * size * 0.12,
                           base + (s + 1) * size * 0.45, "#1f4a36" if s % 2 else "#275a42"))
    for s in range(10):  # the road narrowing to the horizon
        y0, y1 = horizon * s / 10, horizon * (s + 1) / 10
        half = 200 - s * 18
        shapes.append((w / 2 - half, y0, w / 2 + half, y1, "#9aa7b5"))
        shapes.append((w / 2 - 3, y0 + 4, w / 2 + 3, y1 - 8, "#f2f2f2"))
    car = [(250, 70, 410, 125, "#c81e1e"), (272, 125, 390, 170, "#c81e1e"), (282, 130, 380, 162, "#8fb3d9"),
           (255, 95, 280, 110, "#ffe9a0"), (380, 95, 405, 110, "#ffe9a0"), (262, 55, 298, 78, "#1a1a1a"),
           (362, 55, 398, 78, "#1a1a1a"), (300, 80, 360, 92, "#e0e0e0"), (245, 64, 415, 72, "#6b6b6b")]
    return shapes + car


def picture_part(k):
    """Cell k of the picture (left to right, top row first) with the shapes clipped to it."""
    w, h = PICTURE_SIZE
    cw, ch = w / PICTURE_COLUMNS, h / PICTURE_ROWS
    col, row = k % PICTURE_COLUMNS, k // PICTURE_COLUMNS
    x0, y1 = col * cw, h - row * ch
    x1, y0 = x0 + cw, y1 - ch
    kids = []
    for n, (a, b, c, d, color) in enumerate(painting()):
        ca, cb, cc, cd = max(a, x0), max(b, y0), min(c, x1), min(d, y1)
        if cc - ca < 0.5 or cd - cb < 0.5:
            continue
        pos = ((ca + cc) / 2 - (x0 + x1) / 2, (cb + cd) / 2 - (y0 + y1) / 2)
        kids.append({"name": "S%d" % n, "components": [rect(pos=vec(*pos), size=vec(cc - ca, cd - cb)),
                                                        image(color, raycast_target=False)]})
    centre = (x0 + cw / 2 - w / 2, y0 + ch / 2 - h / 2)
    return {"name": "PART%d" % k, "components": [rect(pos=vec(*centre), size=vec(cw, ch)),
                                                  {"type": "PUZZLE_PART", "fields": {"ID": k}}], "children": kids}


def puzzle_screen():
    w, h = PICTURE_SIZE
    blank = obj("BLANK", rect(pos=(0, 0), size=(w, h)), [image("#3a4048")])
    grid = {"name": "PICTURE", "components": [rect(pos=(0, 0), size=(w, h))],
            "children": [picture_part(k) for k in range(PIECES)]}
    return obj("PUZZLE_IMG", rect(size=(w + 60, h + 210)), [ui.panel()], [
        label("TITLE", "Puzzle", "Пазл", rect((0.5, 1), pos=(0, -40), size=(600, 50)), size=34),
        plain("PUZZLE_FOUND", rect((0.5, 1), pos=(0, -80), size=(600, 40)), 26),
        blank, grid,
        button("CLOSE", "Close", "Закрыть", "CLOSE_PUZZLE", rect((0.5, 0), pos=(0, 50), size=(240, 90)),
               color=BUTTON_NO),
    ], active=False)


# ------------------------------------------------------------------ driver XP

UPGRADES = [  # button, handler, bar, notice text, English, Russian
    ("UP1", "UPGRADE_SPEED", "SPEED_LINE", "TXT_SPEED", "Top speed", "Макс. скорость"),
    ("UP2", "UPGRADE_STEER", "CONTROL_LINE", "TXT_CONTROL", "Steering", "Управление"),
    ("UP3", "UPGRADE_ENGINE", "ENGINE_LINE", "TXT_ENGINE", "Engine", "Двигатель"),
    ("UP4", "UPGRADE_BRAKE", "BRAKE_LINE", "TXT_BRAKE", "Brakes", "Тормоза"),
    ("UP5", "UPGRADE_CARCAS", "CARCAS_LINE", "TXT_CARCAS", "Body", "Кузов"),
]


def upgrade_panel():
    rows = []
    for k, (up, handler, line, _, en, ru) in enumerate(UPGRADES):
        # Rows of finger-sized buttons a finger's gap apart, inside the panel's rim.
        y = 172 - 106 * k
        rows.append(label("NAME%d" % k, en, ru, rect(pos=(-215, y), size=(210, 56)), size=26))
        rows.append(bar(line, rect(pos=(20, y), size=(240, 30)), GOLD))
        rows.append(button(up, "+1", "+1", handler, rect(pos=(250, y), size=(120, 90)), target=XP, component="DRIVER_XP"))
    notice = [label(txt, "Upgraded: " + en, "Улучшено: " + ru, rect(pos=(0, 40), size=(600, 50)), size=30)
              for _, _, _, txt, en, ru in UPGRADES]
    for n in notice:
        n["active"] = False
    ok = obj("UPGRADE_PANEL_OK", stretch(), [ui.panel("#101418f2")], notice + [
        button("OK", "Drive on", "Поехали", "CLOSE_UPGARDE_PANEL", rect((0.5, 0), pos=(0, 75), size=(260, 90)),
               target=XP, component="DRIVER_XP")], active=False)
    return obj("UPGRADE_PANEL", rect(size=(720, 680)), [ui.panel()], [
        label("TITLE", "New driver level!", "Новый уровень водителя!", rect((0.5, 1), pos=(0, -45), size=(640, 60)), size=36),
        label("HINT", "Choose one upgrade for your car", "Выберите одно улучшение машины",
              rect((0.5, 1), pos=(0, -95), size=(640, 40)), size=24),
        *rows, ok], active=False)


def xp_displays():
    """The XP button on the driving controls, its details panel and the upgrade notice."""
    corner = lambda x, y, w, h: rect((0, 0), pos=(x, y), size=(w, h))
    show = button("BUTTON_SHOW", "XP", "XP", "SHOW_PANEL", rect((1, 1), pos=(-70, -290), size=(96, 96)),
                  target=XP, component="DRIVER_XP", size=30)
    hide = button("BUTTON_HIDE", "X", "X", "CLOSE_PANEL", rect((1, 1), pos=(-70, -290), size=(96, 96)),
                  target=XP, component="DRIVER_XP", color=BUTTON_NO, active=False, size=30)
    panel = obj("XP_PANEL", rect((1, 1), pos=(-300, -290), size=(340, 120)), [ui.panel()], [
        label("LEVEL_CAPTION", "Driver level", "Уровень водителя", rect((0.5, 1), pos=(-40, -28), size=(220, 40)), size=20),
        plain("PLAYER_LEVEL_TEXT", rect((0.5, 1), pos=(110, -28), size=(80, 40)), 30),
        bar("XP_LINE", rect((0.5, 0), pos=(0, 30), size=(300, 26)), "#40c0ff", 0),
    ], active=False)
    notice = obj("UPGR_WIN", rect((0.5, 1), pos=(0, -250), size=(520, 60)), [image("#208040c0")],
                 [label("TEXT", "Upgrade fitted to the car", "Улучшение установлено", stretch(), size=26)], active=False)
    return [show, hide, panel, notice]


def driver_xp_fields():
    f = {"UI": "/DRIVING_UI/UI", "LEVEL_UP": "LEVEL_UP_SND", "SND": "UPGRADE_SND",
         "XP_LINE": HUD + "XP_PANEL/XP_LINE_BG/XP_LINE", "PLAYER_LEVEL_TEXT": HUD + "XP_PANEL/PLAYER_LEVEL_TEXT",
         "XP_PANEL": HUD + "XP_PANEL", "BUTTON_SHOW": HUD + "BUTTON_SHOW", "BUTTON_HIDE": HUD + "BUTTON_HIDE",
         "UPGR_WIN": HUD + "UPGR_WIN", "UPGRADE_PANEL": SCREENS + "UPGRADE_PANEL",
         "UPGRADE_PANEL_OK": SCREENS + "UPGRADE_PANEL/UPGRADE_PANEL_OK"}
    for up, _, line, txt, _, _ in UPGRADES:
        f[up] = SCREENS + "UPGRADE_PANEL/" + up
        f[line] = SCREENS + "UPGRADE_PANEL/%s_BG/%s" % (line, line)
        f[txt] = SCREENS + "UPGRADE_PANEL/UPGRADE_PANEL_OK/" + txt
    return f


def prefab():
    screens = {"name": "SCREENS", "components": [canvas(20)], "children": [
        screen_flash(), counter(), drift_screens(), rally_screens(), puzzle_screen(), upgrade_panel(),
        {"name": "DRIVER_XP", "components": [{"type": "DRIVER_XP", "fields": driver_xp_fields()}]}]}
    hud = {"name": "HUD", "components": [canvas(1)], "children": run_displays() + xp_displays()}
    return {"name": "FREERIDE_UI", "children": [hud, screens]}


def manager_fields():
    """The scene manager's references to these screens."""
    f = {"DRIFT_UI": SCREENS + "DRIFT_UI", "RALLY_UI": SCREENS + "RALLY_UI", "COUNTER": SCREENS + "COUNTER",
         "PUZZLE_IMG": SCREENS + "PUZZLE_IMG", "PUZZLE_FOUND": SCREENS + "PUZZLE_IMG/PUZZLE_FOUND",
         "DRIFT_SCREEN_FX": SCREENS + "DRIFT_SCREEN_FX", "DRIFT_ADD_SND": "DRIFT_ADD_SND",
         "COUNTER_SND": "COUNTER_SND", "COUNTER_SND2": "COUNTER_SND2"}
    for k in (1, 2, 3):
        f["COUNTER_%d" % k] = SCREENS + "COUNTER/COUNTER_%d" % k
    for name in ("DRIFT_MAIN_UI", "DRIFT_FINISH_UI"):
        f[name] = SCREENS + "DRIFT_UI/" + name
    f["DRIFT_UI_BEST_SCORE"] = SCREENS + "DRIFT_UI/DRIFT_MAIN_UI/DRIFT_UI_BEST_SCORE"
    for name in ("DRIFT_UI_CURRENT_SCORE", "DRIFT_UI_BEST_SCORE2"):
        f[name] = SCREENS + "DRIFT_UI/DRIFT_FINISH_UI/" + name
    for name in ("RALLY_MAIN_UI", "RALLY_FINISH_UI", "RALLY_FINISH2_UI"):
        f[name] = SCREENS + "RALLY_UI/" + name
    f["RALLY_UI_BEST_SCORE"] = SCREENS + "RALLY_UI/RALLY_MAIN_UI/RALLY_UI_BEST_SCORE"
    for name in ("RALLY_UI_CURRENT_SCORE", "RALLY_UI_BEST_SCORE2"):
        f[name] = SCREENS + "RALLY_UI/RALLY_FINISH_UI/" + name
    for name in ("DRIFT_UI_GAME", "DRIFT_UI_RETURN", "DRIFT_UI_LOWSPEED", "RALLY_UI_GAME", "RALLY_EXIT_UI"):
        f[name] = HUD + name
    for name in ("DRIFT_TIME_TXT", "DRIFT_MAIN_SCORE", "DRIFT_CURRENT_SCORE", "DRIFT_UI_SCORE_ADD", "DRIFT_UI_SCORE_BURN"):
        f[name] = HUD + "DRIFT_UI_GAME/" + name
    for name in ("RALLY_LAP_TXT", "RALLY_TIME_TXT"):
        f[name] = HUD + "RALLY_UI_GAME/" + name
    return f


def add_to_world(objects):
    """Puts the screens into a free-ride scene's object list and wires them to its scene manager."""
    for o in objects:
        if o.get("prefab") == "DRIVING_UI":
            fields = o["override"]["GAME_MANAGER"]["components"]["GAME_MANAGER"]
            fields.update(manager_fields())
            fields["HUD"] = fields.get("HUD", []) + ["/FREERIDE_UI/HUD"]
    return objects + [{"prefab": "FREERIDE_UI"}, {"prefab": "SERVICE_SCREEN"}]


# ------------------------------------------------------------------ the world's pickups and runs


def box_trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "fields": {"is_trigger": True, "size": vec(*size), "center": vec(*center)}}


def part(name, pos, scale, material, active=True):
    """A box without a shadow (markers, signs, gates: they should not darken the road)."""
    o = props.part(name, pos, scale, material)
    o["components"] = [props.renderer("box", material, shadows=False)]
    if not active:
        o["active"] = False
    return o


def arch(name, width, height, material, banner=None, active=True):
    """Two posts and a top bar, without colliders: a car drives through (or into) it unharmed."""
    kids = [part("POST_L", (-width / 2, height / 2, 0), (0.5, height, 0.5), material),
            part("POST_R", (width / 2, height / 2, 0), (0.5, height, 0.5), material),
            part("BAR", (0, height, 0), (width + 0.5, 0.8, 0.5), banner or material)]
    o = {"name": name, "children": kids}
    if not active:
        o["active"] = False
    return o


def zone(name, pos, yaw, mode, size=12.0):
    """A start zone: a square pad (the zone's own mesh) a car stops on, its marker variants on a
    post above it. The object is scaled to the pad; its children undo that."""
    fields = {"DRIFT_MODE": mode == "drift", "RALLY_MODE": mode == "rally",
              "NORMAL": "./NORMAL", "IMG": "./IMG", "DRIFT_OBJ": "./DRIFT_OBJ"}
    sign = lambda n, mat, active: part(n, (0, 4.5, 0), (2.2 / size, 2.2, 0.3 / size), mat, active=active)
    return {"name": name, "position": vec(*pos), "rotation": [0, r(yaw), 0], "scale": [size, 1, size],
            "components": [box_trigger((1, 5, 1), (0, 2, 0)), props.renderer("plane", "FR_ZONE_PAD", shadows=False),
                           {"type": "MINIGAME_ZONE", "fields": fields}],
            "children": [part("POST", (0, 1.7, 0), (0.2 / size, 3.4, 0.2 / size), "FR_GATE"),
                         sign("NORMAL", "FR_ZONE_OPEN", True), sign("IMG", "FR_ZONE_CLOSED", False),
                         sign("DRIFT_OBJ", "FR_ZONE_RUNNING", False)]}


def drift_objects(sites, m):
    centre = sites["DRIFT_ZONE"]["position"]
    ice = next(l for l in m.layout["lakes"] if "ice" in l)
    y = ice["ice"]
    # The start pad where the access road meets the shore, facing the lake.
    kids = [zone("DRIFT_ZONE", (905, y + 0.03, 3566), 180, "drift")]
    gates = []
    for k in range(6):
        a = math.radians(30 + 60 * k)
        x, z = centre[0] + 48 * math.sin(a), centre[2] + 48 * math.cos(a)
        g = {"name": "BONUS_%d" % (k + 1), "position": vec(x, y, z), "rotation": [0, r(math.degrees(a) + 90), 0],
             "components": [box_trigger((9, 4, 4), (0, 2, 0)), {"type": "ADD_SCORE_DRIFT", "fields": {"FIND": "BONUS_SND"}}],
             "children": [arch("ARCH", 9, 3.5, "FR_BONUS")]}
        gates.append(g)
    return kids + [{"name": "BONUS_GATES", "children": gates}]


def rally_objects(sites, m):
    start = sites["RALLY_START"]
    kids = []
    # Beside the start line, off the track, so a finished car standing on the line does not
    # open the start page again.
    x, y, z = start["position"]
    a = math.radians(start["yaw"])
    lx, lz = x - 16 * math.cos(a), z + 16 * math.sin(a)
    kids.append(zone("RALLY_ZONE", (lx, m.ground_at(lx, lz) + 0.03, lz), start["yaw"], "rally"))
    gates = []
    for k in range(4):
        s = sites["RALLY_GATE_%d" % (k + 1)]
        gates.append(gate("GATE_%d" % (k + 1), s, k, False, m))
    gates.append(gate("FINISH", sites["RALLY_FINISH"], 0, True, m))
    kids.append({"name": "RALLY_GATES", "children": gates})
    kids.append(track_volume(m))
    return kids


def gate(name, site, gate_id, finish, m, runup=25.0):
    """A gate across the road, and a marker on the road runup metres before it, facing it (test
    scripts start a run through the gate from there)."""
    w = site["width"] + 4
    x, y, z = site["position"]
    a = math.radians(site["yaw"])
    rx, rz = x - runup * math.sin(a), z - runup * math.cos(a)
    rd = m.road("RALLY")
    k = min(range(len(rd["xz"])), key=lambda i: (rd["xz"][i][0] - rx) ** 2 + (rd["xz"][i][1] - rz) ** 2)
    mark = {"name": "RUNUP", "position": vec(0, float(rd["y"][k]) - y, -runup)}
    return {"name": name, "position": site["position"], "rotation": [0, site["yaw"], 0], "components": [
        box_trigger((w, 5, 3), (0, 2.5, 0)),
        {"type": "RALLY_CHECKPOINT", "fields": {"ID": gate_id, "IS_FINISH": finish, "FX": "./FX", "SND": "GATE_SND"}}],
        "children": [arch("FX", w, 5, "FR_GATE", "FR_FINISH" if finish else "FR_GATE_BANNER"), mark]}


def track_volume(m):
    """Boxes along the rally road's centre line: the track and 18 m either side."""
    import world_roads as wr
    rd = m.road("RALLY")
    xz, ys = rd["xz"], rd["y"]
    step = 8
    kids = []
    n = len(xz)
    for k in range(0, n, step):
        j = (k + step) % n
        (x0, z0), (x1, z1) = xz[k], xz[j]
        length = math.hypot(x1 - x0, z1 - z0)
        if length < 1:
            continue
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        y = (ys[k] + ys[j]) / 2
        kids.append({"name": "PART_%d" % len(kids), "position": vec((x0 + x1) / 2, y, (z0 + z1) / 2),
                     "rotation": [0, r(yaw), 0],
                     "components": [box_trigger((rd["width"] + 36, 30, length + 24)), {"type": "RALLY_TRACK"}]})
    del wr
    return {"name": "RALLY_TRACK", "children": kids}


# ------------------------------------------------------------------ pieces and books


def spots(m, count, taken, seed):
    """Places off the main roads for a map's pickups: beside side roads and tracks, on dry, level,
    open ground clear of roads, buildings and forests, far from each other."""
    import world_roads as wr
    rng = random.Random(seed)
    x0, z0, x1, z1 = m.layout["area"]
    blocked = [a["box"] for a in m.layout["areas"].values() if "box" in a]
    villages = []
    for a in m.layout["areas"].values():
        if a["kind"] == "village":
            rd = m.road(a["road"])
            n = len(rd["xz"])
            villages += [tuple(p) for p in rd["xz"][int(a["from"] * n):int(a["to"] * n)]]
    # Side roads and tracks twice as often as the main loop, which they are hidden beside too.
    side_roads = [rd for rd in m.roads if rd["name"] != "RALLY" for _ in range(1 if rd["loop"] else 2)]
    out = []
    tries = 0
    while len(out) < count and tries < 20000:
        tries += 1
        rd = rng.choice(side_roads)
        k = rng.randrange(len(rd["xz"]))
        t, right = wr.frames(rd["xz"], rd["closed"])
        side = rng.choice((-1, 1))
        off = rd["width"] / 2 + rng.uniform(21, 36)  # beyond the roadside trees (8-18 m)
        x = float(rd["xz"][k][0] + right[k][0] * side * off)
        z = float(rd["xz"][k][1] + right[k][1] * side * off)
        if not (x0 + 60 < x < x1 - 60 and z0 + 60 < z < z1 - 60):
            continue
        if m.road_clearance(x, z) < 10 or m.on_water(x, z):
            continue
        if any(b[0] - 15 < x < b[2] + 15 and b[1] - 15 < z < b[3] + 15 for b in blocked):
            continue
        if any(math.hypot(x - vx, z - vz) < 45 for vx, vz in villages):
            continue
        if any(math.hypot(x - px, z - pz) < 110 for px, pz in taken + out):
            continue
        ground = m.ground_at(x, z)
        if abs(ground - float(rd["y"][k])) > 3 or max(abs(m.ground_at(x + dx, z + dz) - ground)
                                                     for dx, dz in ((4, 0), (-4, 0), (0, 4), (0, -4))) > 1:
            continue
        out.append((x, z))
    if len(out) < count:
        raise SystemExit("gen_freeride: map %d has room for only %d of %d pickups" % (m.index, len(out), count))
    return out


def first_ids(per_map, index, start):
    return start + sum(per_map[k] for k in range(index))


def pickups(m, sites):
    """The map's share of the 30 puzzle pieces (ids 0..29) and 25 books (ids 1..25)."""
    authored = lambda kind: [(s["position"][0], s["position"][2]) for s in sites.values() if s["kind"] == kind]
    pieces = authored("puzzle")
    pieces += spots(m, PIECES_PER_MAP[m.index] - len(pieces), pieces, 100 + m.index)
    books = authored("book")
    books += spots(m, BOOKS_PER_MAP[m.index] - len(books), pieces + books, 200 + m.index)
    pages = config("books")["books"]
    kids = []
    for k, (x, z) in enumerate(pieces):
        pid = first_ids(PIECES_PER_MAP, m.index, 0) + k
        kids.append({"name": "PUZZLE_%d" % pid, "position": vec(x, m.ground_at(x, z), z), "components": [
            box_trigger((3, 3, 3), (0, 1.5, 0)), {"type": "PUZZLE_", "fields": {"ID": pid}}],
            "children": [spinning(part("PIECE", (0, 1.4, 0), (1.2, 1.2, 0.25), "FR_PUZZLE"))]})
    for k, (x, z) in enumerate(books):
        bid = first_ids(BOOKS_PER_MAP, m.index, 1) + k
        kids.append(book(bid, x, m.ground_at(x, z), z, pages[bid - 1]))
    return [{"name": "PICKUPS", "children": kids}]


def spinning(o):
    o["components"].append({"type": "rotate", "fields": {"rotation_y": 60}})
    return o


def book(bid, x, y, z, text):
    """A book in the world with its reading page, which hangs below it so the two go together."""
    page = {"name": "PAGE", "active": False, "components": [canvas(30)], "children": [
        obj("SHADE", stretch(), [image("#000000a0")]),
        obj("PANEL", rect(size=(980, 640)), [image("#f3ead6")], [
            obj("TITLE", rect((0.5, 1), pos=(0, -45), size=(900, 56)), [
                {"type": "Text", "fields": {"text": text["title"][0], "font_size": 32, "alignment": 4,
                                            "color": "#3a2a1a", "raycast_target": False}},
                {"type": "LANG_CHANGE", "fields": {"ENG": text["title"][0], "RUS": text["title"][1]}}]),
            obj("BODY", rect(pos=(0, 0), size=(900, 440)), [
                {"type": "Text", "fields": {"text": text["text"][0], "font_size": 23, "alignment": 0,
                                            "color": "#2a2018", "raycast_target": False}},
                {"type": "LANG_CHANGE", "fields": {"ENG": text["text"][0], "RUS": text["text"][1]}}]),
            plain("NUMBER", rect((0, 0), pos=(90, 45), size=(140, 40)), 22),
            button("CLOSE", "Close", "Закрыть", "CLOSE_BOOK", rect((0.5, 0), pos=(0, 55), size=(240, 90)),
                   target="../../..", component="BOOK", color=BUTTON_NO)])]}
    number = page["children"][1]["children"][2]["components"][1]["fields"]
    number.update({"text": "%d / %d" % (bid, BOOKS), "color": "#3a2a1a"})
    return {"name": "BOOK_%d" % bid, "position": vec(x, y, z), "components": [
        box_trigger((3, 3, 3), (0, 1.5, 0)),
        {"type": "BOOK", "fields": {"ID": bid, "BOOK_JJ": ".", "BOOK_OBJ": "./PAGE", "SND": "BOOK_SND"}}],
        "children": [part("COVER", (0, 1.2, 0), (0.9, 1.2, 0.3), "FR_BOOK"), page]}


def map_objects(m, sites):
    """What this generator adds to a map: its pickups, and on the winter map the two runs."""
    kids = pickups(m, sites)
    if "DRIFT_ZONE" in sites:
        kids.append({"name": "FREE_DRIFT", "children": drift_objects(sites, m)})
    if "RALLY_START" in sites:
        kids.append({"name": "FREE_RALLY", "children": rally_objects(sites, m)})
    return kids


# ------------------------------------------------------------------ catalogue


def catalogue():
    tone = lambda f, length, decay: {"synth": "tone", "length": length, "frequency": f, "decay": decay}
    return {
        "clips": {"COUNTER_SND": tone(520, 0.35, 0.3), "COUNTER_SND2": tone(1040, 0.7, 0.6),
                  "DRIFT_ADD_SND": tone(1320, 0.3, 0.25), "BONUS_SND": tone(1560, 0.4, 0.3),
                  "GATE_SND": tone(780, 0.3, 0.25), "BOOK_SND": tone(660, 0.5, 0.4),
                  "LEVEL_UP_SND": tone(990, 0.9, 0.7), "UPGRADE_SND": tone(1180, 0.5, 0.4)},
        "materials": {
            "FR_ZONE_PAD": {"shader": "transparent", "color": "#30d07066"},
            "FR_ZONE_OPEN": {"color": "#30d070"}, "FR_ZONE_CLOSED": {"color": "#d03030"},
            "FR_ZONE_RUNNING": {"color": "#3090f0"},
            "FR_BONUS": {"color": "#20b0ff"}, "FR_GATE": {"color": "#f07a1a"}, "FR_GATE_BANNER": {"color": "#ffd040"},
            "FR_FINISH": {"color": "#ffffff", "main_texture": "FR_CHECKER"},
            "FR_PUZZLE": {"color": GOLD}, "FR_BOOK": {"color": "#7a3b1e"}},
        "textures": {"FR_CHECKER": {"kind": "checker", "color": "#111111", "color2": "#f2f2f2", "cells": 8, "size": 64}},
    }


def test_scene():
    """The screens alone, wired as in the world, for tests that drive the runs through the
    class-wide fields the car and the triggers would write."""
    rig = [{"prefab": "DRIVING_UI", "override": {"GAME_MANAGER": {"components": {"GAME_MANAGER": {}}}}}]
    return {"name": "free_runs", "objects": add_to_world(rig)}


def main():
    write_json(ROOT / "assets" / "prefabs" / "FREERIDE_UI.json", prefab(), compact=True)
    write_json(ROOT / "assets" / "freeride.json", catalogue())
    write_json(ROOT / "assets" / "sandbox" / "1_free_runs.json", test_scene())


if __name__ == "__main__":
    main()
