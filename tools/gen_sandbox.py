#!/usr/bin/env python3
"""Generates the car's content: the asset catalogue assets/vehicle.json, the player car prefab
assets/prefabs/PLAYER_CAR.json (its body is the menu's VELKOR_BODY), the touch controls
assets/prefabs/CAR_CONTROLS.json and the driving sandbox assets/sandbox/1_sandbox.json, a test scene
the driving tests load as scene 1 (the game's scene 1 is the free-ride world, tools/gen_world.py).

The sandbox sits on the first summer map (x 0..2150, z 0..2000, ground 14..26): a height field
1200 x 800 m with its corner at (100, 100), flat grass at 20 m with low hills at the edges, a 1 km
asphalt straight along z = 200, an asphalt loop (two 400 m straights joined by 80 m half circles)
around (700, 500), sand patches, an ice rink, a ramp, a wall and a repair zone.

    python3 tools/gen_sandbox.py
"""
import json
import math
from pathlib import Path

import gen_weather
import ui_style
from scenejson import TAGS, height_map, r, ribbon_mesh, scene_file, write_json

ROOT = Path(__file__).resolve().parent.parent

GROUND = 20.0
ROAD_LIFT = 0.03  # asphalt lies just above the grass
TERRAIN_ORIGIN = (100.0, 100.0)
TERRAIN_SIZE = (1200.0, 800.0)
TERRAIN_CELL = 8.0

STRIP = {"from": (200.0, 200.0), "to": (1200.0, 200.0), "width": 12.0}
LOOP = {"centre": (700.0, 500.0), "half_straight": 200.0, "radius": 80.0, "width": 12.0}
SPAWN = (210.0, GROUND + ROAD_LIFT, 200.0, 90.0)  # x, y, z, yaw: the start of the straight, facing +x
WALL = {"position": (450.0, GROUND + 1.5, 300.0), "size": (30.0, 3.0, 1.0)}
REPAIR = {"position": (1000.0, GROUND + 2.0, 300.0), "size": (10.0, 4.0, 10.0)}
RAMP = {"position": (300.0, GROUND + 1.0, 680.0), "size": (8.0, 0.6, 14.0), "pitch": -10.0}
SAND = [(300.0, 500.0, 60.0, 60.0), (1100.0, 700.0, 50.0, 80.0)]  # centre x, z, size x, z
# An ice rink north of the loop. It counts as ice when the sandbox runs as the snow map, where the
# car's sand slot takes the ice material; elsewhere it keeps the grip of the surface before it.
ICE = (720.0, 735.0, 240.0, 190.0)  # centre x, z, size x, z


# --------------------------------------------------------------------------------------------
# Catalogue


def terrain_heights():
    nx = int(TERRAIN_SIZE[0] / TERRAIN_CELL) + 1
    nz = int(TERRAIN_SIZE[1] / TERRAIN_CELL) + 1
    heights = []
    for j in range(nz):
        for i in range(nx):
            x, z = i * TERRAIN_CELL, j * TERRAIN_CELL
            edge = min(x, z, TERRAIN_SIZE[0] - x, TERRAIN_SIZE[1] - z)
            rise = max(0.0, (50.0 - edge) / 50.0)  # hills only within 50 m of the edge
            h = GROUND + rise * (3.0 + 2.5 * math.sin(x * 0.013) * math.cos(z * 0.017))
            heights.append(h)
    # The flat grass is the range's bottom, so it is stored exactly.
    return height_map(ROOT / "assets", "sandbox", TERRAIN_SIZE, (nx, nz), heights, GROUND, GROUND + 8.0)


def road_mesh(points, width):
    return ribbon_mesh(points, width, GROUND + ROAD_LIFT)


def loop_points(step=4.0):
    cx, cz = LOOP["centre"]
    hs, rad = LOOP["half_straight"], LOOP["radius"]
    pts = []
    n = int(2 * hs / step)
    for k in range(n):  # south straight, +x
        pts.append((cx - hs + k * step, cz - rad))
    m = int(math.pi * rad / step)
    for k in range(m):  # east half circle
        a = -math.pi / 2 + math.pi * k / m
        pts.append((cx + hs + rad * math.cos(a), cz + rad * math.sin(a)))
    for k in range(n):  # north straight, -x
        pts.append((cx + hs - k * step, cz + rad))
    for k in range(m):  # west half circle
        a = math.pi / 2 + math.pi * k / m
        pts.append((cx - hs + rad * math.cos(a), cz + rad * math.sin(a)))
    pts.append(pts[0])
    return pts


def catalogue():
    noise = lambda f, length=1.0, decay=0.0, volume=1.0: {
        "synth": "noise", "length": length, "frequency": f, "decay": decay, "volume": volume}
    tone = lambda f, length, decay=0.0: {"synth": "tone", "length": length, "frequency": f, "decay": decay}
    clips = {
        "CAR_ENGINE": {"synth": "engine", "length": 1.0, "frequency": 55},
        "CAR_WIND": noise(900, 2.0),
        "CAR_BRAKE": tone(2300, 1.0),
        "SKID_ASPHALT": noise(1500, 1.0),
        "SKID_GRASS": noise(500, 1.0),
        "SKID_SAND": noise(350, 1.0),
        "SKID_SNOW1": noise(700, 1.0),
        "SKID_SNOW2": noise(1100, 1.0),
        "SKID_SNOW3": noise(1300, 1.0),
        "CAR_CRASH1": noise(180, 0.7, 0.6),
        "CAR_CRASH2": noise(260, 0.9, 0.8),
        "GEAR_SHIFT1": noise(2500, 0.12, 0.1, 0.5),
        "GEAR_SHIFT2": noise(2800, 0.15, 0.12, 0.5),
        "ENGINE_START": {"synth": "engine", "length": 1.6, "frequency": 35, "decay": 0.4},
        "CRASH_STEKLO": noise(4200, 0.5, 0.45),
        "REPAIR_SND": tone(660, 0.9, 0.8),
        "TURN_TICK": tone(1800, 0.05, 0.04),
        "CAR_HORN": tone(420, 1.0),
        "BOOST_SND": noise(120, 1.0),
        "WEATHER_SND": noise(600, 3.0),
    }
    materials = {
        "ROAD_ASPHALT": {"color": "#ffffff", "main_texture": "ASPHALT_TEX", "texture_scale": [1, 1]},
        "GROUND_GRASS": {"color": "#ffffff", "main_texture": "GRASS_TEX", "texture_scale": [200, 130]},
        "GROUND_SAND": {"color": "#d8c48a"},
        "GROUND_ICE": {"color": "#cfe6f5"},
        "REPAIR_ZONE": {"shader": "transparent", "color": "#30c05060"},
        "SKIDMARK": {"shader": "transparent", "color": "#141414a0"},
        "CONCRETE": {"color": "#9a9a96"},
        "CAR_LIGHT_RED": {"shader": "unlit", "color": "#ff2020"},
        "CAR_LIGHT_WHITE": {"shader": "unlit", "color": "#fff8e0"},
        "CAR_TURN": {"shader": "unlit", "color": "#ffb000"},
        "CAR_INTERIOR": {"color": "#2a2a2c"},
        "CAR_GAUGE": {"shader": "unlit", "color": "#f0f0f0"},
        "CAR_SMOKE": {"shader": "transparent", "color": "#b0b0b080"},
    }
    textures = {
        "ASPHALT_TEX": {"kind": "noise", "color": "#4a4a4e", "color2": "#5c5c60", "cells": 32},
        "GRASS_TEX": {"kind": "noise", "color": "#3f6a2c", "color2": "#55833a", "cells": 16},
    }
    # Grip on a surface is its static friction × 1.666 (the wheel's curve stiffness): asphalt is
    # tuned so that a stop from 100 km/h with ABS takes about 40 m.
    physics = {
        "ASPHALT": {"static_friction": 0.7, "dynamic_friction": 0.6},
        "GRASS": {"static_friction": 0.45, "dynamic_friction": 0.4},
        "SAND": {"static_friction": 0.36, "dynamic_friction": 0.3},
        "ICE": {"static_friction": 0.09, "dynamic_friction": 0.06},
        "CAR_BODY": {"static_friction": 0.3, "dynamic_friction": 0.25},
    }
    meshes = {
        "SANDBOX_TERRAIN": {"heightfield": terrain_heights()},
        "SANDBOX_STRIP": road_mesh([(STRIP["from"][0] + 10 * k, STRIP["from"][1]) for k in range(101)],
                                    STRIP["width"]),
        "SANDBOX_LOOP": road_mesh(loop_points(), LOOP["width"]),
    }
    return {"clips": clips, "materials": materials, "textures": textures, "physics_materials": physics,
            "meshes": meshes}


# --------------------------------------------------------------------------------------------
# The player car


def box(name, pos, size, material, extra=None, active=True):
    o = {"name": name, "position": list(pos), "scale": list(size),
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": material}}]}
    if not active:
        o["active"] = False
    if extra:
        o.update(extra)
    return o


WHEELS = {"FL": (-0.72, 1.25), "FR": (0.72, 1.25), "RL": (-0.72, -1.25), "RR": (0.72, -1.25)}
WHEEL_RADIUS = 0.28
SUSPENSION = 0.2
# The hard point sits so that the wheel centre rests at the body's wheel height (0.28).
HARD_POINT_Y = WHEEL_RADIUS + 0.5 * SUSPENSION


def wheel(name):
    x, z = WHEELS[name]
    return {"name": name, "position": [x, HARD_POINT_Y, z], "components": [{
        "type": "WheelCollider", "fields": {
            "mass": 15, "radius": WHEEL_RADIUS, "suspension_distance": SUSPENSION,
            "suspension_spring": {"spring": 30000, "damper": 3000, "target_position": 0.5}}}]}


def particle(name, pos, rate, speed, size, color, lifetime=1.2, gravity=0.0):
    return {"name": name, "position": list(pos), "components": [{"type": "ParticleSystem", "fields": {
        "play_on_awake": False, "emission_rate": rate, "start_speed": speed, "start_size": size,
        "start_lifetime": lifetime, "start_color": color, "gravity": gravity, "material": "CAR_SMOKE"}}]}


def sound(name, clip, loop=True, volume=0.0):
    return {"name": name, "components": [{"type": "AudioSource", "fields": {
        "clip": clip, "loop": loop, "volume": volume, "play_on_awake": loop, "spatial_blend": 1,
        "min_distance": 5, "max_distance": 60}}]}


def light(name, pos, kind, color, intensity, rng, angle=30, enabled=True, rot=None):
    o = {"name": name, "position": list(pos), "components": [{"type": "Light", "enabled": enabled, "fields": {
        "type": kind, "color": color, "intensity": intensity, "range": rng, "spot_angle": angle}}]}
    if rot:
        o["rotation"] = list(rot)
    return o


# Gear change speeds (km/h) and per-gear torque factors over wheel speed: a light, modest
# hatchback, 0-100 km/h in about 14 s with the base engine.
GEAR_SPEED = [35, 60, 85, 115, 160]
TORQUE_CURVES = [
    [[0, 0.31], [35, 0.28], [45, 0.21]],
    [[0, 0.3], [40, 0.29], [70, 0.25]],
    [[0, 0.29], [70, 0.28], [100, 0.23]],
    [[0, 0.25], [100, 0.23], [130, 0.18]],
    [[0, 0.21], [120, 0.18], [170, 0.1]],
]


def controller_fields():
    f = {
        "AIController": False, "mobileController": True,
        "_wheelTypeChoise": 0,  # FWD
        "totalGears": len(GEAR_SPEED), "gearSpeed": GEAR_SPEED,
        "engineTorqueCurve": [{"keys": c} for c in TORQUE_CURVES],
        "minEngineRPM": 900, "maxEngineRPM": 6500,
        "maxspeed": 110, "engineTorque": 2000, "brake": 2500,
        "steerAngle": 37, "highspeedsteerAngle": 10, "highspeedsteerAngleAtspeed": 40,
        "antiRoll": 4000, "downForce": 25,
        "COM": "COM", "chassis": "CHASSIS", "SteeringWheel": "KABINA/STEERING_WHEEL",
        "deformableMeshes": ["CHASSIS/BODY/BODY", "CHASSIS/BODY/CABIN"],
        "asphaltPhysicsMaterial": "ASPHALT", "grassPhysicsMaterial": "GRASS", "sandPhysicsMaterial": "SAND",
        "ICEPhysicsMaterial": "ICE",
        "asphaltSkidClip": "SKID_ASPHALT", "grassSkidClip": "SKID_GRASS", "sandSkidClip": "SKID_SAND",
        "SNOW1SkidClip": "SKID_SNOW1", "SNOW2SkidClip": "SKID_SNOW2", "SNOW3SkidClip": "SKID_SNOW3",
        "wheelSlipAsphalt": "FX/SLIP_ASPHALT", "wheelSlipSand": "FX/SLIP_SAND", "wheelSlipGrass": "FX/SLIP_GRASS",
        "wheelSlipSNOW1": "FX/SLIP_SNOW1", "wheelSlipSNOW2": "FX/SLIP_SNOW2", "wheelSlipSNOW3": "FX/SLIP_SNOW3",
        "exhaustSmoke": "FX/EXHAUST", "contactSparkle": "FX/SPARKS",
        "engineSound": "SOUNDS/ENGINE", "windSound": "SOUNDS/WIND", "brakeSound": "SOUNDS/BRAKE",
        "skidSound": "SOUNDS/SKID",
        "engineStartClip": "ENGINE_START", "gearShiftingClips": ["GEAR_SHIFT1", "GEAR_SHIFT2"],
        "crashClips": ["CAR_CRASH1", "CAR_CRASH2"],
        "headLights": ["LIGHTS/HEAD_L", "LIGHTS/HEAD_R"], "brakeLights": ["LIGHTS/BRAKE_L", "LIGHTS/BRAKE_R"],
        "reverseLights": ["LIGHTS/REVERSE"],
    }
    for k, key in (("FL", "FrontLeft"), ("FR", "FrontRight"), ("RL", "RearLeft"), ("RR", "RearRight")):
        f[key + "WheelCollider"] = "WHEELS/" + k
        f[key + "WheelTransform"] = "CHASSIS/BODY/WHEEL_" + k
    return f


def glow(name, part, active=True):
    o = {"name": name, "components": [{"type": "MeshRenderer", "fields": {"mesh": "velkor#" + part}}]}
    if not active:
        o["active"] = False
    return o


def cabin_part(name, part=None):
    return {"name": name, "components": [{"type": "MeshRenderer", "fields": {
        "mesh": "velkor_cabin#" + (part or name), "cast_shadows": False}}]}


def cabin():
    """The cabin view's inside, from the committed cabin model; the needles turn over its dials."""
    needle = lambda name, pos, comp: {"name": name, "position": list(pos), "components": [{"type": comp}],
                                      "children": [box("NEEDLE", (0, 0.03, -0.002), (0.006, 0.06, 0.003),
                                                       "CAR_GAUGE")]}
    return {"name": "KABINA", "active": False, "children": [
        cabin_part("DASHBOARD"), cabin_part("GAUGES_L", "GAUGE_L"), cabin_part("GAUGES_R", "GAUGE_R"),
        cabin_part("SEAT_L"), cabin_part("SEAT_R"), cabin_part("TRIMS"),
        {"name": "STEERING_WHEEL", "position": [-0.35, 0.95, 0.35], "rotation": [-20, 0, 0],
         "components": [{"type": "WHEEL_STEERING"}], "children": [cabin_part("RIM", "STEERING_WHEEL")]},
        needle("DASH", (-0.44, 0.965, 0.49), "DASH"),
        needle("DASH1", (-0.26, 0.965, 0.49), "DASH1"),
        {"name": "HANDS_ROOT", "components": [{"type": "HANDS"}], "children": [cabin_part("HANDS")]},
        {"name": "BPAN", "position": [0, 0.98, 0.72], "components": [{"type": "BPAN", "fields": {"EMBLEMA": "KABINA/BPAN/EMBLEMA"}}],
         "children": [box("EMBLEMA", (0, 0.02, 0), (0.1, 0.04, 0.01), "CAR_GAUGE")]},
        {"name": "RAIN", "components": [{"type": "kabina_control", "fields": {
            "kabin2": "KABINA/RAIN/KABIN2", "dvor1": "KABINA/RAIN/DVOR1", "dvor2": "KABINA/RAIN/DVOR2"}}],
         "children": [box("KABIN2", (0, 1.05, 0.75), (1.3, 0.4, 0.01), "CAR_GLASS"),
                      box("DVOR1", (-0.3, 0.92, 0.8), (0.5, 0.02, 0.02), "CAR_INTERIOR"),
                      box("DVOR2", (0.3, 0.92, 0.8), (0.5, 0.02, 0.02), "CAR_INTERIOR")]},
    ]}


def player_car():
    return {
        "name": "PLAYER_CAR", "tag": TAGS["player"],
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 1000, "drag": 0.05, "angular_drag": 0.05,
                                             "interpolation": 1}},
            {"type": "RovakCarControllerV2", "fields": controller_fields()},
            {"type": "RovakCarCameraConfig", "fields": {"distance": 6, "height": 2.2}},
        ],
        "children": [
            # Triggers and other components know the player car by the tag of its collider.
            {"name": "COLLIDER", "tag": TAGS["player_collider"], "components": [{"type": "BoxCollider", "fields": {
                "center": [0, 0.8, 0], "size": [1.6, 1.0, 3.9], "material": "CAR_BODY"}}]},
            {"name": "COM", "position": [0, 0.35, 0.1]},
            {"name": "CHASSIS", "children": [{"prefab": "VELKOR_BODY", "name": "BODY"}]},
            {"name": "WHEELS", "children": [wheel(k) for k in WHEELS]},
            # At the bonnet's front edge: from further back its white top fills the lower third of the view.
            {"name": "CAMERA_BONNET", "position": [0, 1.0, 1.75], "components": [{"type": "RovakCockpitCamera"}]},
            {"name": "CAMERA_CABIN", "position": [-0.35, 1.15, -0.1], "components": [{"type": "RovakWheelCamera"}]},
            cabin(),
            {"name": "LIGHTS", "children": [
                # Dipped 4° so the beams lie on the road ahead.
                # Dipped beams: a bright pool on the road for some 30 m ahead, fading out by 60.
                light("HEAD_L", (-0.55, 0.64, 1.96), 2, "#fff4d8", 4.5, 60, 54, False, rot=(5, 0, 0)),
                light("HEAD_R", (0.55, 0.64, 1.96), 2, "#fff4d8", 4.5, 60, 54, False, rot=(5, 0, 0)),
                light("BRAKE_L", (-0.6, 0.65, -1.96), 1, "#ff2020", 0.3, 4, enabled=False),
                light("BRAKE_R", (0.6, 0.65, -1.96), 1, "#ff2020", 0.3, 4, enabled=False),
                light("REVERSE", (0, 0.55, -1.96), 1, "#ffffff", 0.6, 5, enabled=False),
            ]},
            # The lamps' glows, a hair in front of the model's lenses.
            glow("FLARE1", "GLOW_HEAD_L"), glow("FLARE2", "GLOW_HEAD_R"),
            glow("FLARE3", "GLOW_TAIL_L"), glow("FLARE4", "GLOW_TAIL_R"),
            glow("TURN_L", "GLOW_TURN_L", active=False), glow("TURN_R", "GLOW_TURN_R", active=False),
            {"name": "FX", "children": [
                particle("SLIP_ASPHALT", (0, 0.1, -1.25), 30, 1, 1.2, "#c8c8c8aa"),
                particle("SLIP_SAND", (0, 0.1, -1.25), 40, 2, 1.0, "#c8b070aa"),
                particle("SLIP_GRASS", (0, 0.1, -1.25), 40, 2, 0.6, "#507030aa", gravity=0.5),
                particle("SLIP_SNOW1", (0, 0.1, -1.25), 40, 2, 0.8, "#f0f4ffcc"),
                particle("SLIP_SNOW2", (0, 0.1, -1.25), 50, 2, 1.0, "#e8f0ffcc"),
                particle("SLIP_SNOW3", (0, 0.1, -1.25), 60, 3, 1.2, "#e0ecffcc"),
                particle("EXHAUST", (0.45, 0.25, -2.0), 5, 1, 3, "#9090906a", lifetime=1.5),
                particle("SPARKS", (0, 0.5, 0), 80, 4, 0.08, "#ffd070ff", lifetime=0.3, gravity=1),
            ]},
            {"name": "SOUNDS", "children": [
                sound("ENGINE", "CAR_ENGINE"), sound("WIND", "CAR_WIND"), sound("BRAKE", "CAR_BRAKE"),
                sound("SKID", "SKID_ASPHALT")]},
        ],
    }


# --------------------------------------------------------------------------------------------
# Touch controls and dashboard


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchor_min": list(anchor), "anchor_max": list(anchor),
                                                  "anchored_position": list(pos), "size_delta": list(size),
                                                  "pivot": list(pivot)}}


# Touch controls: dark glass with light labels reads on white snow as well as on black asphalt.
CONTROL = ui_style.CONTROL


def text(name, anchor, pos, size, value, font, align=4, lang=None):
    comps = [rect(anchor, pos, size), {"type": "Text", "fields": {
        "text": value, "font_size": font, "alignment": align, "raycast_target": False}}]
    if lang:
        comps.append({"type": "LANG_CHANGE", "fields": {"ENG": lang[0], "RUS": lang[1]}})
    return {"name": name, "components": comps}


def dial(name, centre, zero, per_unit, marks, needle_color):
    """A round gauge: numbers around it and a needle turning about its foot. The controller turns
    the needle by -value x per_unit degrees; the dial is turned so that value 0 points at zero
    degrees (counter-clockwise from straight up)."""
    radius = 44
    labels = []
    for value, shown in marks:
        a = math.radians(zero - value * per_unit)
        labels.append(text("MARK_%s" % shown, (0.5, 0.5), (r(-math.sin(a) * radius), r(math.cos(a) * radius)),
                           (40, 20), shown, 15))
    return {"name": name, "components": [rect((0.5, 0.5), centre, (1, 1))], "children": labels + [
        {"name": "ZERO", "rotation": [0, 0, zero], "components": [rect((0.5, 0.5), (0, 0), (1, 1))],
         "children": [{"name": "NEEDLE", "components": [rect((0.5, 0.5), (0, 0), (4, 38), pivot=(0.5, 0)),
                                                        {"type": "Image", "fields": {"color": needle_color}}]}]}]}


def dashboard():
    """The rev counter (thousands of rpm) and the speedometer (km/h) along the screen's bottom edge,
    and above them the digital speed and gear, which stay on in every view. A view that hides the
    gauges (the cabin; the chase view unless the settings keep them) lets the readout drop into
    their place, under the car the chase camera frames."""
    rpm = dial("RPM_DIAL", (-72, 0), 120, 1 / 50, [(k * 1000, str(k)) for k in range(8)], "#ff3030")
    kmh = dial("KMH_DIAL", (72, 0), 135, 2.22, [(k * 20, str(k * 20)) for k in range(7)], "#ffffff")
    panel = ui("RPM", (0.5, 0), (0, 0), (290, 140), color="#000000a0", children=[rpm, kmh])
    readout = ui("READOUT", (0.5, 0), (0, 0), (230, 52), color="#000000a0", children=[
        text("SPEED", (0.5, 0.5), (-52, 0), (100, 52), "0", 40, align=5),
        text("UNIT", (0.5, 0.5), (30, -8), (60, 30), "km/h", 18, align=3, lang=("km/h", "км/ч")),
        text("GEAR", (0.5, 0.5), (88, 0), (44, 52), "1", 40)])
    return {"name": "DASHBOARD", "components": [rect((0.5, 0), (0, 0), (300, 220), pivot=(0.5, 0)),
                                                {"type": "VerticalLayoutGroup", "fields": {"padding": 8,
                                                                                           "spacing": 4}}],
            "children": [panel, readout]}


HORIZONTAL, VERTICAL = 1, 2  # image fill methods

# The controls' words in Russian; signs, arrows and the ABS, ESP, TCS and N2O badges read the same.
RUSSIAN = {"GAS": "ГАЗ", "BRAKE": "ТОРМОЗ", "HORN": "СИГНАЛ", "LIGHT": "СВЕТ", "CAM": "КАМЕРА", "START": "ПУСК",
           "OVERHEAT!": "ПЕРЕГРЕВ!", "SHIFT!": "ПЕРЕКЛЮЧАЙ!", "Boost ready": "Ускорение готово"}


def ui(name, anchor, pos, size, color=CONTROL, comps=None, children=None, active=True, label=None,
       fill=None, fill_amount=1, sprite=ui_style.BUTTON_SPRITE, label_color=ui_style.TEXT):
    image = {"fill_method": fill, "fill_amount": fill_amount} if fill else {}
    o = {"name": name, "components": [rect(anchor, pos, size), ui_style.image(color, sprite, **image)]
         + (comps or [])}
    if not active:
        o["active"] = False
    kids = list(children or [])
    if label:
        comps = [rect((0.5, 0.5), (0, 0), size), {"type": "Text", "fields": {
            "text": label, "font_size": 22, "alignment": 4, "color": label_color, "shadow": ui_style.TEXT_SHADOW,
            "raycast_target": False}}]
        if label in RUSSIAN:
            comps.append({"type": "LANG_CHANGE", "fields": {"ENG": label, "RUS": RUSSIAN[label]}})
        kids.append({"name": "LABEL", "components": comps})
    if kids:
        o["children"] = kids
    return o


def touch(name, anchor, pos, size, label=None, icon=None):
    return ui(name, anchor, pos, size, comps=[{"type": "RovakUIController"}], label=label,
              children=[ui_style.icon(icon, min(size) * 0.5)] if icon else None)


def button(name, anchor, pos, size, label, target, component, handler, extra=None, also=None, children=None):
    clicks = [{"target": target, "component": component, "handler": handler}] + (also or [])
    b = {"type": "Button", "fields": {"on_click": clicks}}
    return ui(name, anchor, pos, size, comps=[b] + (extra or []), label=label, children=children)


def icon_button(name, anchor, pos, size, icon, target, component, handler, lamp=None):
    """A button showing an icon; lamp: components on the icon that tint it (a switch's state)."""
    return button(name, anchor, pos, size, None, target, component, handler,
                  children=[ui_style.icon(icon, min(size) * 0.6, comps=lamp or ())])


def dash_button(name, i, kind):
    """A switch of the car (engine, ABS, ESP, TCS) with its state lamp in the corner: the lamp
    carries the switch, which lights it while on."""
    lamp = {"name": "LAMP", "components": [
        rect((1, 1), (-14, -14), (14, 14)), ui_style.image("#ffffff", ui_style.ROUND_SPRITE, raycast_target=False),
        {"type": "RovakUIDashboardButton", "fields": {"_buttonType": kind}}]}
    also = [{"target": "ENGINE_START", "component": "engine_start", "handler": "START_ENGINE"}] if kind == 0 else None
    return button(name, (0, 1), (70 + 110 * i, -58), (100, 90), name, "DASH_BUTTONS/%s/LAMP" % name,
                  "RovakUIDashboardButton", "Act", also=also, children=[lamp])


def car_controls():
    car = "/PLAYER_CAR"
    return {"name": "CAR_CONTROLS", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": -1}},
        {"type": "RovakMobileButtons", "fields": {
            "gasPedal": "GAS", "brakePedal": "BRAKE", "leftArrow": "LEFT", "rightArrow": "RIGHT",
            "handbrakeGui": "HANDBRAKE", "boostGui": "BOOST", "steeringWheel": "STEERING_WHEEL"}},
        {"type": "SHIFT_BUTTONS"},
        # On the root, not on the gauges: the camera hides those in some views, the readout stays.
        {"type": "RovakDashboardInputs", "fields": {
            "RPMNeedle": "DASHBOARD/RPM/RPM_DIAL/ZERO/NEEDLE", "KMHNeedle": "DASHBOARD/RPM/KMH_DIAL/ZERO/NEEDLE",
            "KMHText": "DASHBOARD/READOUT/SPEED", "GearText": "DASHBOARD/READOUT/GEAR"}}],
        "children": [
            touch("GAS", (1, 0), (-90, 120), (130, 190), "GAS"),
            touch("BRAKE", (1, 0), (-240, 100), (130, 150), "BRAKE"),
            touch("LEFT", (0, 0), (100, 100), (150, 150), icon="ICON_LEFT"),
            touch("RIGHT", (0, 0), (270, 100), (150, 150), icon="ICON_RIGHT"),
            touch("HANDBRAKE", (1, 0), (-380, 80), (110, 110), "P"),
            ui("BOOST", (1, 0), (-90, 290), (110, 110), color="#40a0ff", fill=VERTICAL, fill_amount=0, comps=[
                {"type": "RovakUIController"},
                {"type": "BOOST_BUTTON", "fields": {"AUDIO": "BOOST/AUDIO", "FX": "BOOST/FX", "FX2": "BOOST/FX2"}}],
                children=[{"name": "AUDIO", "active": False, "components": [{"type": "AudioSource", "fields": {
                    "clip": "BOOST_SND", "loop": True}}]},
                    {"name": "FX", "active": False}, {"name": "FX2", "active": False}], label="N2O"),
            # The over-rev warning paints this button white, green, yellow or red: dark letters.
            ui("SHIFT_UP", (1, 0), (-240, 232), (100, 90), comps=[{"type": "RovakUIController"}, {
                "type": "Button", "fields": {"on_click": [{"target": car, "component": "RovakCarControllerV2",
                                                           "handler": "SHIFT_UP"}]}},
                {"type": "PEREGREV", "fields": {"SHIFTUP": "SHIFT_UP", "OBJ": "OVERHEAT", "OBJ2": "OVERREV"}}],
                label="+", label_color="#10161e"),
            ui("SHIFT_DOWN", (1, 0), (-240, 334), (100, 90), comps=[{"type": "RovakUIController"}, {
                "type": "Button", "fields": {"on_click": [{"target": car, "component": "RovakCarControllerV2",
                                                           "handler": "SHIFT_DOWN"}]}}], label="-"),
            ui("OVERHEAT", (0.5, 0.5), (0, 150), (360, 60), color="#e03020c0", active=False, label="OVERHEAT!"),
            ui("OVERREV", (0.5, 0.5), (0, 90), (360, 50), color="#ff7010c0", active=False, label="SHIFT!"),
            ui("STEERING_WHEEL", (0, 0), (180, 150), (240, 240), color="#ffffff80", active=False,
               sprite=ui_style.ROUND_SPRITE),
            # Clear of the driving interface's pause button, which is drawn over these controls.
            icon_button("CAMERA", (1, 1), (-180, -58), (100, 90), "ICON_CAMERA", "/CAMERA_RIG", "RovakCamManager",
                        "ChangeCamera"),
            # The headlight switch lights its icon while the lamps are on.
            icon_button("LIGHT", (1, 1), (-290, -58), (100, 90), "ICON_LIGHT", "LIGHT/ICON", "RovakUIDashboardButton",
                        "Act", lamp=[{"type": "RovakUIDashboardButton", "fields": {"_buttonType": 4}}]),
            {"name": "DASH_BUTTONS", "children": [
                dash_button(n, i, t) for i, (n, t) in enumerate((("START", 0), ("ABS", 1), ("ESP", 2), ("TCS", 3)))]},
            # The indicators light the arrows' icons amber while they blink.
            {"name": "INDICATORS", "components": [
                {"type": "INDICATORS", "fields": {
                    "LEFT_IMG": "TURN_LEFT/ICON", "RIGHT_IMG": "TURN_RIGHT/ICON", "CENTER_IMG": "HAZARD/ICON",
                    "LEFT_INDICATORS": "/PLAYER_CAR/TURN_L", "RIGHT_INDICATORS": "/PLAYER_CAR/TURN_R",
                    "tick": "TURN_TICK"}}]},
            icon_button("TURN_LEFT", (0.5, 1), (-120, -55), (96, 90), "ICON_TURN_LEFT", "INDICATORS", "INDICATORS",
                        "LEFT"),
            icon_button("HAZARD", (0.5, 1), (0, -55), (96, 90), "ICON_HAZARD", "INDICATORS", "INDICATORS", "CENTER"),
            icon_button("TURN_RIGHT", (0.5, 1), (120, -55), (96, 90), "ICON_TURN_RIGHT", "INDICATORS", "INDICATORS",
                        "RIGHT"),
            ui("HORN", (0, 0), (440, 85), (100, 90), comps=[{"type": "SIGNAL"}, {"type": "AudioSource", "enabled": False,
                                                                                     "fields": {"clip": "CAR_HORN", "loop": True}}],
               children=[ui_style.icon("ICON_HORN", 56)]),
            dashboard(),
            # The engine-start hint fills up once the engine button is pressed, then goes away.
            ui("ENGINE_START", (0.5, 0.5), (0, -90), (300, 40), color="#ffd040c0", fill=HORIZONTAL, fill_amount=0,
               comps=[{"type": "engine_start"}]),
            {"name": "BARS", "children": [
                # Under the interface's condition bar.
                ui(n, (0, 1), (80, -175 - 30 * i), (140, 20), color="#40c040c0", comps=[{"type": n}],
                   fill=HORIZONTAL, fill_amount=0)
                for i, n in enumerate(("ACCESORIES", "ACCESORIES1", "ACCESORIES2", "ACCESORIES3"))]},
            ui("BOOST_HINT", (0.5, 1), (0, -178), (400, 36), color="#2060c0c0", active=False, label="Boost ready",
               comps=[]),
            {"name": "BOOST_CHECK", "components": [{"type": "BOOST_CHECK", "fields": {"OBJ": "BOOST_HINT"}}]},
        ]}


# --------------------------------------------------------------------------------------------
# Scene 1


def static_box(name, pos, size, material, phys, rot=(0, 0, 0)):
    """A static box collider; its 1 m box mesh is drawn by a child stretched to the collider's size."""
    return {"name": name, "position": [r(p) for p in pos], "rotation": list(rot),
            "components": [{"type": "BoxCollider", "fields": {"size": list(size), "material": phys}}],
            "children": [{"name": "MESH", "scale": list(size), "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "box", "material": material}}]}]}


def driving_rig(car, extra_car=None, weather=None):
    """The driving interface, camera rig, weather rig, skid marks, player car and touch controls of a
    free-ride scene; car is (x, y, z, yaw). extra_car adds components and children to the car;
    weather names the scene's road and grass for the weather rig (gen_weather.rig)."""
    x, y, z, yaw = car
    player = {"prefab": "PLAYER_CAR", "name": "PLAYER_CAR", "position": [x, y, z], "rotation": [0, yaw, 0]}
    player.update(extra_car or {})
    return [
        {"prefab": "DRIVING_UI", "override": {"GAME_MANAGER": {"components": {"GAME_MANAGER": {
            "CAR_OBJ_": "/PLAYER_CAR", "CAR_OBJ": "/PLAYER_CAR/CHASSIS/BODY/BODY", "HUD": ["/CAR_CONTROLS"]}}}}},
        {"name": "CAMERA_RIG", "components": [
            {"type": "RovakCamManager", "fields": {
                "RPM": "/CAR_CONTROLS/DASHBOARD/RPM", "FLARE1": "/PLAYER_CAR/FLARE1", "FLARE2": "/PLAYER_CAR/FLARE2",
                "FLARE3": "/PLAYER_CAR/FLARE3", "FLARE4": "/PLAYER_CAR/FLARE4", "KABINA": "/PLAYER_CAR/KABINA",
                "CAR": "/PLAYER_CAR/CHASSIS/BODY", "CRASH_STEKLO": "CRASH_STEKLO",
                "LIGHT": "/CAR_CONTROLS/LIGHT", "weatherSound": "/CAMERA_RIG/WEATHER"}},
            {"type": "RovakCarCamera", "fields": {"playerCar": "/PLAYER_CAR", "cam": "/DRIVING_UI/Main Camera",
                                                   "distance": 6, "height": 2.2, "heightOffset": 1.0,
                                                   "heightDamping": 3, "rotationDamping": 3,
                                                   "useSmoothRotation": True, "minimumFOV": 55,
                                                   "maximumFOV": 70, "maximumTilt": 10}}],
         "children": [{"name": "WEATHER", "components": [{"type": "AudioSource", "fields": {
             "clip": "WEATHER_SND", "loop": True, "volume": 0.1}}]}]},
        gen_weather.rig(**weather),
        {"name": "SKIDMARKS", "components": [
            {"type": "MeshRenderer", "fields": {"material": "SKIDMARK", "cast_shadows": False}},
            {"type": "RovakSkidmarks", "fields": {"maxMarks": 2048}}]},
        player,
        {"prefab": "CAR_CONTROLS", "name": "CAR_CONTROLS"},
    ]


def sandbox_scene():
    rig = driving_rig(SPAWN, weather={"road": "/ROADS", "ground": "GROUND_GRASS"})
    world = [
        {"name": "TERRAIN", "position": [TERRAIN_ORIGIN[0], 0, TERRAIN_ORIGIN[1]], "components": [
            {"type": "TerrainCollider", "fields": {"terrain": "SANDBOX_TERRAIN", "material": "GRASS"}},
            {"type": "Terrain", "fields": {"terrain": "SANDBOX_TERRAIN", "material": "GROUND_GRASS"}}]},
        {"name": "ROADS", "children": [
            {"name": n, "components": [
                {"type": "MeshCollider", "fields": {"mesh": m, "material": "ASPHALT"}},
                {"type": "MeshRenderer", "fields": {"mesh": m, "material": "ROAD_ASPHALT"}}]}
            for n, m in (("STRAIGHT", "SANDBOX_STRIP"), ("LOOP", "SANDBOX_LOOP"))]},
        {"name": "SAND", "children": [
            static_box("SAND_%d" % i, (sx, GROUND - 0.5 + ROAD_LIFT, sz), (w, 1.0, d), "GROUND_SAND", "SAND")
            for i, (sx, sz, w, d) in enumerate(SAND)]},
        static_box("ICE", (ICE[0], GROUND - 0.5 + ROAD_LIFT, ICE[1]), (ICE[2], 1.0, ICE[3]), "GROUND_ICE", "ICE"),
        static_box("RAMP", RAMP["position"], RAMP["size"], "CONCRETE", "ASPHALT", rot=(RAMP["pitch"], 0, 0)),
        static_box("WALL", WALL["position"], WALL["size"], "CONCRETE", "ASPHALT"),
        repair_zone("REPAIR_ZONE", REPAIR["position"], REPAIR["size"]),
    ]
    # The world before the car, as before: hooks run in creation order.
    return {"name": "sandbox", "objects": rig[:3] + world + rig[3:]}


def repair_zone(name, pos, size):
    return {"name": name, "position": list(pos), "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": list(size)}},
        {"type": "MeshRenderer", "fields": {"mesh": "box", "material": "REPAIR_ZONE"}},
        {"type": "REPAIR_CAR", "fields": {"MESH": "./MARK", "REPAIR_SND": "REPAIR_SND"}}],
        "children": [{"name": "MARK", "position": [0, 2.5, 0], "scale": [2, 0.2, 2], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "box", "material": "REPAIR_ZONE"}}]}]}


def main():
    write_json(ROOT / "assets" / "vehicle.json", catalogue(), compact=True)
    write_json(ROOT / "assets" / "prefabs" / "PLAYER_CAR.json", player_car())
    write_json(ROOT / "assets" / "prefabs" / "CAR_CONTROLS.json", car_controls())
    # A test scene: the driving tests and the sandbox screenshots load it as scene 1.
    write_json(ROOT / "assets" / "sandbox" / "1_sandbox.json", sandbox_scene())


if __name__ == "__main__":
    main()
