#!/usr/bin/env python3
"""Writes the weather of every driving scene: assets/weather.json (skies, weather lights' look,
road and grass materials, rain, snow and mist materials, the ambience clips) and the prefab
assets/prefabs/WEATHER_RIG.json that each driving scene places once, with rig(...) filling in
the scene's own road, ground material and animals.
"""
import math
from pathlib import Path

from scenejson import write_json

ROOT = Path(__file__).resolve().parent.parent

# Sky materials: zenith colour and the share of sky under drifting clouds.
SKIES = {"DAY": ("#3f86d8", 0.35), "day2": ("#5b9be0", 0.6), "RAIN": ("#59626e", 0.95), "FOG": ("#9a9c9e", 0.0),
         "NIGHT": ("#04060e", 0.2), "snow_fog_day": ("#dfe6ee", 0.4)}


# What each sky reports to the things that follow it (platform/render/SkyFade.h): night, and its
# weather (0 clear, 1 cloudy, 2 rain, 3 fog).
SKY_TIMES = {"NIGHT": {"night": True}, "RAIN": {"sky_weather": 2}, "FOG": {"sky_weather": 3},
             "day2": {"sky_weather": 1}, "snow_fog_day": {"sky_weather": 3}}


GLOW_SIZE = 64


def glow_pixels(size=GLOW_SIZE):
    """A soft round glow, white, its alpha falling from the middle to nothing at the rim; RGBA rows."""
    out = bytearray()
    for y in range(size):
        for x in range(size):
            d = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5) * 2
            a = max(0.0, 1 - d) ** 2
            out += bytes((255, 255, 255, round(255 * a)))
    return bytes(out)


def lamp_glow(position, size):
    """A lamp head's glow, billboards that fade in while the sky shows night, and rain (a street
    lamp burns in both), and out by day (platform/render/SkyFade.h)."""
    def glow(name, when, weather=0):
        return {"name": name, "position": list(position), "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "LAMP_GLOW", "color": "#ffd9a0c0", "size": [size, size],
                                                  "billboard": True}},
            {"type": "SkyFade", "fields": {"when": when, "weather": weather, "fadeTime": 2}}]}
    return [glow("GLOW", 1), glow("GLOW_RAIN", 2, 2)]


def catalogue():
    materials = {name: {"shader": "sky", "color": c, "cloud_cover": cover, **SKY_TIMES.get(name, {})}
                 for name, (c, cover) in SKIES.items()}
    materials.update({
        # The road by detail setting and by weather; the wet road is darker and shines.
        "LOW_ROAD": {"color": "#ffffff", "main_texture": "ROAD_LOW_TEX", "glossiness": 0.1},
        "HIGH_ROAD": {"color": "#ffffff", "main_texture": "ROAD_HIGH_TEX", "glossiness": 0.15},
        "RAIN_ROAD": {"color": "#a8b0b8", "main_texture": "ROAD_HIGH_TEX", "glossiness": 0.85},
        "SNOW_ROAD": {"color": "#ffffff", "main_texture": "ROAD_SNOW_TEX", "glossiness": 0.3},
        "GRASS_TINT": {"color": "#ffffff"},
        "RAIN_DROP": {"shader": "transparent", "color": "#c8d4e2b0"},
        "SNOW_FLAKE": {"shader": "transparent", "color": "#ffffffe8"},
        "MIST_PUFF": {"shader": "transparent", "color": "#d0d4d82c"},
        "SKY_BIRD": {"shader": "unlit", "color": "#26282e"},
    })
    textures = {
        "ROAD_LOW_TEX": {"kind": "noise", "color": "#4a4a4e", "color2": "#56565a", "cells": 16},
        "ROAD_HIGH_TEX": {"kind": "noise", "color": "#46464a", "color2": "#5c5c60", "size": 128, "cells": 48, "seed": 3},
        # Packed, greyed snow: it must read on the white fields beside it.
        "ROAD_SNOW_TEX": {"kind": "noise", "color": "#a4a6a8", "color2": "#c6c8cc", "size": 128, "cells": 32, "seed": 5},
        "NORMAL_GRAZZ": {"kind": "noise", "color": "#3f6a2c", "color2": "#5a8a3a", "size": 128, "cells": 24, "seed": 7},
        "SNOW_GRAZZ": {"kind": "noise", "color": "#dfe6ee", "color2": "#ffffff", "size": 128, "cells": 24, "seed": 9},
    }
    noise = lambda f, v, length=4.0: {"synth": "noise", "length": length, "frequency": f, "volume": v}
    # Birds over the wind by day, crickets at night; rain hiss, the fog's low wind and the snow's.
    clips = {"DAY_AMB": {"synth": "birds", "length": 12.0, "frequency": 3200, "volume": 0.8, "seed": 4},
             "RAIN_AMB": noise(3500, 0.8), "FOG_AMB": noise(250, 0.6),
             "NIGHT_AMB": {"synth": "insects", "length": 6.0, "frequency": 4500, "volume": 0.7, "seed": 2},
             "SNOW_AMB": noise(700, 0.6)}
    textures["LAMP_GLOW_TEX"] = {"kind": "file", "file": "textures/LAMP_GLOW_TEX.rgba", "size": GLOW_SIZE}
    sprites = {"LAMP_GLOW": {"texture": "LAMP_GLOW_TEX"}}
    return {"materials": materials, "textures": textures, "clips": clips, "sprites": sprites}


def light(name, rotation, color, intensity, shadows=False, active=False):
    return {"name": name, "active": active, "rotation": rotation, "components": [{"type": "Light", "fields": {
        "type": 0, "color": color, "intensity": intensity, "shadows": shadows}}]}


def particles(name, position, rotation, rate, speed, size, lifetime, radius, material, gravity=0.0, active=False,
              count=2000, stretch=0.0):
    return {"name": name, "active": active, "position": position, "rotation": rotation, "components": [
        {"type": "ParticleSystem", "fields": {
            "emission_rate": rate, "start_speed": speed, "start_size": size, "start_lifetime": lifetime,
            "shape_radius": radius, "gravity": gravity, "material": material, "max_particles": count,
            "stretch": stretch}}]}


def birds():
    """A few birds crossing high over the viewer by day; gone at night (platform/render/SkyFade.h)."""
    o = particles("BIRDS", [0, 38, -60], [0, 20, 0], 1.2, 5, 0.45, 24, 70, "SKY_BIRD", active=True, count=30)
    o["components"].append({"type": "SkyFade", "fields": {"when": 0, "fadeTime": 3}})
    return o


LIGHTS = [
    light("DAY_Light", [50, -30, 0], "#fff1dc", 1.0, shadows=True, active=True),
    light("DAY_Light2", [32, 60, 0], "#ffe6c8", 0.9, shadows=True),
    light("RAIN_Light", [65, -20, 0], "#9ba6b4", 0.45),
    light("FOG_Light", [75, 0, 0], "#c4c6c8", 0.45),
    # The moon: enough blue light to make out the verges and houses near the car, not more.
    light("NIGHT_Light", [40, 130, 0], "#6a7cc0", 0.42),
    light("SNOWNIGHT_Light", [40, 130, 0], "#1c2438", 1.0),
    light("SNOW_LIGHT", [45, -40, 0], "#f2f6ff", 0.95, shadows=True),
]


def prefab():
    sky = {"name": "SKY", "components": [{"type": "SKYDOME"}], "children": [
        particles("RAIN_FX", [0, 8, 0], [90, 0, 0], 1800, 12, 0.03, 1.0, 20, "RAIN_DROP", gravity=0.2, count=2000,
                  stretch=0.03),
        particles("SNOW_FX", [0, 10, 0], [90, 0, 0], 500, 1.6, 0.08, 6.5, 24, "SNOW_FLAKE", gravity=0.01, count=3500),
        particles("FOG", [0, 1, 0], [-90, 0, 0], 3, 0.3, 14, 12, 45, "MIST_PUFF", active=True, count=40),
        particles("FOG_TUMAN", [0, 0.5, 0], [-90, 0, 0], 14, 0.4, 16, 9, 26, "MIST_PUFF", count=140),
        birds(),
    ]}
    refs = {n["name"]: "./LIGHTS/" + n["name"] for n in LIGHTS}
    refs.update({"RAIN_FX": "./SKY/RAIN_FX", "SNOW_FX": "./SKY/SNOW_FX"})
    refs.update({name: name for name in SKIES})
    refs.update({"LOW_ROAD": "LOW_ROAD", "HIGH_ROAD": "HIGH_ROAD", "RAIN_ROAD": "RAIN_ROAD", "SNOW_ROAD": "SNOW_ROAD",
                 "GRASS_COLOR": "GRASS_TINT", "NORMAL_GRAZZ": "NORMAL_GRAZZ", "SNOW_GRAZZ": "SNOW_GRAZZ"})
    refs.update({c: c for c in ("DAY_AMB", "RAIN_AMB", "FOG_AMB", "NIGHT_AMB", "SNOW_AMB")})
    return {"name": "WEATHER_RIG", "children": [{"name": "WEATHER", "components": [
        {"type": "WEATHER_CONTROL", "fields": refs},
        {"type": "TUMAN_SNOW_CONTROL", "fields": {"FOG": "./SKY/FOG", "FOG_TUMAN": "./SKY/FOG_TUMAN"}},
    ], "children": [{"name": "LIGHTS", "children": LIGHTS}, sky]}]}


def rig(road=None, ground=None, animals=None):
    """The rig placed in a scene: road (object path), ground (the grass material the weather
    retextures) and animals (object path) are the scene's own; None leaves one out."""
    fields = {}
    if road:
        fields["ROAD"] = road
    if ground:
        fields["GRAAZ_MAT"] = ground
    if animals:
        fields["ANIAMNLS"] = animals
    tuman = {"ANIMALS": animals} if animals else {}
    return {"prefab": "WEATHER_RIG", "name": "WEATHER_RIG", "override": {"WEATHER": {"components": {
        "WEATHER_CONTROL": fields, "TUMAN_SNOW_CONTROL": tuman}}}}


def main():
    glow = ROOT / "assets" / "textures" / "LAMP_GLOW_TEX.rgba"
    glow.parent.mkdir(parents=True, exist_ok=True)
    glow.write_bytes(glow_pixels())
    write_json(ROOT / "assets" / "weather.json", catalogue())
    write_json(ROOT / "assets" / "prefabs" / "WEATHER_RIG.json", prefab())


if __name__ == "__main__":
    main()
