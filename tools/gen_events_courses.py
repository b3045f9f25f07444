#!/usr/bin/env python3
"""Generates the courses of the parking (2), drift (4) and rally (6) event scenes: the course
prefabs under assets/prefabs/EV_*.json, their catalogue assets/events_courses.json and the three
scene files, each with its 36 level objects (authored hidden; the level setup shows one).

Levels are parametric. Sizes follow the car (0-100 km/h in about 14.5 s, 110 km/h top speed) and
the place thresholds of each level: a good driver needs about the first-place time (or score),
a beginner reaches third place on the early levels.

    python3 tools/gen_events_courses.py
"""
import json
import math
from pathlib import Path

import gen_weather
import world_props
from scenejson import config, r, ribbon_mesh, scene_file, vec, write_json

ROOT = Path(__file__).resolve().parent.parent
LEVELS = 36

# First-place times (parking, rally) and drift limits, level 1 first: the table the game reads.
LEVEL_TABLE = config("event_levels")["levels"]
PARKING_T1 = [level["parking"][0] for level in LEVEL_TABLE]
RALLY_T1 = [level["rally"][0] for level in LEVEL_TABLE]
DRIFT_LIMIT = [level["drift_limit"] for level in LEVEL_TABLE]

GROUND_Y = 0.0


# --------------------------------------------------------------------------------------------
# Catalogue and prefabs


def catalogue():
    tone = lambda f, length, decay: {"synth": "tone", "length": length, "frequency": f, "decay": decay}
    return {
        "clips": {"EV_GATE_SND": tone(880, 0.35, 0.3), "EV_BANK_SND": tone(1320, 0.25, 0.2)},
        "materials": {
            "EV_FINISH": {"shader": "transparent", "color": "#30e05070"},
            "EV_BEACON": {"shader": "unlit", "color": "#30f060"},
            "EV_FORBIDDEN": {"shader": "transparent", "color": "#e0303050"},
            "EV_LINE": {"shader": "unlit", "color": "#f4f4f0"},
            "EV_CONE": {"color": "#ff7a10"},
            "EV_BARRIER": {"color": "#c8c8c0"},
            "EV_PARKED": {"color": "#5a6f90"},
            "EV_GATE": {"color": "#f0c020"},
            "EV_GATE_DRIFT": {"color": "#30d0ff"},
            "EV_FLAG": {"shader": "unlit", "color": "#e02020"},
        },
        "meshes": {"EV_RALLY_GROUND": rally_ground_mesh()},
    }


def mesh(mesh_name, material):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh_name, "material": material}}


def flat_mesh(mesh_name, material):
    """A slab lying on the ground: it has nothing to shadow, and as a caster it would fill the
    whole shadow picture every frame."""
    return {"type": "MeshRenderer", "fields": {"mesh": mesh_name, "material": material, "cast_shadows": False}}


def trigger(size=(1, 1, 1), center=(0, 0, 0)):
    return {"type": "BoxCollider", "fields": {"is_trigger": True, "size": list(size), "center": list(center)}}


def solid(size=(1, 1, 1), center=(0, 0, 0), material="ASPHALT"):
    return {"type": "BoxCollider", "fields": {"size": list(size), "center": list(center), "material": material}}


def part(name, pos, scale, mesh_name, material):
    return {"name": name, "position": vec(*pos), "scale": vec(*scale), "components": [mesh(mesh_name, material)]}


def gate(name, width, component, material, fields=None):
    """Two posts and a banner; the trigger spans the opening. The instance's scale is left at 1 so
    the posts keep their shape."""
    return {"name": name, "components": [trigger((width, 4, 1.5), (0, 2, 0)),
                                         {"type": component, "fields": fields or {}}],
            "children": [part("POST_L", (-width / 2, 2, 0), (0.3, 4, 0.3), "box", material),
                         part("POST_R", (width / 2, 2, 0), (0.3, 4, 0.3), "box", material),
                         part("BANNER", (0, 4.2, 0), (width + 0.3, 0.6, 0.15), "box", material)]}


def prefabs():
    """Unit-sized zones are scaled by their instances (colliders follow the scale)."""
    return {
        # Parking: the car stands still on it to finish. Small, so that only a car that is in its
        # spot touches it.
        "EV_FINISH_ZONE": {"name": "EV_FINISH_ZONE", "components": [
            trigger((1, 1, 1), (0, 0.5, 0)), {"type": "finish_check"}],
            "children": [part("MARK", (0, 0.02, 0), (1, 0.02, 1), "box", "EV_FINISH")]},
        # Entering it fails the run: kerbs, other cars' bays, cone rows.
        "EV_FORBIDDEN": {"name": "EV_FORBIDDEN", "components": [
            trigger((1, 1, 1), (0, 0.5, 0)), {"type": "check_falied"}],
            "children": [part("MARK", (0, 0.015, 0), (1, 0.01, 1), "box", "EV_FORBIDDEN")]},
        # The painted bay: open at the front (+z), 2.8 x 5.4 m.
        "EV_PARKING_SPOT": {"name": "EV_PARKING_SPOT", "children": [
            part("LINE_L", (-1.4, 0.01, 0), (0.12, 0.02, 5.4), "box", "EV_LINE"),
            part("LINE_R", (1.4, 0.01, 0), (0.12, 0.02, 5.4), "box", "EV_LINE"),
            part("LINE_BACK", (0, 0.01, 2.7), (2.92, 0.02, 0.12), "box", "EV_LINE"),
            # A green diamond floating over the bay: flat paint is a few pixels from 30 m away.
            {**part("BEACON", (0, 2.8, 0), (1.1, 1.1, 0.08), "box", "EV_BEACON"), "rotation": [0, 0, 45]}]},
        # A parked car: a solid block with a forbidden margin around it.
        "EV_PARKED_CAR": {"name": "EV_PARKED_CAR", "components": [solid((1.7, 1.4, 4.0), (0, 0.7, 0))],
                          "children": [
                              part("BODY", (0, 0.7, 0), (1.7, 1.4, 4.0), "box", "EV_PARKED"),
                              {"name": "MARGIN", "components": [trigger((2.3, 1.6, 4.6), (0, 0.8, 0)),
                                                                 {"type": "check_falied"}]}]},
        "EV_CONE": {"name": "EV_CONE", "components": [solid((0.4, 0.7, 0.4), (0, 0.35, 0)),
                                                       mesh("cylinder", "EV_CONE")],
                    "scale": [1, 1, 1]},
        "EV_BARRIER": {"name": "EV_BARRIER", "components": [solid((1, 1, 1), (0, 0.5, 0))],
                       "children": [part("MESH", (0, 0.5, 0), (1, 1, 1), "box", "EV_BARRIER")]},
        "EV_CHECKPOINT_GATE": gate("EV_CHECKPOINT_GATE", 14, "checkpoint", "EV_GATE", {"FIND": "EV_GATE_SND"}),
        "EV_RALLY_CHECKPOINT": gate("EV_RALLY_CHECKPOINT", 16, "checkpoint_rally", "EV_GATE",
                                    {"FIND": "EV_GATE_SND"}),
        "EV_RALLY_FINISH": gate("EV_RALLY_FINISH", 16, "rally_finish", "EV_FLAG", {"FIND": "EV_GATE_SND"}),
        "EV_DRIFT_GATE": gate("EV_DRIFT_GATE", 10, "checkpoint1", "EV_GATE_DRIFT", {"FIND": "EV_GATE_SND"}),
    }


def inst(prefab, name, pos, yaw=0.0, scale=None):
    o = {"prefab": prefab, "name": name, "position": vec(*pos), "rotation": [0, r(yaw), 0]}
    if scale:
        o["scale"] = vec(*scale)
    return o


# --------------------------------------------------------------------------------------------
# Shared scene parts


def ground(name, size, material, phys, at=(0, 0), y=GROUND_Y):
    return {"name": name, "position": vec(at[0], y - 0.5, at[1]),
            "components": [{"type": "BoxCollider", "fields": {"size": list(size), "material": phys}}],
            "children": [{"name": "MESH", "scale": list(size), "components": [flat_mesh("box", material)]}]}


def camera_rig():
    return {"name": "CAMERA_RIG", "components": [
        {"type": "RovakCamManager", "fields": {
            "RPM": "/CAR_CONTROLS/DASHBOARD/RPM", "FLARE1": "/PLAYER_CAR/FLARE1", "FLARE2": "/PLAYER_CAR/FLARE2",
            "FLARE3": "/PLAYER_CAR/FLARE3", "FLARE4": "/PLAYER_CAR/FLARE4", "KABINA": "/PLAYER_CAR/KABINA",
            "CAR": "/PLAYER_CAR/CHASSIS/BODY", "CRASH_STEKLO": "CRASH_STEKLO",
            "LIGHT": "/CAR_CONTROLS/LIGHT"}},
        {"type": "RovakCarCamera", "fields": {"playerCar": "/PLAYER_CAR", "cam": "/DRIVING_UI/Main Camera",
                                               "distance": 6, "height": 2.2, "heightOffset": 1.0,
                                               "heightDamping": 3, "rotationDamping": 3,
                                               "useSmoothRotation": True, "minimumFOV": 55,
                                               "maximumFOV": 70, "maximumTilt": 10}}]}


def rect(anchor, pos, size):
    return {"type": "RectTransform", "fields": {"anchor_min": list(anchor), "anchor_max": list(anchor),
                                                  "anchored_position": list(pos), "size_delta": list(size)}}


def text(name, anchor, pos, size, value, comps=(), font=30, active=True):
    o = {"name": name, "components": [rect(anchor, pos, size), {"type": "Text", "fields": {
        "text": value, "font_size": font, "alignment": 4, "color": "#ffffff", "raycast_target": False}},
        *comps]}
    if not active:
        o["active"] = False
    return o


def image(name, anchor, pos, size, color, active=True, children=()):
    o = {"name": name, "components": [rect(anchor, pos, size), {"type": "Image", "fields": {"color": color}}]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


# The event clock: top middle, under the car controls' turn-signal buttons.
CLOCK_AT = ((0.5, 1), (0, -118), (360, 56))


def bilingual(en, ru):
    return {"type": "LANG_CHANGE", "fields": {"ENG": en, "RUS": ru}}


SECONDS, POINTS = ("s", "с"), ("pts", "очк.")
PLACES = [("1st", "1-е"), ("2nd", "2-е"), ("3rd", "3-е")]


def target_board(threshold_type, unit=SECONDS):
    """The three place targets of the level, on the left under the car's condition bar: a row per
    place, its name, the target (each target text publishes the thresholds) and the unit."""
    rows = [text("TITLE", (0.5, 1), (0, -20), (190, 30), "Targets", comps=[bilingual("Targets", "Цели")], font=22)]
    for p, (en, ru) in enumerate(PLACES, 1):
        y = -22 - 36 * p
        rows += [text("PLACE_%d" % p, (0, 1), (38, y), (64, 34), en, comps=[bilingual(en, ru)], font=22),
                 text(str(p), (0, 1), (112, y), (84, 34), "-", comps=[{"type": threshold_type}], font=26),
                 text("UNIT_%d" % p, (0, 1), (172, y), (44, 34), unit[0], comps=[bilingual(*unit)], font=20)]
    return image("TARGETS", (0, 1), (110, -265), (200, 160), "#00000099", children=rows)


# What the phone's start message asks of the player, per event family (English, Russian).
BRIEFINGS = {
    "parking": ("Park in the marked bay: drive into the green mark and stop inside it. Red zones, cones "
                "and the parked cars fail the level. The sooner you stand still, the better the place.",
                "Припаркуйтесь на отмеченном месте: въезжайте на зелёную метку и остановитесь на ней. "
                "Красные зоны, конусы и чужие машины — провал. Чем быстрее встанете, тем выше место."),
    "race": ("Win the race: one lap against three rivals, through every gate to the finish line. "
             "Cross it first for first place.",
             "Выиграйте гонку: один круг против трёх соперников, через все ворота к финишу. "
             "Придите первым, чтобы занять первое место."),
    "drift": ("Score drift points: slide the car sideways at speed and keep the slide going; the blue "
              "gates double the points. Beat the target score before the clock runs out.",
              "Набирайте очки дрифта: ведите машину боком на скорости и держите занос; синие ворота "
              "удваивают очки. Наберите цель, пока не вышло время."),
    "drag": ("Beat the drag opponent: full gas down the straight, shift up (+) when the light says so. "
             "Reach the finish line before the other car.",
             "Обгоните соперника в драге: полный газ по прямой, переключайтесь вверх (+), когда загорится "
             "сигнал. Доберитесь до финиша раньше другой машины."),
    "rally": ("Finish the rally stage: drive through every checkpoint gate to the finish. The faster the "
              "stage, the better the place.",
              "Пройдите ралли-спецучасток: через все ворота к финишу. Чем быстрее, тем выше место."),
}


def driving_ui(family, extra_overrides=None):
    gm = {"CAR_OBJ_": "/PLAYER_CAR", "CAR_OBJ": "/PLAYER_CAR/CHASSIS/BODY/BODY",
          "HUD": ["/CAR_CONTROLS", "/EVENT_HUD"]}
    gm.update(extra_overrides or {})
    en, ru = BRIEFINGS[family]
    return {"prefab": "DRIVING_UI", "override": {
        "GAME_MANAGER": {"components": {"GAME_MANAGER": gm}},
        "PHONE/SCREEN/BODY": {"components": {"Text": {"text": en}, "LANG_CHANGE": {"ENG": en, "RUS": ru}}}}}


def scene(name, objects, start, road=None, ground="GROUND_GRASS", y=GROUND_Y, car=None):
    """An event scene: its objects, the weather rig (road: the object the wet road replaces,
    ground: the grass material winter covers), the camera, the player car (on ground at height y;
    car adds components and children to it) and its controls."""
    x, z, yaw = start
    player = {"prefab": "PLAYER_CAR", "name": "PLAYER_CAR", "position": vec(x, y + 0.05, z), "rotation": [0, r(yaw), 0]}
    player.update(car or {})
    return {"name": name, "objects": [
        *objects,
        gen_weather.rig(road=road, ground=ground),
        camera_rig(),
        player,
        {"prefab": "CAR_CONTROLS", "name": "CAR_CONTROLS"},
    ]}


def level_list(n=LEVELS):
    return ["/LEVELS/LEVEL_%d" % (i + 1) for i in range(n)]


# --------------------------------------------------------------------------------------------
# Parking: the car starts at the origin facing +z; each level puts its bay somewhere ahead.

PARKING_START = (0.0, 0.0, 0.0)


def parking_layout(n):
    """Bay centre (x, z), bay yaw (the car drives in along the bay's +z) and rows of cones for level n
    (1-based). The approach length follows the first-place time: about 3.6 m per second of it, a
    good driver's average with the stop, less where cone rows make the car weave."""
    t1 = PARKING_T1[n - 1]
    rows = 0 if n <= 2 else min(4, (n + 2) // 8 + (1 if t1 >= 25 else 0))
    length = max(30.0, min(120.0, 3.6 * t1 - 8.0 * rows))
    side = [0, 0, 1, -1, 2, -2, 1, -1][(n - 1) % 8]
    x = side * 4.0 if n > 1 else 0.0
    yaw = [0, 0, 0, 15, -15, 25, -25, 0, 35, -35, 45, -45][(n - 1) % 12]
    rows = min(rows, int((length - 18.0) / 12.0))  # room to weave between rows and to line up
    cone_rows = []
    for k in range(rows):
        z = 10.0 + (length - 18.0) * k / max(1, rows)
        gap = (-1 if (k + n) % 2 else 1) * (3.0 + (n % 3))  # the opening alternates sides
        cone_rows.append((z, gap))
    return {"spot": (x, length), "yaw": yaw, "rows": cone_rows}


def parking_level(n):
    lay = parking_layout(n)
    x, z = lay["spot"]
    yaw = lay["yaw"]
    a = math.radians(yaw)
    right = (math.cos(a), -math.sin(a))  # the bay's +x in the world
    kids = [inst("EV_PARKING_SPOT", "SPOT", (x, 0, z), yaw),
            inst("EV_FINISH_ZONE", "FINISH", (x, 0, z), yaw, (1.2, 2, 1.6))]
    # Neighbours in the bays either side and a kerb behind.
    for i, s in enumerate((-1, 1)):
        d = 3.1 * s
        kids.append(inst("EV_PARKED_CAR", "PARKED_%d" % i, (x + right[0] * d, 0, z + right[1] * d), yaw))
    back = (math.sin(a) * 4.2, math.cos(a) * 4.2)
    kids.append(inst("EV_FORBIDDEN", "KERB", (x + back[0], 0, z + back[1]), yaw, (9.0, 1, 1.2)))
    for k, (rz, gap) in enumerate(lay["rows"]):
        # A row across the approach: a forbidden strip with cones, open on one side.
        half = 14.0
        for j, (x0, x1) in enumerate(((-half, gap - 3.0), (gap + 3.0, half))):
            if x1 - x0 < 0.5:
                continue
            cx = (x0 + x1) / 2
            kids.append(inst("EV_FORBIDDEN", "ROW_%d_%d" % (k, j), (cx, 0, rz), 0, (x1 - x0, 1, 1.0)))
            c = x0 + 0.5
            m = 0
            while c < x1:
                kids.append(inst("EV_CONE", "CONE_%d_%d_%d" % (k, j, m), (c, 0, rz)))
                c += 1.5
                m += 1
    # Kerbs along the sides of the lot.
    kids.append(inst("EV_FORBIDDEN", "SIDE_L", (-18.0, 0, z / 2), 0, (1.0, 1, z + 20)))
    kids.append(inst("EV_FORBIDDEN", "SIDE_R", (18.0, 0, z / 2), 0, (1.0, 1, z + 20)))
    return {"name": "LEVEL_%d" % n, "active": False, "children": kids}


def parking_scene():
    hud = {"name": "EVENT_HUD", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": -2}}],
        "children": [
            # The clock: the scene manager shows it when the countdown ends, and it counts from the
            # car's first move.
            text("CLOCK", *CLOCK_AT, "0 second", comps=[{"type": "TIMER"}], font=36,
                 active=False),
            target_board("park_time_set")]}
    objects = [
        driving_ui("parking", {"TIME_": "/EVENT_HUD/CLOCK"}),
        hud,
        {"name": "LEVEL_SETUP", "components": [{"type": "SLECT_PARKOVKA_LEVEL", "fields": {"LEVELS": level_list()}}]},
        ground("GROUND", (140, 1, 260), "ROAD_ASPHALT", "ASPHALT", (0, 60)),
        {"name": "LEVELS", "children": [parking_level(n) for n in range(1, LEVELS + 1)]},
    ]
    return scene("parking", objects, PARKING_START, road="/GROUND")


# --------------------------------------------------------------------------------------------
# Drift: a walled pad per level around the start (the origin, facing +z), with bonus gates on the
# line a drifting car takes round it.

DRIFT_START = (0.0, 0.0, 0.0)


def drift_layout(n):
    """Pad size and the bonus gates (x, z, yaw) of level n. Longer levels get bigger pads; the
    gates sit on an oval inside the pad, facing along it."""
    limit = DRIFT_LIMIT[n - 1]
    width = 140.0 + 10.0 * ((n - 1) % 4) + 0.2 * limit
    depth = 150.0 + 0.4 * limit
    cz = depth / 2 - 20.0  # the start lies near the south wall
    gates = []
    count = 2 + (n + 1) // 4
    rx, rz = width / 2 - 18.0, depth / 2 - 22.0
    phase = (n % 5) * 0.4
    for k in range(count):
        a = phase + 2 * math.pi * k / count
        x, z = 20.0 + rx * math.cos(a), cz + rz * math.sin(a)
        # Tangent of the oval, travelling anticlockwise seen from above.
        tx, tz = -rx * math.sin(a), rz * math.cos(a)
        gates.append((x, z, math.degrees(math.atan2(tx, tz))))
    return {"size": (width, depth), "centre": (20.0, cz), "gates": gates}


def walls(prefix, centre, size, height=1.2, thick=1.0):
    cx, cz = centre
    w, d = size
    return [inst("EV_BARRIER", prefix + "_S", (cx, 0, cz - d / 2), 0, (w, height, thick)),
            inst("EV_BARRIER", prefix + "_N", (cx, 0, cz + d / 2), 0, (w, height, thick)),
            inst("EV_BARRIER", prefix + "_W", (cx - w / 2, 0, cz), 0, (thick, height, d)),
            inst("EV_BARRIER", prefix + "_E", (cx + w / 2, 0, cz), 0, (thick, height, d))]


def drift_level(n):
    lay = drift_layout(n)
    kids = walls("WALL", lay["centre"], lay["size"])
    for k, (x, z, yaw) in enumerate(lay["gates"]):
        kids.append(inst("EV_DRIFT_GATE", "GATE_%d" % k, (x, 0, z), yaw))
    # A few cones in the middle of the pad to drift round.
    cx, cz = lay["centre"]
    for k in range(n % 4 + 1):
        kids.append(inst("EV_CONE", "CONE_%d" % k, (cx + 6.0 * (k - (n % 4) / 2), 0, cz)))
    return {"name": "LEVEL_%d" % n, "active": False, "children": kids}


def drift_scene():
    hud = {"name": "EVENT_HUD", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": -2}},
        {"type": "DRIFT_FREE", "fields": {"OBJ": "EVENT_HUD/DRIFT_TIME", "OBJ2": "EVENT_HUD/TARGETS",
                                          "OBJ3": "EVENT_HUD/DRIFT_CLOCK"}}],
        "children": [
            image("FLASH", (0.5, 0.5), (0, 0), (1280, 720), "#00ff0000"),
            # The drift clock runs from the scene's start, so that its time is set before the
            # scoring first looks at it; its badge shows on the first move.
            image("DRIFT_CLOCK", CLOCK_AT[0], CLOCK_AT[1], (380, 60), "#00000080", active=False),
            text("DRIFT_TIME", CLOCK_AT[0], CLOCK_AT[1], CLOCK_AT[2], "", comps=[{"type": "TIMER2"}], font=36),
            target_board("drift_set_time", POINTS),
            image("TOTAL_BADGE", (1, 1), (-150, -160), (240, 60), "#ffffffff", children=[
                text("TOTAL", (0.5, 0.5), (0, 0), (230, 56), "0", font=34)]),
            text("TOTAL2", (1, 1), (-150, -210), (280, 36), "", font=22),
            image("CRASH_BADGE", (1, 1), (-300, -160), (50, 50), "#ffffffff"),
            text("CHAIN", (0.5, 0.5), (0, 180), (500, 60), "", font=44, comps=[{"type": "DRIFT_SCORES", "fields": {
                "FX": "EVENT_HUD/FLASH", "LOW_SPEED": "EVENT_HUD/LOW_SPEED", "TIEMR": "EVENT_HUD/DRIFT_CLOCK",
                "SND": "EV_BANK_SND", "TOTAL_TEXT": "EVENT_HUD/TOTAL_BADGE/TOTAL",
                "TOTAL_TEXT2": "EVENT_HUD/TOTAL2", "TOTAL_IMG": "EVENT_HUD/TOTAL_BADGE",
                "CRASH_IAMGE": "EVENT_HUD/CRASH_BADGE"}}]),
            text("LOW_SPEED", (0.5, 0.5), (0, 120), (500, 50), "Too slow!", font=34, active=False),
        ]}
    objects = [
        driving_ui("drift"),
        hud,
        # The parking level selector serves the drift levels too: it shows the chosen one.
        {"name": "LEVEL_SETUP", "components": [{"type": "SLECT_PARKOVKA_LEVEL", "fields": {"LEVELS": level_list()}}]},
        ground("GROUND", (320, 1, 320), "ROAD_ASPHALT", "ASPHALT", (0, 100)),
        {"name": "LEVELS", "children": [drift_level(n) for n in range(1, LEVELS + 1)]},
        # The game service's screens, for a records button.
        {"prefab": "SERVICE_SCREEN"},
    ]
    return scene("drift", objects, DRIFT_START, road="/GROUND")


# --------------------------------------------------------------------------------------------
# Rally: a lap of checkpoints on sand with grass stretches; each level has its start marker, its
# route and its checkpoint counter.

RALLY_SPEED = 14.0  # m/s, a good driver's average on sand with the bends (about 50 km/h)
# The course lies in the free-ride world's height frame, where the water controller the rally car
# carries reads water below 11.5: the sand is dry ground above it.
RALLY_Y = 12.0
# A stream runs east-west through the middle of the sand (along z = 0), so every lap fords it twice:
# banks at 10 % down to a level bed, as shallow as the world's fords (the car stays above the
# water controller's warning line).
FORD_BED = 10.9
FORD_WATER = 11.35
FORD_FLAT = 8.0  # half width of the level bed
FORD_GRADE = 0.10
FORD_HALF = FORD_FLAT + (RALLY_Y - FORD_BED) / FORD_GRADE  # where the banks meet the sand
FORD_TIME = 2.0  # seconds a good driver loses slowing for the water at each crossing
RALLY_SIZE = (2200, 1600)


def rally_ground_y(z):
    """Height of the rally ground across the stream."""
    return RALLY_Y - (RALLY_Y - FORD_BED) * min(max((FORD_HALF - abs(z)) / (FORD_HALF - FORD_FLAT), 0.0), 1.0)


def rally_ground_mesh():
    w, d = RALLY_SIZE
    zs = [-d / 2, -FORD_HALF, -FORD_FLAT, FORD_FLAT, FORD_HALF, d / 2]
    return ribbon_mesh([(0, z) for z in zs], w, lambda x, z: rally_ground_y(z))


def rally_ground():
    """The sand with its stream: one mesh for the wheels and the eye, the water over the ford."""
    w, _ = RALLY_SIZE
    water_half = FORD_FLAT + (FORD_WATER - FORD_BED) / FORD_GRADE
    return {"name": "GROUND", "components": [
        {"type": "MeshCollider", "fields": {"mesh": "EV_RALLY_GROUND", "material": "SAND"}},
        mesh("EV_RALLY_GROUND", "GROUND_SAND")], "children": [
        {"name": "STREAM", "position": vec(0, FORD_WATER, 0), "scale": vec(w, 0.01, 2 * water_half),
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": "WORLD_WATER",
                                                            "cast_shadows": False}}]}]}


def rally_layout(n):
    """Start (x, z, yaw), checkpoints [(x, z, yaw)] and finish (x, z, yaw) of level n: an oval lap
    about as long as a good driver covers in the first-place time, its points pushed in and out."""
    length = RALLY_SPEED * (RALLY_T1[n - 1] - 2 * FORD_TIME)
    ratio = 0.45 + 0.1 * (n % 4)  # short axis over long axis
    # Ramanujan's perimeter of an ellipse with semi-axes a and ratio * a.
    b_of = lambda a: ratio * a
    h = ((1 - ratio) / (1 + ratio)) ** 2
    a = length / (math.pi * (1 + ratio) * (1 + 3 * h / (10 + math.sqrt(4 - 3 * h))))
    b = b_of(a)
    count = 6 + n % 5 + n // 12

    def point(t, k=0):
        wobble = 1 + (0.12 * math.sin(1.7 * k + n) if k else 0)
        return a * math.cos(t) * wobble, b * math.sin(t) * wobble

    def heading(p, q):
        return math.degrees(math.atan2(q[0] - p[0], q[1] - p[1]))

    t0 = -math.pi / 2
    pts = [point(t0 + 2 * math.pi * (k + 0.5) / (count + 1), k + 1) for k in range(count)]
    start = point(t0)
    finish = point(t0 - 0.04)
    route = [start] + pts + [finish]
    gates = [(x, z, heading(route[i], route[i + 2])) for i, (x, z) in enumerate(pts)]
    return {"start": (start[0], start[1], 90.0), "checkpoints": gates,
            "finish": (finish[0], finish[1], 90.0), "size": (2 * a, 2 * b)}


def rally_level(n):
    lay = rally_layout(n)
    sx, sz, syaw = lay["start"]
    # The mode puts the car at the marker's local position: the level holds world heights.
    kids = [{"name": "START", "position": vec(sx, RALLY_Y + 0.05, sz), "rotation": [0, r(syaw), 0],
             "components": [mesh("box", "EV_FINISH")], "scale": [2, 0.02, 4]}]
    for k, (x, z, yaw) in enumerate(lay["checkpoints"]):
        kids.append(inst("EV_RALLY_CHECKPOINT", "CHECKPOINT_%d" % k, (x, rally_ground_y(z), z), yaw))
        if (k + n) % 2 and abs(z) > FORD_HALF + 50:  # a grass stretch after every other checkpoint, off the stream
            kids.append(surface("GRASS_%d" % k, (x, z), (70, 70), yaw, "GROUND_GRASS", "GRASS", RALLY_Y))
    fx, fz, fyaw = lay["finish"]
    kids.append(inst("EV_RALLY_FINISH", "FINISH", (fx, RALLY_Y, fz), fyaw))
    kids.append({"name": "HUD", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": -2}}],
        "children": [text("COUNTER", (1, 1), (-120, -160), (200, 50), "0/%d" % len(lay["checkpoints"]),
                          comps=[{"type": "checkpoint_control",
                                  "fields": {"ALL_CHECKOINTS": len(lay["checkpoints"])}}], font=34)]})
    return {"name": "LEVEL_%d" % n, "active": False, "children": kids}


def surface(name, at, size, yaw, material, phys, y=GROUND_Y):
    """A patch of another loose surface lying just on the sand (whose top is at y)."""
    w, d = size
    return {"name": name, "position": vec(at[0], y - 0.47, at[1]), "rotation": [0, r(yaw), 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [w, 1, d], "material": phys}}],
            "children": [{"name": "MESH", "scale": [w, 1, d], "components": [flat_mesh("box", material)]}]}


def rally_scene():
    hud = {"name": "EVENT_HUD", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": -2}}],
        "children": [
            image("FLASH", (0.5, 0.5), (0, 0), (1280, 720), "#00ff0000"),
            text("CLOCK", *CLOCK_AT, "0 second", comps=[{"type": "TIMER"}], font=36),
            target_board("RALLY_SET_TIME")]}
    objects = [
        driving_ui("rally"),
        hud,
        {"name": "LEVEL_SETUP", "components": [{"type": "RALLY_MODE", "fields": {
            "PLAYER_CAR": "/PLAYER_CAR", "FX": "/EVENT_HUD/FLASH", "LEVELS": level_list(),
            "POSITIONS": ["/LEVELS/LEVEL_%d/START" % (i + 1) for i in range(LEVELS)]}}]},
        rally_ground(),
        {"name": "LEVELS", "children": [rally_level(n) for n in range(1, LEVELS + 1)]},
    ]
    water, effects, warning = world_props.water_control()
    start = rally_layout(1)["start"]
    return scene("rally", objects + [warning], start, y=RALLY_Y, car={"components": [water], "children": [effects]})


# --------------------------------------------------------------------------------------------


def main():
    write_json(ROOT / "assets" / "events_courses.json", catalogue())
    for name, doc in prefabs().items():
        write_json(ROOT / "assets" / "prefabs" / (name + ".json"), doc)
    write_json(scene_file("parking"), parking_scene(), compact=True)
    write_json(scene_file("drift"), drift_scene(), compact=True)
    write_json(scene_file("rally"), rally_scene(), compact=True)


if __name__ == "__main__":
    main()
