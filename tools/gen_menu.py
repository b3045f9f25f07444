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


def write_catalogue():
    """The menu's own assets. Paint and style textures, NORM_WHEEL and WHEEL are the driving
    scenes' (assets/scene.json): the menu car wears the same ones. Only the menu's names for the
    rally liveries are its own."""
    textures = {n: style_texture(i, n) for i, n in enumerate(MENU_STYLES) if n.endswith("_STYLE")}
    textures["MENU_FLOOR_TEX"] = {"kind": "checker", "color": "#2b2b30", "color2": "#34343a", "cells": 16}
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
        "MENU_FLOOR": {"color": "#ffffff", "main_texture": "MENU_FLOOR_TEX", "texture_scale": [8, 8]},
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
