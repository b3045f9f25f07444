#!/usr/bin/env python3
"""The interface's one look, shared by the menu, the driving interface and the car controls:
the colours, the rounded button and panel sprites, the icons and the smallest touch target.
Writes their textures and sprites to assets/ui.json; the generators of the screens import it.

Buttons and panels are rounded shapes, shaded light to dark and tinted by their Image colour;
icons are white shapes tinted the same
way (tools/../platform/render/TextureDesc.h describes the shape words).
"""
from pathlib import Path

from scenejson import write_json

ROOT = Path(__file__).resolve().parent.parent

# Canvas units (720 high) on the smallest screen we aim at, a 6-inch phone held sideways whose
# short side is about 65 mm: 9 mm is about 100 units; the canvases that match width and height
# halfway grow their units on wider phones, so 90 keeps every target at 9 mm or more there.
TOUCH_MIN = 90

# Colours: a dark slate interface with a warm amber accent for the action a player most wants.
# A shape's rim shows its colour; its face is darker, from about 0.9 of it at the top to 0.6.
TEXT = "#ffffff"
TEXT_SHADOW = "#000000a0"
PANEL = "#34465ff0"        # windows, phone screens, result and failure panels
PANEL_DEEP = "#1c2838f2"   # full-screen windows behind the menu's screens
BUTTON = "#4a8ad0"         # an ordinary choice
BUTTON_MENU = "#3d5878e6"  # the menu's many buttons over the 3D garage
BUTTON_NO = "#76818e"      # back, no, menu
ACCENT = "#ffae38"         # next level, OK, play
DANGER = "#dc4838"         # quit, failures
CONTROL = "#3a4a5ec0"      # the car controls over the road: see-through
LOCKED = "#20283af0"
# A setting's choices: the chosen one is the greyed (not interactable) button, which this
# multiplier lights amber instead of greying it.
CHOICE = "#6a7d99f0"
CHOSEN_TINT = [2.4, 1.6, 0.6, 1.05]

BUTTON_SPRITE, PANEL_SPRITE, ROUND_SPRITE = "UI_BUTTON", "UI_PANEL", "UI_ROUND"

# Icons: shares of a square, y up.
ICONS = {
    "ICON_PAUSE": "rect 0.27 0.2 0.42 0.8; rect 0.58 0.2 0.73 0.8",
    "ICON_CAMERA": "rect 0.12 0.26 0.88 0.7; rect 0.34 0.7 0.58 0.8; -circle 0.5 0.48 0.17; circle 0.5 0.48 0.1;"
                   " -rect 0.72 0.58 0.8 0.64",
    "ICON_LIGHT": "circle 0.6 0.5 0.27; -rect 0 0 0.6 1; rect 0.53 0.23 0.6 0.77; line 0.1 0.72 0.4 0.72 0.08;"
                  " line 0.1 0.5 0.4 0.5 0.08; line 0.1 0.28 0.4 0.28 0.08",
    "ICON_HORN": "rect 0.12 0.38 0.3 0.62; tri 0.22 0.5 0.56 0.84 0.56 0.16; ring 0.56 0.5 0.18 0.07;"
                 " ring 0.56 0.5 0.32 0.07; -rect 0 0 0.63 1; rect 0.12 0.38 0.3 0.62; tri 0.22 0.5 0.56 0.84 0.56 0.16",
    "ICON_RADIO": "rect 0.1 0.18 0.9 0.62; -circle 0.33 0.4 0.13; circle 0.33 0.4 0.06; -rect 0.55 0.46 0.8 0.52;"
                  " -rect 0.55 0.32 0.8 0.38; line 0.28 0.62 0.74 0.88 0.05; circle 0.74 0.88 0.04",
    "ICON_LEFT": "tri 0.22 0.5 0.68 0.84 0.68 0.16",
    "ICON_RIGHT": "tri 0.78 0.5 0.32 0.84 0.32 0.16",
    "ICON_TURN_LEFT": "tri 0.1 0.5 0.44 0.82 0.44 0.18; rect 0.42 0.38 0.88 0.62",
    "ICON_TURN_RIGHT": "tri 0.9 0.5 0.56 0.82 0.56 0.18; rect 0.12 0.38 0.58 0.62",
    "ICON_HAZARD": "tri 0.5 0.88 0.08 0.16 0.92 0.16; -tri 0.5 0.66 0.28 0.29 0.72 0.29",
    "ICON_CLOSE": "line 0.26 0.26 0.74 0.74 0.13; line 0.26 0.74 0.74 0.26 0.13",
    "ICON_PLAY": "tri 0.3 0.18 0.3 0.82 0.8 0.5",
    "ICON_STOP": "rect 0.26 0.26 0.74 0.74",
    "ICON_PREV": "tri 0.1 0.5 0.46 0.78 0.46 0.22; tri 0.44 0.5 0.8 0.78 0.8 0.22",
    "ICON_NEXT": "tri 0.9 0.5 0.54 0.78 0.54 0.22; tri 0.56 0.5 0.2 0.78 0.2 0.22",
}


def image(color, sprite=BUTTON_SPRITE, **fields):
    """An Image component in the house look: a rounded shape tinted by color (sprite None: flat)."""
    out = {"color": color}
    if sprite:
        out["sprite"] = sprite
    out.update(fields)
    return {"type": "Image", "fields": out}


def icon(name, size, color=TEXT, comps=()):
    """A child object showing an icon, centred on its parent and size canvas units square; comps
    are further components of it (one that tints the icon as a lamp)."""
    return {"name": "ICON", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [size, size]}},
        {"type": "Image", "fields": {"color": color, "sprite": name, "raycast_target": False}}, *comps]}


def catalogue():
    textures = {
        # Lit from above: the top of a shape is its colour, the bottom a fifth darker; a light rim.
        "UI_BUTTON_TEX": {"kind": "panel", "size": 64, "radius": 0.25, "border": 0.04,
                          "color": "#e6e6e6", "color2": "#9a9a9a", "edge": "#ffffff"},
        "UI_PANEL_TEX": {"kind": "panel", "size": 64, "radius": 0.25, "border": 0.03,
                         "color": "#909090", "color2": "#6c6c6c", "edge": "#ffffff"},
        "UI_ROUND_TEX": {"kind": "panel", "size": 64, "radius": 0.5, "border": 0.05,
                         "color": "#e6e6e6", "color2": "#9a9a9a", "edge": "#ffffff"},
    }
    # Gold, silver and bronze for the places of a level.
    for place, (face, rim) in enumerate([("#f2c230", "#fff0a0"), ("#c8ccd2", "#ffffff"), ("#c07838", "#f0b070")], 1):
        textures["UI_MEDAL_%d" % place] = {"kind": "panel", "size": 64, "radius": 0.5, "border": 0.1,
                                           "color": face, "color2": face, "edge": rim}
    textures.update({name + "_TEX": {"kind": "icon", "size": 64, "shapes": shapes} for name, shapes in ICONS.items()})
    sprites = {
        BUTTON_SPRITE: {"texture": "UI_BUTTON_TEX", "slice": 0.3, "corner": 16},
        PANEL_SPRITE: {"texture": "UI_PANEL_TEX", "slice": 0.3, "corner": 24},
        ROUND_SPRITE: {"texture": "UI_ROUND_TEX", "slice": 0.5, "corner": 200},
    }
    sprites.update({name: {"texture": name + "_TEX"} for name in ICONS})
    return {"textures": textures, "sprites": sprites}


def main():
    write_json(ROOT / "assets" / "ui.json", catalogue())


if __name__ == "__main__":
    main()
