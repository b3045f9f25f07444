#!/usr/bin/env python3
"""Generates the championship (3) and drag (5) event scenes with their 36 levels each, the race
prefabs under assets/prefabs/EV_RACE_*.json (the opponent car is the player car's prefab with its
cockpit, cameras and effects taken out, the AI flag set and an AI driver added) and their catalogue
assets/events_race.json. Run it again after PLAYER_CAR.json changes.

Championship: one lap of a closed circuit per level on flat grass, the road made of asphalt slabs,
checkpoint gates along the lap, the finish line just behind the start grid, three opponents on a
waypoint route with brake zones before the tightest bends. A lap is sized from the level's
first-place time at the pace of an unlimited AI car (about what a good driver manages); the
opponents are held to lower top speeds, so they finish between the first- and third-place times.

Drag: a straight strip per level, the player in the left lane and one opponent (the drag variant of
the AI driver) in the right one; the finish line lies at a length set by the first-place time.

    python3 tools/gen_events_race.py
"""
import copy
import json
import math
import random
from pathlib import Path

from gen_events_courses import (CLOCK_AT, GROUND_Y, LEVELS, camera_rig, driving_ui, flat_mesh, image, inst, level_list,
                                mesh, part, r, scene, target_board, text, trigger, vec, write_json)
from scenejson import TAGS, config, scene_file

ROOT = Path(__file__).resolve().parent.parent

# First-place times, level 1 first: the table the game reads.
LEVEL_TABLE = config("event_levels")["levels"]
RACE_T1 = [level["championship"][0] for level in LEVEL_TABLE]
DRAG_T1 = [level["drag"][0] for level in LEVEL_TABLE]

# Circuits are measured at this pace of the unlimited AI car (m/s, the car tops at 110 km/h).
RACE_PACE = 23.0
# The player's drag car (5000..9999 torque, top speed 110 km/h): metres covered in t seconds
# from the drag clock's start, with about 6 s lost to the start and the gear changes.
DRAG_PACE, DRAG_LOST = 29.0, 6.0

TRACK_WIDTH = 18.0
GROUND_LAYER = 11  # road and grass: the AI's obstacle rays look past them
OBSTACLES = 0xFFFFFFFF & ~(1 << GROUND_LAYER) & ~(1 << 2)
OBSTACLES_INT = OBSTACLES - (1 << 32) if OBSTACLES >= 1 << 31 else OBSTACLES

STRIPPED = ("CAMERA_BONNET", "CAMERA_CABIN", "KABINA", "FX", "SOUNDS")


# --------------------------------------------------------------------------------------------
# Catalogue and prefabs


def catalogue():
    return {
        "clips": {"EV_RACE_GATE_SND": {"synth": "tone", "length": 0.35, "frequency": 990, "decay": 0.3}},
        "materials": {
            "EV_RACE_GATE": {"color": "#f0c020"},
            "EV_RACE_FLAG": {"shader": "unlit", "color": "#e02020"},
            "EV_RACE_KERB": {"color": "#d0d0d0"},
            "EV_RACE_LINE": {"shader": "unlit", "color": "#f4f4f0"},
            "EV_AI_PAINT": {"color": "#2050c0"},
        },
    }


def refers_to_stripped(value):
    values = value if isinstance(value, list) else [value]
    return any(isinstance(v, str) and v.split("/")[0] in STRIPPED for v in values)


def ai_car(driver, extra=None):
    """The player car as an opponent: no cockpit, cameras, effects or sounds (the controller runs
    those for the player only), not tagged as the player, and driven by an AI driver."""
    car = copy.deepcopy(json.load(open(ROOT / "assets" / "prefabs" / "PLAYER_CAR.json", encoding="utf-8")))
    car["name"] = "EV_RACE_" + driver
    car["tag"] = "AI_CAR"
    car["children"] = [c for c in car.get("children", []) if c.get("name") not in STRIPPED]

    def untag(o):
        if o.get("tag") == TAGS["player_collider"]:
            o["tag"] = "Untagged"
        for c in o.get("children", []):
            untag(c)
    untag(car)
    comps = []
    for c in car["components"]:
        if c["type"] == "RovakCarCameraConfig":
            continue
        if c["type"] == "RovakCarControllerV2":
            f = {k: v for k, v in c["fields"].items() if not refers_to_stripped(v)}
            f["AIController"] = True
            f["mobileController"] = False
            c = dict(c, fields=f)
        comps.append(c)
    fields = {"obstacleLayers": OBSTACLES_INT}
    fields.update(extra or {})
    comps.append({"type": driver, "fields": fields})
    car["components"] = comps
    return car


def gate(name, width, component, material, depth=1.5):
    return {"name": name, "components": [trigger((width, 4, depth), (0, 2, 0)),
                                         {"type": component, "fields": {"FIND": "EV_RACE_GATE_SND"}}],
            "children": [part("POST_L", (-width / 2, 2, 0), (0.3, 4, 0.3), "box", material),
                         part("POST_R", (width / 2, 2, 0), (0.3, 4, 0.3), "box", material),
                         part("BANNER", (0, 4.2, 0), (width + 0.3, 0.6, 0.15), "box", material)]}


def slab():
    """A unit road slab, scaled by its instances: asphalt top at ground level."""
    return {"name": "EV_RACE_SLAB", "layer": GROUND_LAYER,
            "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1], "center": [0, -0.5, 0],
                                                              "material": "ASPHALT"}}],
            "children": [{"name": "MESH", "position": [0, -0.5, 0],
                          "components": [flat_mesh("box", "ROAD_ASPHALT")]}]}


def prefabs():
    return {
        "EV_RACE_OPPONENT": ai_car("RovakAICarController", {"limitSpeed": True}),
        "EV_RACE_DRAG_OPPONENT": ai_car("RovakAICarController2"),
        "EV_RACE_SLAB": slab(),
        "EV_RACE_CHECKPOINT": gate("EV_RACE_CHECKPOINT", TRACK_WIDTH + 2, "checkpoint", "EV_RACE_GATE"),
        # Deep, so that a car at full speed is inside for several physics steps.
        "EV_RACE_FINISH": gate("EV_RACE_FINISH", TRACK_WIDTH + 2, "race_finish", "EV_RACE_FLAG", depth=4),
        "EV_RACE_DRAG_FINISH": {"name": "EV_RACE_DRAG_FINISH", "components": [
            trigger((1, 4, 4), (0, 2, 0)), {"type": "finish_check2"}],
            "children": [part("LINE", (0, 0.01, 0), (1, 0.02, 1.0), "box", "EV_RACE_LINE")]},
        "EV_RACE_BRAKE_ZONE": {"name": "EV_RACE_BRAKE_ZONE", "components": [
            trigger((1, 3, 1), (0, 1.5, 0)), {"type": "RovakAIBrakeZone"}]},
        "EV_RACE_WAYPOINT": {"name": "EV_RACE_WAYPOINT"},
    }


# --------------------------------------------------------------------------------------------
# Circuits


def circuit_shape(n, scale):
    """Corner points of a convex circuit and the fillet radius of each, for level n."""
    rnd = random.Random(1000 + n)
    corners = 3 + n % 4
    aspect = 1.0 + 0.15 * (n % 5)
    phase = rnd.uniform(0, math.pi)
    pts = []
    for k in range(corners):
        a = phase + 2 * math.pi * (k + rnd.uniform(-0.18, 0.18)) / corners
        pts.append((scale * aspect * math.cos(a), scale * math.sin(a)))
    radii = [rnd.uniform(75, 120) for _ in pts]
    return pts, radii


def fillet_path(pts, radii, step=4.0):
    """A closed path round the corner points, each corner rounded with its radius (anticlockwise)."""
    m = len(pts)
    arcs = []
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        d0 = norm((p1[0] - p0[0], p1[1] - p0[1]))
        d1 = norm((p2[0] - p1[0], p2[1] - p1[1]))
        turn = math.acos(max(-1.0, min(1.0, d0[0] * d1[0] + d0[1] * d1[1])))
        rad = radii[i]
        cut = rad * math.tan(turn / 2)
        a = (p1[0] - d0[0] * cut, p1[1] - d0[1] * cut)
        left = (-d0[1], d0[0])
        centre = (a[0] + left[0] * rad, a[1] + left[1] * rad)
        arcs.append((a, centre, rad, turn, (p1[0] + d1[0] * cut, p1[1] + d1[1] * cut)))
    path = []
    for i, (a, c, rad, turn, b) in enumerate(arcs):
        start = math.atan2(a[1] - c[1], a[0] - c[0])
        k = max(2, int(rad * turn / step))
        for j in range(k):
            t = start + turn * j / k
            path.append((c[0] + rad * math.cos(t), c[1] + rad * math.sin(t), rad))
        nxt = arcs[(i + 1) % m][0]
        seg = math.dist(b, nxt)
        k = max(1, int(seg / step))
        for j in range(k):
            path.append((b[0] + (nxt[0] - b[0]) * j / k, b[1] + (nxt[1] - b[1]) * j / k, 0.0))
    return path


def norm(v):
    length = math.hypot(*v)
    return (v[0] / length, v[1] / length)


def length_of(path):
    return sum(math.dist(path[i][:2], path[i - 1][:2]) for i in range(len(path)))


def circuit(n):
    """The path of level n, sized to the lap length its first-place time asks for (bisection on
    the scale of the corner polygon)."""
    want = RACE_PACE * RACE_T1[n - 1]
    lo, hi = 50.0, 2000.0
    for _ in range(40):
        mid = (lo + hi) / 2
        path = fillet_path(*circuit_shape(n, mid))
        if length_of(path) < want:
            lo = mid
        else:
            hi = mid
    return fillet_path(*circuit_shape(n, hi))


def resample(path, every):
    """Points every `every` metres along the closed path, with heading (degrees about y) and the
    bend radius there (0 on a straight)."""
    out, left, total = [], 0.0, length_of(path)
    count = max(4, int(total / every))
    spacing = total / count
    i = 0
    pos = 0.0
    seg_start = 0.0
    for k in range(count):
        target = k * spacing
        while True:
            a, b = path[i % len(path)], path[(i + 1) % len(path)]
            seg = math.dist(a[:2], b[:2])
            if seg_start + seg >= target or i > 4 * len(path):
                break
            seg_start += seg
            i += 1
        a, b = path[i % len(path)], path[(i + 1) % len(path)]
        seg = math.dist(a[:2], b[:2])
        t = (target - seg_start) / seg if seg > 0 else 0
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        out.append((x, z, math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), a[2]))
    del left, pos
    return out


def race_level(n):
    path = circuit(n)
    kids = []
    # Road: slabs along the path, a little longer than their piece so the joints overlap.
    pieces = resample(path, 16.0)
    for k, (x, z, yaw, _) in enumerate(pieces):
        nx, nz = pieces[(k + 1) % len(pieces)][:2]
        seg = math.dist((x, z), (nx, nz))
        heading = math.degrees(math.atan2(nx - x, nz - z))
        kids.append(inst("EV_RACE_SLAB", "ROAD_%d" % k, ((x + nx) / 2, GROUND_Y + 0.02, (z + nz) / 2), heading,
                         (TRACK_WIDTH, 1, seg + 3.0)))
    start = resample(path, 4.0)
    sx, sz, syaw, _ = start[0]
    # Finish line 12 m behind the grid; the lap ends when the car comes round to it.
    fx, fz, fyaw, _ = start[-3]
    kids.append(inst("EV_RACE_FINISH", "FINISH", (fx, GROUND_Y, fz), fyaw))
    # Checkpoints evenly along the lap.
    gates = 3 + n % 4
    for g in range(gates):
        x, z, yaw, _ = start[int(len(start) * (g + 1) / (gates + 1))]
        kids.append(inst("EV_RACE_CHECKPOINT", "CHECKPOINT_%d" % g, (x, GROUND_Y, z), yaw))
    kids.append({"name": "CHECKPOINTS", "components": [
        {"type": "checkpoint_control", "fields": {"ALL_CHECKOINTS": gates}}]})
    # Route: a waypoint every 45 m (passed at 40 m), from just past the grid round to the finish.
    route = resample(path, 45.0)
    wps = [{"prefab": "EV_RACE_WAYPOINT", "name": "WP_%d" % k, "position": vec(x, GROUND_Y, z)}
           for k, (x, z, _, _) in enumerate(route[1:] + route[:1])]
    kids.append({"name": "ROUTE", "components": [{"type": "RovakAIWaypointsContainer", "fields": {
        "waypoints": ["./WP_%d" % k for k in range(len(wps))]}}], "children": wps})
    # Brake zones before the tighter bends.
    bends = [p for p in resample(path, 8.0)]
    zone = 0
    for k, (x, z, yaw, rad) in enumerate(bends):
        prev = bends[k - 1][3]
        if 0 < rad < 95 and prev == 0:
            bx, bz, byaw, _ = bends[k - 3]
            speed = round(min(95.0, 3.6 * math.sqrt(0.9 * 9.81 * rad)))
            kids.append(inst("EV_RACE_BRAKE_ZONE", "BRAKE_ZONE_%d" % zone, (bx, GROUND_Y, bz), byaw,
                             (TRACK_WIDTH, 1, 20)) | {"override": {"": {"components": {
                                 "RovakAIBrakeZone": {"targetSpeed": speed}}}}})
            zone += 1
    # Opponents on the grid behind the player: two rows, held to different top speeds. Later
    # levels field faster opponents.
    fwd = (math.sin(math.radians(syaw)), math.cos(math.radians(syaw)))
    right = (fwd[1], -fwd[0])
    limits = [88 + n % 7, 82 + n % 5, 76 + n % 3]
    for k, (back, side) in enumerate(((8, -5), (8, 5), (16, 0))):
        x = sx - fwd[0] * back + right[0] * side
        z = sz - fwd[1] * back + right[1] * side
        kids.append({"prefab": "EV_RACE_OPPONENT", "name": "OPPONENT_%d" % (k + 1),
                     "position": vec(x, GROUND_Y + 0.05, z), "rotation": [0, r(syaw), 0],
                     "override": {"": {"components": {"RovakAICarController": {
                         "maximumSpeed": limits[k], "waypointsContainer": "../ROUTE"}}}}})
    return {"name": "LEVEL_%d" % n, "active": False, "children": kids}, (sx, sz, syaw)


def grass(name, size, at=(0, 0)):
    return {"name": name, "layer": GROUND_LAYER, "position": vec(at[0], GROUND_Y - 0.5, at[1]),
            "components": [{"type": "BoxCollider", "fields": {"size": list(size), "material": "GRASS"}}],
            "children": [{"name": "MESH", "scale": list(size), "components": [flat_mesh("box", "GROUND_GRASS")]}]}


def hud(threshold_type, clock_type):
    return {"name": "EVENT_HUD", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": -2}}],
        "children": [
            image("FLASH", (0.5, 0.5), (0, 0), (1280, 720), "#00ff0000"),
            text("CLOCK", *CLOCK_AT, "0 second", comps=[{"type": clock_type}], font=36,
                 active=clock_type == "TIMER"),
            target_board(threshold_type)]}


def championship_scene():
    levels, starts = [], []
    for n in range(1, LEVELS + 1):
        level, start = race_level(n)
        levels.append(level)
        starts.append(start)
    markers = [{"name": "START_%d" % (n + 1), "position": vec(x, GROUND_Y + 0.05, z), "rotation": [0, r(yaw), 0]}
               for n, (x, z, yaw) in enumerate(starts)]
    objects = [
        driving_ui("race", {"TIME_": "/EVENT_HUD/CLOCK"}),
        hud("race_set_time", "TIMER"),
        {"name": "LEVEL_SETUP", "components": [{"type": "RACING_MODE", "fields": {
            "PLAYER_CAR": "/PLAYER_CAR", "POSITIONS": ["/STARTS/START_%d" % (n + 1) for n in range(LEVELS)],
            "LEVELS": level_list(), "FX": "/EVENT_HUD/FLASH"}}]},
        grass("GROUND", (3600, 1, 3600)),
        {"name": "STARTS", "children": markers},
        {"name": "LEVELS", "children": levels},
    ]
    return scene("championship", objects, starts[0])


# --------------------------------------------------------------------------------------------
# Drag strips: along +z from the origin, the player's lane at x = -3, the opponent's at x = +3.

LANE = 3.0


def drag_layout(n):
    length = DRAG_PACE * (DRAG_T1[n - 1] - DRAG_LOST) - 10.0 * ((n - 1) % 3)
    torque = 2000 + 120 * (n - 1)  # the opponent gets stronger level by level
    return {"length": r(length), "torque": torque, "kerb": 1 + (n - 1) % 4}


def drag_level(n):
    lay = drag_layout(n)
    length = lay["length"]
    run = length + 300.0
    # The strip in 20 m slabs, as the circuits are laid.
    kids = [inst("EV_RACE_SLAB", "STRIP_%d" % k, (0, GROUND_Y + 0.02, -20 + 20 * k + 10), 0, (4 * LANE + 4, 1, 21))
            for k in range(int((run + 40) / 20))]
    kids.append(inst("EV_RACE_DRAG_FINISH", "FINISH", (0, GROUND_Y, length), 0, (4 * LANE + 4, 1, 1)))
    # Lane markers every 50 m, denser on later levels.
    every = 50.0 / lay["kerb"]
    k = 0
    z = every
    while z < length:
        kids.append(part("MARK_%d" % k, (0, GROUND_Y + 0.03, z), (0.2, 0.02, 3.0), "box", "EV_RACE_LINE"))
        z += every
        k += 1
    wps = [{"prefab": "EV_RACE_WAYPOINT", "name": "WP_%d" % i, "position": vec(LANE, GROUND_Y, z)}
           for i, z in enumerate((length * 0.5, length + 60.0))]
    kids.append({"name": "ROUTE", "components": [{"type": "RovakAIWaypointsContainer", "fields": {
        "waypoints": ["./WP_%d" % i for i in range(len(wps))]}}], "children": wps})
    kids.append({"prefab": "EV_RACE_DRAG_OPPONENT", "name": "OPPONENT", "position": vec(LANE, GROUND_Y + 0.05, 0),
                 "override": {"": {"components": {
                     "RovakCarControllerV2": {"engineTorque": lay["torque"]},
                     "RovakAICarController2": {"waypointsContainer": "../ROUTE"}}}}})
    return {"name": "LEVEL_%d" % n, "active": False, "children": kids}


def drag_scene():
    objects = [
        driving_ui("drag", {"TIME_": "/EVENT_HUD/CLOCK"}),
        hud("drag_set_time", "TIMER3"),
        {"name": "LEVEL_SETUP", "components": [{"type": "SELECT_DRAG_LEVEL", "fields": {"LEVELS": level_list()}}]},
        grass("GROUND", (400, 1, 2400), (0, 1000)),
        # Rain or a dry night, drawn once; the weather controller sets the sky again after it.
        {"name": "DRAG_SKY", "components": [{"type": "DRAG_WEATHER", "fields": {
            "RAIN_FX": "/WEATHER_RIG/WEATHER/SKY/RAIN_FX", "RAIN": "RAIN", "NIGHT": "NIGHT"}}]},
        {"name": "LEVELS", "children": [drag_level(n) for n in range(1, LEVELS + 1)]},
    ]
    return scene("drag", objects, (-LANE, 0.0, 0.0))


def main():
    write_json(ROOT / "assets" / "events_race.json", catalogue())
    for name, doc in prefabs().items():
        write_json(ROOT / "assets" / "prefabs" / (name + ".json"), doc)
    write_json(scene_file("championship"), championship_scene(), compact=True)
    write_json(scene_file("drag"), drag_scene(), compact=True)


if __name__ == "__main__":
    main()
