#!/usr/bin/env python3
"""Writes the menu's generated content: the game-service identifiers, the menu catalogue and the
menu car prefab (gen_menu_scene.py writes the screens and scene 0 from its lists).

tools/generate.py runs it during the build; the output is not kept in git.
"""
import hashlib
import json
from pathlib import Path

import gltf_parts
from scenejson import STYLES, config

ROOT = Path(__file__).resolve().parent.parent
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"


def service_value(name):
    """An 18-character identifier in the service's style, stable for a name."""
    digest = hashlib.sha256(name.encode()).digest()
    return "CgkI" + "".join(ALPHABET[b % len(ALPHABET)] for b in digest[:14])


def identifier_names():
    ids = config("ids")
    return ids["achievements"], ids["leaderboards"]


def write_json(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n")


def write_services():
    achievements, boards = identifier_names()
    write_json(ROOT / "assets" / "config" / "services.json", {
        "achievements": {n: service_value(n) for n in achievements},
        "leaderboards": {n: service_value(n) for n in boards},
    })


# ---------------------------------------------------------------- catalogue

PAINTS = ["WHITE_TEX", "BLACK_TEX", "BLUE_TEX", "DARK_BLUE_TEX", "DARK_GREEN_TEX", "FIOLET_TEX",
          "GREEN_TEX", "ORANGE_TEX", "PINK_TEX", "RED_TEX", "YELLOW_TEX"]
PAINT_COLORS = ["#e8e8e8", "#151515", "#2a7fd4", "#16306e", "#1d4d22", "#6a2a8a", "#3aa040",
                "#e07a20", "#e070a8", "#c01818", "#e8c820"]
# The menu names the rally liveries RALLY_n_STYLE, the browser RALLY_n: one texture each.
MENU_STYLES = [s.get("menu_texture", s["texture"]) for s in STYLES]
BROWSER_STYLES = [s["texture"] for s in STYLES]


def style_texture(i, name):
    kinds = ["stripes", "checker", "noise"]
    h = hashlib.sha256(name.encode()).digest()
    c1 = "#%02x%02x%02x" % (h[0], h[1], h[2])
    c2 = "#%02x%02x%02x" % (h[3], h[4], h[5])
    return {"kind": kinds[i % 3], "color": c1, "color2": c2, "cells": 4 + i % 5, "seed": i,
            "vertical": i % 2 == 1}


def showroom_textures():
    """The showroom's floor and walls, painted as raw RGBA files (tools/world_textures.py)."""
    import world_textures as wt  # brings numpy (tools/world_numpy.py)
    import numpy as np

    size = wt.SIZE
    rng = np.random.default_rng(11)
    # Two by two big grey tiles with thin dark joints, each tile a shade of its own, and a fine
    # mottle: polished concrete rather than a test pattern.
    u = (np.arange(size) + 0.5) / size
    x, y = np.meshgrid(u, u)
    tile = (x > 0.5).astype(int) + 2 * (y > 0.5).astype(int)
    shade = np.array([0.0, 0.06, 0.1, 0.03])[tile]
    floor = wt.mix((118, 120, 124), (150, 152, 156), np.clip(wt.noise(rng, 8) * 0.8 + shade, 0, 1))
    floor *= (0.94 + 0.08 * wt.noise(rng, 90, power=0.5))[..., None]
    joint = np.maximum(wt.band(x % 0.5, 0, 0.004, 0.004), wt.band(y % 0.5, 0, 0.004, 0.004))
    floor = wt.mix(floor, (52, 54, 58), joint)
    # A wall panel: pale, a seam at its edge, a dark skirting along the floor and a lighter frieze
    # under the roof (v runs up the wall).
    wall = wt.mix((196, 198, 202), (214, 216, 220), wt.noise(rng, 6))
    wall = wt.mix(wall, (120, 124, 130), wt.band(x, 0, 0.01, 0.01) + wt.band(x, 1, 0.01, 0.01))
    wall = wt.mix(wall, (48, 50, 56), (y < 0.06).astype(float))
    wall = wt.mix(wall, (160, 164, 172), ((y > 0.82) & (y < 0.86)).astype(float))
    out = {}
    for name, rgb in [("MENU_FLOOR_TEX", floor), ("MENU_WALL_TEX", wall)]:
        rel = "textures/%s.rgba" % name
        wt.write(ROOT / "assets" / rel, rgb)
        out[name] = {"kind": "file", "file": rel, "size": size}
    return out


def write_catalogue():
    """The menu's own assets. Paint and style textures, NORM_WHEEL and WHEEL are the driving
    scenes' (assets/scene.json): the menu car wears the same ones. Only the menu's names for the
    rally liveries are its own."""
    textures = {n: style_texture(i, n) for i, n in enumerate(MENU_STYLES) if n.endswith("_STYLE")}
    textures.update(showroom_textures())
    clips = {
        "MENU_CLICK": {"synth": "tone", "length": 0.08, "frequency": 1200, "decay": 0.06},
        "MENU_START": {"synth": "tone", "length": 0.5, "frequency": 660, "decay": 0.4},
        "MENU_OPEN": {"synth": "tone", "length": 0.6, "frequency": 880, "decay": 0.5},
        "MENU_COLOR": {"synth": "noise", "length": 0.3, "frequency": 3000, "decay": 0.25},
        "MENU_CLOSED": {"synth": "tone", "length": 0.25, "frequency": 220, "decay": 0.2},
        "MENU_SELECT": {"synth": "tone", "length": 0.3, "frequency": 990, "decay": 0.25},
        "MENU_MUSIC_1": {"synth": "music", "length": 16, "tempo": 96, "seed": 1, "volume": 0.5},
        "MENU_MUSIC_2": {"synth": "music", "length": 16, "tempo": 110, "seed": 2, "volume": 0.5},
    }
    materials = {
        "MENU_GRASS": {"color": "#ffffff", "main_texture": "MENU_FLOOR_TEX"},
        "DISKI": {"color": "#666666"},
        "CAR_PAINT": {"color": "#ffffff", "main_texture": "WHITE_TEX", "spec_gloss_texture": "WHITE_TEX"},
        "CAR_GLASS": {"shader": "transparent", "color": "#1a2a3a99"},
        # The showroom (gen_menu_scene.showroom): polished tiles, panelled walls, a dark turntable
        # under the car, a glowing sign and strip lamps.
        "MENU_FLOOR": {"color": "#ffffff", "main_texture": "MENU_FLOOR_TEX", "texture_scale": [10, 10],
                       "glossiness": 0.6},
        "MENU_WALL": {"color": "#ffffff", "main_texture": "MENU_WALL_TEX", "texture_scale": [10, 1]},
        "MENU_TURNTABLE": {"color": "#26282c", "glossiness": 0.8},
        "MENU_RIM": {"color": "#b8bcc4", "glossiness": 0.9},
        "MENU_LAMP": {"shader": "unlit", "color": "#fff6e4"},
    }
    # The place badges on the level buttons are round medals (tools/ui_style.py).
    sprites = {n: {"texture": t} for n, t in [("RUS_LANG", "RED_TEX"), ("ENG_LANG", "BLUE_TEX"),
                                              ("MESTO1", "UI_MEDAL_1"), ("MESTO2", "UI_MEDAL_2"),
                                              ("MESTO3", "UI_MEDAL_3")]}
    write_json(ROOT / "assets" / "menu.json",
               {"clips": clips, "materials": materials, "textures": textures, "sprites": sprites})


# ---------------------------------------------------------------- prefabs

def write_prefabs():
    """The car's outside from the committed model (tools/art/velkor.py): body shell and roof
    (the panels that dent), glass, trim, lamp lenses, plates and the wheels with their rims. The
    lamps' glows are the driving car's own (PLAYER_CAR)."""
    body = {"name": "VELKOR_BODY", "components": [], "children": gltf_parts.tree("velkor", skip=("GLOW_",))}
    write_json(ROOT / "assets" / "prefabs" / "VELKOR_BODY.json", body)


if __name__ == "__main__":
    write_services()
    write_catalogue()
    write_prefabs()
