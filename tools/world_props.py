"""What stands in the free-ride world besides ground and roads: the catalogue of its materials, the
stand-in prefabs (simple shapes of the right size and collider, named so that models can replace
them), water, bridges, the tunnel, towns, villages, forests, fields and the scene's driving rig.
"""
import functools
import math

import gen_weather
import gltf_parts
import world_numpy  # noqa: F401
import numpy as np

import world_roads as wr
from gen_sandbox import driving_rig, repair_zone
from scenejson import r, vec

UP = 20.0  # a stand-in building sinks this far below its lowest corner, so slopes leave no gap


def renderer(mesh, material, shadows=True):
    f = {"mesh": mesh, "material": material}
    if not shadows:
        f["cast_shadows"] = False
    return {"type": "MeshRenderer", "fields": f}


def part(name, pos, scale, material, mesh="box", rot=None):
    o = {"name": name, "position": vec(*pos), "scale": vec(*scale), "components": [renderer(mesh, material)]}
    if rot:
        o["rotation"] = vec(*rot)
    return o


def solid(size, center):
    return {"type": "BoxCollider", "fields": {"size": vec(*size), "center": vec(*center)}}


# --------------------------------------------------------------------------------------------
# Catalogue


GROUND_TILE = 10.0  # metres of ground per repeat of its texture


def catalogue(maps, textures):
    """The world's clips, textures (the painted ones passed in) and materials."""
    ground_scale = {m.index: [r(m.nx * 4 / GROUND_TILE), r(m.nz * 4 / GROUND_TILE)] for m in maps}
    noise = lambda c1, c2, cells: {"kind": "noise", "color": c1, "color2": c2, "cells": cells}
    # Each map's ground: its own texture, bare earth blended in by the map's splat mask.
    ground = lambda tex, k: {"color": "#ffffff", "main_texture": tex, "texture_scale": ground_scale[k],
                             "splat_texture": "WORLD_EARTH_TEX", "splat_mask": "WORLD_SPLAT%d" % k}
    noise_clip = lambda f, length: {"synth": "noise", "length": length, "frequency": f, "decay": 0.0, "volume": 0.8}
    return {
        "clips": {"WATER_SPLASH": noise_clip(700, 1.5), "MUD_SPLASH": noise_clip(260, 1.5)},
        "textures": {
            "WORLD_STREAK_TEX": noise("#00000000", "#c8d8ff80", 48),
            "WORLD_CLOUD_TEX": noise("#ffffff00", "#ffffffc0", 8),
            **textures,
        },
        "materials": {
            "WORLD_GRASS": ground("WORLD_GRASS_TEX", 0),
            "WORLD_GRASS2": ground("WORLD_GRASS2_TEX", 1),
            "WORLD_SNOW": ground("WORLD_SNOW_TEX", 2),
            # The roads by detail setting and weather (the weather rig swaps them).
            "WORLD_ASPHALT": {"color": "#ffffff", "main_texture": "WORLD_ASPHALT_TEX", "glossiness": 0.15},
            "WORLD_ASPHALT_LOW": {"color": "#ffffff", "main_texture": "WORLD_ASPHALT_TEX", "glossiness": 0.1},
            "WORLD_ASPHALT_WET": {"color": "#a8b0b8", "main_texture": "WORLD_ASPHALT_TEX", "glossiness": 0.85},
            "WORLD_SNOW_ROAD": {"color": "#ffffff", "main_texture": "WORLD_SNOW_ROAD_TEX", "glossiness": 0.3},
            "WORLD_DIRT": {"color": "#ffffff", "main_texture": "WORLD_DIRT_TEX", "glossiness": 0.05},
            "WORLD_MUD": {"shader": "transparent", "color": "#3a2a18c0"},
            "WORLD_MARKING": {"color": "#f0f0e8"},
            "WORLD_WATER": {"shader": "transparent", "color": "#2f5f80b0"},
            "WORLD_WATER_NIGHT": {"shader": "transparent", "color": "#0c1a28c8"},
            "WORLD_ICE": {"color": "#cfe6f5"},
            "WORLD_PANEL": {"color": "#b8b2a4"},
            "WORLD_PANEL_ROOF": {"color": "#5e5e60"},
            "WORLD_WINDOWS": {"color": "#3a4a5a"},
            "WORLD_WOOD": {"color": "#7a5030"},
            "WORLD_ROOF": {"color": "#5a3a2a"},
            "WORLD_SNOW_ROOF": {"color": "#eef2f6"},
            "WORLD_METAL": {"color": "#7f8a90"},
            "WORLD_BRICK": {"color": "#8a4a3a"},
            "WORLD_CONCRETE": {"color": "#9a9a96"},
            "WORLD_BIRCH_BARK": {"color": "#e8e8e0"},
            "WORLD_BARK": {"color": "#5a4030"},
            "WORLD_LEAVES": {"color": "#4f7f35"},
            "WORLD_NEEDLES": {"color": "#2f5a30"},
            "WORLD_SNOW_NEEDLES": {"color": "#b8ccc4"},
            "WORLD_HAY": {"color": "#d8c070"},
            "WORLD_LAMP": {"shader": "unlit", "color": "#fff0c0"},
            "WORLD_TUNNEL": {"color": "#5c5c5e"},
            "WORLD_ROCK": {"color": "#6f6a60"},
            "WORLD_DARK": {"shader": "unlit", "color": "#0a0a0a"},
            "WORLD_RED": {"color": "#b03030"},
            "WORLD_RAIN_STREAKS": {"shader": "transparent", "color": "#ffffff00", "main_texture": "WORLD_STREAK_TEX"},
            "WORLD_RAIN_STREAKS2": {"shader": "transparent", "color": "#ffffff00", "main_texture": "WORLD_STREAK_TEX",
                                    "texture_scale": [2, 1]},
            "WORLD_CLOUDS": {"shader": "transparent", "color": "#ffffff50", "main_texture": "WORLD_CLOUD_TEX",
                             "texture_scale": [6, 6]},
            "WORLD_HAZE": {"shader": "transparent", "color": "#e8eef230"},
            "WORLD_BELT": {"color": "#ffffff", "main_texture": "WORLD_DIRT_TEX", "texture_scale": [8, 1]},
            "WORLD_SAIL": {"color": "#d8d0c0"},
        },
    }


# --------------------------------------------------------------------------------------------
# The kit's prefabs: the model of world_kit.glb (root on the ground) and a collider of its size


KIT = "world_kit"


@functools.lru_cache(maxsize=None)
def kit_pieces():
    return {o["name"]: o["children"] for o in gltf_parts.tree(KIT)}


def kit_prefab(piece, size=None, center=None, extra=(), skip=()):
    """WORLD_<piece>: the kit piece's meshes (each wearing its own material) and one box collider
    of the given size (none without one: a car drives through bushes and knocks cones aside);
    buildings' colliders reach UP below the ground so a slope leaves no gap under them."""
    comps = [solid(size, center or (0, size[1] / 2, 0))] if size else []
    parts = [o for o in kit_pieces()[piece] if not o["name"].startswith(tuple(skip))] if skip else kit_pieces()[piece]
    return {"name": "WORLD_" + piece, "components": comps, "children": parts + list(extra)}


def building(piece, size):
    w, h, d = size
    return kit_prefab(piece, (w, h + UP, d), (0, h / 2 - UP / 2, 0))


# A street light's post stands just off the kerb and its arm (tools/art/world.py) holds the head
# over the near lane, so the pool of light falls on the road.
STREET_LIGHT_REACH = 2.42  # metres from the post to the head's middle, towards the road
STREET_LIGHT_KERB = 0.7    # metres from the road's edge to the post


def stand_in_prefabs():
    # The lamp shines straight down in a wide cone, a pool of light on the lane under it; its head
    # glows while the sky shows night or rain (gen_weather.lamp_glow).
    lamp = {"name": "LIGHT", "position": [0, 6.6, STREET_LIGHT_REACH], "rotation": [90, 0, 0], "components": [
        {"type": "LIGHT_CONTROL"},
        {"type": "Light", "fields": {"type": 2, "color": "#ffd9a0", "intensity": 3.0, "range": 18, "spot_angle": 84}}],
        "children": gen_weather.lamp_glow((0, 0, 0.1), 1.6)}
    prefabs = [
        building("PANEL_BLOCK", (60, 15, 12)), building("TOWER_BLOCK", (24, 27, 14)),
        building("WOOD_HOUSE", (8, 4, 7)), building("WINTER_HOUSE", (8, 4, 7)), building("GARAGE", (3.6, 2.6, 6)),
        building("FACTORY", (40, 11, 25)), building("WAREHOUSE", (30, 8, 18)), building("KIOSK", (3, 2.6, 2.5)),
        kit_prefab("CHIMNEY", (3, 40, 3)),
        kit_prefab("BIRCH", (0.5, 10, 0.5)), kit_prefab("PINE", (0.6, 13, 0.6)), kit_prefab("SNOW_PINE", (0.6, 13, 0.6)),
        kit_prefab("FENCE", (4, 1.2, 0.12)), kit_prefab("HAYSTACK", (2.4, 2, 2.4)), kit_prefab("BENCH", (2, 0.5, 0.6)),
        kit_prefab("STREET_LIGHT", (0.25, 7, 0.25), extra=[lamp]),
        # Road props (the kit's fronts face -z): the bus stop's shelter stands behind its open side.
        kit_prefab("BUS_STOP", (4.0, 2.6, 1.4), (0, 1.3, 0.1)), kit_prefab("ROAD_SIGN", (0.12, 2.8, 0.12)),
        kit_prefab("BILLBOARD", (6.4, 6, 0.4)), kit_prefab("BARRIER", (4, 1.05, 0.2)),
        kit_prefab("TYRES", (1.7, 1.15, 0.7)), kit_prefab("BUSH"), kit_prefab("CONE"),
        tunnel_portal(), kit_prefab("BRIDGE"),
    ]
    return {p["name"]: p for p in prefabs}


def tunnel_portal():
    """The portal's frame without the kit's dark plug (the road runs on into the tunnel), a box
    collider on each pillar and the lintel so the car meets the concrete it sees."""
    pillar = lambda name, x: {"name": name, "position": [x, 3.5, 0], "components": [solid((2, 7, 1), (0, 0, 0))]}
    lintel = {"name": "LINTEL_SOLID", "position": [0, 6, 0], "components": [solid((12, 2, 1), (0, 0, 0))]}
    return kit_prefab("TUNNEL_PORTAL", skip=("TUNNEL_PORTAL_DARK",),
                      extra=[pillar("PILLAR_L_SOLID", -5), pillar("PILLAR_R_SOLID", 5), lintel])


DRAW_DISTANCE = 320.0  # scenery copies further than this are not drawn (the far plane is nearer)
SOFT = ("WORLD_BUSH", "WORLD_CONE")  # copies without colliders


def compact(children):
    """Copies of one prefab placed only by position and heading become one Scatter: drawn
    instanced, each copy with its own static colliders. Anything else stays as it is."""
    groups, rest = {}, []
    for o in children:
        if "prefab" in o and set(o) <= {"prefab", "position", "rotation"}:
            groups.setdefault(o["prefab"], []).extend(o["position"] + [o["rotation"][1], 1])
        else:
            rest.append(o)
    return rest + [{"name": prefab, "components": [{"type": "Scatter", "fields": {
        "prefab": prefab, "points": points, "colliders": prefab not in SOFT, "max_draw_distance": DRAW_DISTANCE}}]}
        for prefab, points in groups.items()]


def place(prefab, x, y, z, yaw=0.0, name=None):
    o = {"prefab": prefab, "position": vec(float(x), float(y), float(z)), "rotation": [0, r(float(yaw)), 0]}
    if name:
        o["name"] = name
    return o


# --------------------------------------------------------------------------------------------
# Water, bridges, tunnel


def water(m):
    out = []
    for lake in m.layout.get("lakes", []):
        cx, cz = lake["centre"]
        rad = lake["radius"]
        if "ice" in lake:  # the free drift's ice: a slab whose top is the ice surface
            out.append({"name": lake["name"], "position": vec(cx, lake["ice"] - 0.5, cz), "components": [
                {"type": "BoxCollider", "fields": {"size": [2 * rad, 1, 2 * rad], "material": "ICE"}}],
                "children": [part("ICE", (0, 0, 0), (2 * rad, 1, 2 * rad), "WORLD_ICE", "cylinder")]})
        else:
            out.append({"name": lake["name"], "position": vec(cx, lake["water"], cz), "scale": vec(2 * rad, 0.01, 2 * rad),
                        "components": [renderer("cylinder", "WORLD_WATER", False), water_changer()]})
    for river in m.layout.get("rivers", []):
        pts = river["points"]
        for k, (a, b) in enumerate(zip(pts, pts[1:])):
            dx, dz = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dz)
            out.append({"name": "%s_%d" % (river["name"], k), "position": vec((a[0] + b[0]) / 2, river["water"], (a[1] + b[1]) / 2),
                        "rotation": [0, r(math.degrees(math.atan2(dx, dz))), 0],
                        "scale": vec(river["width"] + 26, 0.01, ln + 20),
                        "components": [renderer("box", "WORLD_WATER", False), water_changer(),
                                       {"type": "ScrollUV", "fields": {"COMP": "."}}]})
    return out


def water_changer():
    return {"type": "water_changer", "fields": {"day": "WORLD_WATER", "night": "WORLD_WATER_NIGHT"}}


def runs(flags):
    """(first, last) index pairs of consecutive true flags."""
    out, start = [], None
    for k, f in enumerate(list(flags) + [False]):
        if f and start is None:
            start = k
        elif not f and start is not None:
            out.append((start, k - 1))
            start = None
    return out


def wall_strip(xz, y, right, off, low, high, both=True):
    verts, uvs, tris = [], [], []
    for k in range(len(xz)):
        px, pz = xz[k][0] + right[k][0] * off, xz[k][1] + right[k][1] * off
        verts += [vec(px, y[k] + low, pz), vec(px, y[k] + high, pz)]
        uvs += [[k, 0], [k, 1]]
    for k in range(len(xz) - 1):
        i = 2 * k
        tris += [i, i + 1, i + 2, i + 1, i + 3, i + 2]
        if both:
            tris += [i, i + 2, i + 1, i + 1, i + 2, i + 3]
    return verts, uvs, tris


BRIDGE_SPAN = 24.0  # metres of road one kit span carries at its own size
BRIDGE_RAIL = 4.8  # the kit span's railings stand this far either side of its middle
BRIDGE_PIER = 8.0  # and its piers reach this far down


def bridge_spans(m, xz, y, s, hw):
    """Kit bridge spans end to end along a bridge's road, each tilted with the road, as wide as the
    road's railings and as tall as its piers need to stand on the valley floor."""
    n = max(1, round((s[-1] - s[0]) / BRIDGE_SPAN))
    cuts = np.linspace(s[0], s[-1], n + 1)
    at = lambda v: (float(np.interp(v, s, xz[:, 0])), float(np.interp(v, s, y)), float(np.interp(v, s, xz[:, 1])))
    out = []
    for j in range(n):
        (x0, y0, z0), (x1, y1, z1) = at(cuts[j]), at(cuts[j + 1])
        run = math.hypot(x1 - x0, z1 - z0)
        sx = run / BRIDGE_SPAN
        mid = ((x0 + x1) / 2, (y0 + y1) / 2 - wr.LIFT, (z0 + z1) / 2)
        # The piers stand a quarter of the span either side of its middle.
        floor = min(m.ground_at(mid[0] + (x1 - x0) * f, mid[2] + (z1 - z0) * f) for f in (-0.25, 0.25))
        sy = min(max((mid[1] - floor + 0.5) / BRIDGE_PIER, 1.0), 1.6)
        out.append({"prefab": "WORLD_BRIDGE", "name": "SPAN_%d" % j, "position": vec(*mid),
                    "rotation": vec(0, yaw_of(x1 - x0, z1 - z0) - 90, math.degrees(math.atan2(y1 - y0, run))),
                    "scale": vec(sx, sy, (hw + 0.15) / BRIDGE_RAIL)})
    return out


def bridges(m, mesh_name, write_mesh):
    """Each bridge: kit spans along the road over the valley, and the railings' collider along the
    road's own curve (the road surface is the road mesh's)."""
    import gen_world  # the mesh helpers
    out = []
    n = 0
    for road in m.roads:
        _, right = wr.frames(road["xz"], road["closed"])
        hw = road["width"] / 2
        for a, b in runs(road["bridge"]):
            a, b = max(a - 2, 0), min(b + 3, len(road["xz"]))
            xz, y, rt = road["xz"][a:b], road["y"][a:b], right[a:b]
            rails = gen_world.merge([wall_strip(xz, y, rt, s * (hw + 0.15), -0.05, 1.0) for s in (-1, 1)])
            name = mesh_name(m, "BRIDGE_%d" % n)
            write_mesh(name + "_RAILS", rails)
            kids = [{"name": "RAILS", "components": [
                {"type": "MeshCollider", "fields": {"mesh": name + "_RAILS", "material": "ASPHALT"}}]}]
            kids += bridge_spans(m, xz, y, road["s"][a:b], hw)
            out.append({"name": "BRIDGE_%d" % n, "children": kids})
            n += 1
    return out


def static(name, center, size, material, phys=None):
    comps = [solid(size, (0, 0, 0))] if phys is not False else []
    return {"name": name, "position": vec(*center), "components": comps,
            "children": [part("MESH", (0, 0, 0), size, material)]}


PORTAL_OPENING = (8.0, 5.0)  # the kit portal's opening, metres wide and high


def tunnel(m):
    """The tunnel between maps 0 and 1, this map's half: walls beside the road (clear of the lanes),
    a roof, the portal and rock over it, a dark end and the trigger that leads to the other map."""
    t = m.layout["tunnel"]
    z, portal, end = t["z"], t["portal"], t["road_end"]
    rd, k, _ = m.point_on("TUNNEL", (portal, z))
    y = float(rd["y"][k]) - wr.LIFT
    lo, hi = min(portal, end), max(portal, end)
    mid, length = (lo + hi) / 2, hi - lo
    half = rd["width"] / 2 + 1.5  # the walls stand 1.5 m off the road's edges
    beyond = end + (6 if end > portal else -6)
    kids = [
        static("WALL_L", (mid, y + 3.5, z - half - 0.5), (length, 7, 1), "WORLD_TUNNEL"),
        static("WALL_R", (mid, y + 3.5, z + half + 0.5), (length, 7, 1), "WORLD_TUNNEL"),
        static("ROOF", (mid, y + 7.5, z), (length, 1, 2 * half + 2), "WORLD_TUNNEL"),
        static("END", ((end + beyond) / 2, y + 3.5, z), (abs(beyond - end), 7, 2 * half + 2), "WORLD_DARK"),
        static("ROCK", (mid, y + 12, z), (length + 10, 8, 2 * half + 40), "WORLD_ROCK"),
        static("ROCK_L", (mid, y + 4, z - half - 12), (length + 10, 16, 22), "WORLD_ROCK"),
        static("ROCK_R", (mid, y + 4, z + half + 12), (length + 10, 16, 22), "WORLD_ROCK"),
    ]
    # The kit's portal frames the mouth at the rock's face, its opening as wide and high as the bore;
    # its front is -z (the kit's bore runs to +z).
    out = -1 if end > portal else 1
    face = (lo - 5) if out < 0 else (hi + 5)
    kids.append({"prefab": "WORLD_TUNNEL_PORTAL", "name": "PORTAL", "position": vec(face + out * 0.6, y, z),
                 "rotation": [0, -90 * out, 0], "scale": vec(2 * half / PORTAL_OPENING[0], 7 / PORTAL_OPENING[1], 1)})
    a, b = t["trigger"]
    component = "load_map" if t["leads_to"] == 1 else "free_map"
    kids.append({"name": component, "position": vec((a + b) / 2, y + 2, z), "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": vec(b - a, 5, 2 * half)}},
        {"type": component, "fields": {"UI": "/DRIVING_UI/UI", "LOADING": "/DRIVING_UI/LAODING",
                                       "GAME": "/DRIVING_UI/GAME_MANAGER"}}]})
    return {"name": "TUNNEL", "children": kids}


# --------------------------------------------------------------------------------------------
# Areas: towns, villages, forests, fields, industry


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def clear(m, x, z, room):
    return m.road_clearance(x, z) > room and not m.on_water(x, z)


def town(m, name, box, rng):
    x0, z0, x1, z1 = box
    kids = []
    for gx in np.arange(x0 + 40, x1 - 30, 90):
        for gz in np.arange(z0 + 20, z1 - 10, 45):
            x, z = gx + rng.uniform(-6, 6), gz + rng.uniform(-4, 4)
            tower = rng.random() < 0.25
            prefab, room = ("WORLD_TOWER_BLOCK", 20) if tower else ("WORLD_PANEL_BLOCK", 34)
            if not clear(m, x, z, room):
                continue
            kids.append(place(prefab, x, m.ground_at(x, z), z, rng.choice((0, 90)) if tower else 0))
            # The yard in front: benches and birches.
            for k in range(3):
                bx, bz = x + rng.uniform(-25, 25), z - 15 - rng.uniform(0, 6)
                if clear(m, bx, bz, 3):
                    kids.append(place("WORLD_BENCH" if k == 0 else "WORLD_BIRCH", bx, m.ground_at(bx, bz), bz))
    return {"name": name, "children": kids}


def along(m, road_name, start, stop, step, offset):
    """Points beside a road (both sides) between two fractions of its length, facing it."""
    rd = m.road(road_name)
    t, right = wr.frames(rd["xz"], rd["closed"])
    n = len(rd["xz"])
    out = []
    for k in range(int(start * n), int(stop * n), step):
        for side in (-1, 1):
            x = rd["xz"][k][0] + right[k][0] * side * (rd["width"] / 2 + offset)
            z = rd["xz"][k][1] + right[k][1] * side * (rd["width"] / 2 + offset)
            out.append((x, z, yaw_of(-right[k][0] * side, -right[k][1] * side)))
    return out


def village(m, name, road, start, stop, rng, winter):
    kids = []
    prefab = "WORLD_WINTER_HOUSE" if winter else "WORLD_WOOD_HOUSE"
    for x, z, yaw in along(m, road, start, stop, 7, 11):
        if rng.random() < 0.2 or not clear(m, x, z, 6):
            continue
        kids.append(place(prefab, x, m.ground_at(x, z), z, yaw))
        fx, fz = x + math.sin(math.radians(yaw)) * -6, z + math.cos(math.radians(yaw)) * -6
        if clear(m, fx, fz, 2):
            kids.append(place("WORLD_FENCE", fx, m.ground_at(fx, fz), fz, yaw + 90))
    return {"name": name, "children": kids}


def forest(m, name, tree_prefab, box, count, rng):
    x0, z0, x1, z1 = box
    kids = []
    for _ in range(count * 2):
        if len(kids) >= count:
            break
        x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
        if clear(m, x, z, 5):
            kids.append(place(tree_prefab, x, m.ground_at(x, z) - 0.2, z, rng.uniform(0, 360)))
    return {"name": name, "children": kids}


def fields(m, name, box, rng):
    x0, z0, x1, z1 = box
    kids = []
    for x in np.arange(x0, x1, 4.2):
        for z in (z0, z1):
            if clear(m, x, z, 2):
                kids.append(place("WORLD_FENCE", x, m.ground_at(x, z), z, 0))
    for z in np.arange(z0, z1, 4.2):
        for x in (x0, x1):
            if clear(m, x, z, 2):
                kids.append(place("WORLD_FENCE", x, m.ground_at(x, z), z, 90))
    for _ in range(24):
        x, z = rng.uniform(x0 + 10, x1 - 10), rng.uniform(z0 + 10, z1 - 10)
        if clear(m, x, z, 4):
            kids.append(place("WORLD_HAYSTACK", x, m.ground_at(x, z), z))
    return {"name": name, "children": kids}


def industry(m, name, box, rng):
    x0, z0, x1, z1 = box
    kids = []
    for gx in np.arange(x0 + 30, x1 - 20, 70):
        for gz in np.arange(z0 + 25, z1 - 15, 55):
            x, z = gx + rng.uniform(-5, 5), gz + rng.uniform(-5, 5)
            prefab = rng.choice(("WORLD_FACTORY", "WORLD_WAREHOUSE", "WORLD_WAREHOUSE"))
            if clear(m, x, z, 26):
                kids.append(place(prefab, x, m.ground_at(x, z), z, rng.choice((0, 90))))
    for _ in range(3):
        x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
        if clear(m, x, z, 6):
            kids.append(place("WORLD_CHIMNEY", x, m.ground_at(x, z) - 1, z))
    return {"name": name, "children": kids}


def square(m, name, centre, size, rng):
    cx, cz = centre
    kids = [place("WORLD_KIOSK", cx + size / 2 - 4, m.ground_at(cx + size / 2 - 4, cz), cz, 270)]
    for k in range(8):
        a = k * math.pi / 4
        x, z = cx + math.cos(a) * size * 0.35, cz + math.sin(a) * size * 0.35
        if clear(m, x, z, 2):
            kids.append(place("WORLD_BENCH", x, m.ground_at(x, z), z, math.degrees(a)))
    return {"name": name, "children": kids}


def garages(m, name, start, stop, rows):
    kids = []
    for row in range(rows):
        z = start[1] + row * 14
        for x in np.arange(start[0], stop[0], 4):
            if clear(m, x, z, 4):
                kids.append(place("WORLD_GARAGE", x, m.ground_at(x, z), z, 180 * row))
    return {"name": name, "children": kids}


def street_lights(m, roads, every=12):
    kids = []
    for road in roads:
        rd = m.road(road)
        t, right = wr.frames(rd["xz"], rd["closed"])
        for k in range(every // 2, len(rd["xz"]), every):
            x = rd["xz"][k][0] + right[k][0] * (rd["width"] / 2 + STREET_LIGHT_KERB)
            z = rd["xz"][k][1] + right[k][1] * (rd["width"] / 2 + STREET_LIGHT_KERB)
            # Not on a bridge: there the ground under the post is the river's bed.
            if m.road_clearance(x, z) > STREET_LIGHT_KERB - 0.2 and abs(m.ground_at(x, z) - rd["y"][k]) < 1.5:
                kids.append(place("WORLD_STREET_LIGHT", x, m.ground_at(x, z), z, yaw_of(-right[k][0], -right[k][1])))
    return {"name": "STREET_LIGHTS", "children": kids}


def areas(m, rng):
    """The map's areas, each an object of placed copies (the caller compacts them)."""
    out = []
    winter = m.index == 2
    for name, a in m.layout.get("areas", {}).items():
        kind = a["kind"]
        if kind == "town":
            out.append(town(m, name, a["box"], rng))
        elif kind == "village":
            out.append(village(m, name, a["road"], a["from"], a["to"], rng, winter))
        elif kind == "forest":
            out.append(forest(m, name, a["tree"], a["box"], a["count"], rng))
        elif kind == "fields":
            out.append(fields(m, name, a["box"], rng))
        elif kind == "industry":
            out.append(industry(m, name, a["box"], rng))
        elif kind == "square":
            out.append(square(m, name, a["centre"], a["size"], rng))
        elif kind == "yard":
            out.append(yard(m, name, a["centre"], a["size"]))
        elif kind == "garages":
            out.append(garages(m, name, a["from"], a["to"], a["rows"]))
    lit = [rd["name"] for rd in m.roads if rd["name"] in ("TOWN", "TOWN_CROSS", "WORKS", "FACTORY", "VILLAGE_STREET")]
    if lit:
        out.append(street_lights(m, lit))
    return out


def site_props(m, named):
    """What stands at the map's own sites (repair zones, walls, mud) and an empty marker object at
    every named site, so scripts and tools can find a site by its name in the scene."""
    kids = []
    for name, s in named.items():
        x, y, z = s["position"]
        if s["kind"] == "repair":
            kids.append(repair_zone(name, vec(x, y + 2, z), (10, 4, 10)))
        elif s["kind"] == "wall":
            kids.append(static(name, (x, y + s["size"][1] / 2, z), s["size"], "WORLD_CONCRETE"))
    for k, mud in enumerate(m.layout.get("mud", [])):
        rd, i, yaw = m.point_on(mud["road"], mud["near"])
        x, z, y = rd["xz"][i][0], rd["xz"][i][1], rd["y"][i]
        size = vec(rd["width"] + 2, 3, mud["length"])
        kids.append({"name": "MUD_%d" % k, "position": vec(x, y + 1, z), "rotation": [0, r(yaw), 0],
                     "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "size": size}},
                                    {"type": "DIRT_ZONE"}, {"type": "LAYER_"}],
                     "children": [part("PATCH", (0, -0.985, 0), (rd["width"] - 0.5, 0.01, mud["length"]), "WORLD_MUD")]})
    marks = [{"name": name, "position": s["position"], "rotation": [0, s["yaw"], 0]} for name, s in named.items()]
    return [{"name": "SITES", "children": kids + [{"name": "MARKS", "children": marks}]}]


def yard(m, name, centre, size):
    """A concrete training ground: the ground is level there (a pin in the map)."""
    x, z = centre
    return {"name": name, "children": [part("PAD", (x, m.ground_at(x, z) + 0.02, z), (size, 1, size), "WORLD_CONCRETE", "plane")]}


# --------------------------------------------------------------------------------------------
# The scene's rig and the location manager


def water_fx(name, color):
    return {"name": name, "position": [0, 0.2, 0], "components": [{"type": "ParticleSystem", "fields": {
        "play_on_awake": False, "emission_rate": 60, "start_speed": 3, "start_size": 0.6, "start_lifetime": 0.8,
        "start_color": color, "gravity": 1, "material": "CAR_SMOKE"}}]}


def car_effects():
    """Water splash and mud spray on the player car and their sounds, for the water controller."""
    kids = []
    for kind, color, clip in (("WATER", "#a0c8ffc0", "WATER_SPLASH"), ("DIRT", "#5a4028c0", "MUD_SPLASH")):
        for k, (x, z) in enumerate(((-0.72, 1.25), (0.72, 1.25), (-0.72, -1.25), (0.72, -1.25))):
            fx = water_fx("%s_FX%d" % (kind, k + 1), color)
            fx["position"] = [x, 0.2, z]
            if k == 0:
                fx["components"].append({"type": "AudioSource", "enabled": False, "fields": {
                    "clip": clip, "loop": True, "volume": 0.6, "spatial_blend": 1}})
            kids.append(fx)
    return {"name": "WATER_FX", "children": kids}


def water_control():
    """The water controller for a scene's player car: its component, the car's splash and spray
    effects (a child of the car) and the warning it shows (a root object of the scene)."""
    fields = {"WATER_LEVEL": "/WATER_WARNING"}
    for kind in ("WATER", "DIRT"):
        for k in range(1, 5):
            fields["%s_FX%d" % (kind, k)] = "./WATER_FX/%s_FX%d" % (kind, k)
    return {"type": "WATER_CONTROL", "fields": fields}, car_effects(), water_warning()


def world_rig(spawns):
    """The driving rig with the spawn component and the water controller on the player car."""
    tables = {"MAP%s" % m: [{"position": vec(x, y, z), "yaw": yaw} for x, y, z, yaw in spawns[m]] for m in "012"}
    water, effects, warning = water_control()
    car = {"components": [{"type": "FREEMODE_CAR_POS", "fields": tables}, water], "children": [effects]}
    # Where the car stands in the file; the spawn component moves it before the first frame.
    x, y, z, yaw = spawns["0"][0]
    rig = driving_rig((x, y, z, yaw), car, {"road": "/ROADS", "ground": "WORLD_GRASS"})
    # The world's own road and ground looks for each detail setting and weather.
    weather = next(o for o in rig if o.get("name") == "WEATHER_RIG")
    weather["override"]["WEATHER"]["components"]["WEATHER_CONTROL"].update({
        "LOW_ROAD": "WORLD_ASPHALT_LOW", "HIGH_ROAD": "WORLD_ASPHALT", "RAIN_ROAD": "WORLD_ASPHALT_WET",
        "SNOW_ROAD": "WORLD_SNOW_ROAD", "NORMAL_GRAZZ": "WORLD_GRASS_TEX", "SNOW_GRAZZ": "WORLD_SNOW_TEX"})
    return rig + [warning]


def water_warning():
    return {"name": "WATER_WARNING", "active": False, "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": 5}}],
        "children": [{"name": "PANEL", "components": [
            {"type": "RectTransform", "fields": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                                                 "anchored_position": [0, -170], "size_delta": [420, 56]}},
            {"type": "Image", "fields": {"color": "#1060c0c0"}}],
            "children": [{"name": "TEXT", "components": [
                {"type": "RectTransform", "fields": {"anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5],
                                                     "anchored_position": [0, 0], "size_delta": [420, 56]}},
                {"type": "Text", "fields": {"text": "Deep water! Turn back", "font_size": 26, "alignment": 4,
                                            "raycast_target": False}}]}]}]}


def screen_effects():
    """Effects of every map: rain streaks in front of the camera, the turning cloud layer and the
    mission progress bar (hidden until a mission shows it)."""
    streak = lambda name, comp, mat, z: {"name": name, "position": [0, 0, z], "scale": [1.6, 1, 0.9],
                                          "rotation": [-90, 0, 0], "components": [
        renderer("plane", mat, False), {"type": comp, "fields": {"RAIN": mat}}]}
    bar = {"name": "MISSION_BAR", "active": False, "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "sort_order": 4}}],
        "children": [{"name": "BAR", "components": [
            {"type": "RectTransform", "fields": {"anchor_min": [0.5, 1], "anchor_max": [0.5, 1],
                                                 "anchored_position": [0, -110], "size_delta": [300, 18]}},
            {"type": "Image", "fields": {"color": "#f0c020e0", "fill_method": 1, "fill_amount": 0}},
            {"type": "BILLLBOARDS"}]}]}
    return [
        {"name": "RAIN_STREAKS", "children": [streak("KAPLI", "kapli", "WORLD_RAIN_STREAKS", 0.6),
                                              streak("KAPLI1", "kapli1", "WORLD_RAIN_STREAKS2", 0.62)]},
        {"name": "CLOUDS", "position": [1900, 420, 2000], "scale": [5000, 1, 5000],
         "components": [renderer("plane", "WORLD_CLOUDS", False), {"type": "cloud_control"}]},
        bar,
    ]


def lake_haze(m):
    """Morning haze over map 0's lake that clears when the car is fast (it draws over the road)."""
    out = []
    for lake in m.layout.get("lakes", []):
        if "ice" in lake:
            continue
        cx, cz = lake["centre"]
        out.append({"name": "HAZE", "components": [{"type": "HAZE_CONTROL", "fields": {"HAZE": "./MIST"}}],
                    "children": [part("MIST", (cx, lake["water"] + 1.5, cz), (2.4 * lake["radius"], 3, 2.4 * lake["radius"]),
                                      "WORLD_HAZE", "cylinder")]})
    return out


def windmill(m, x, z):
    y = m.ground_at(x, z)
    return {"name": "WINDMILL", "position": vec(x, y, z), "components": [solid((4, 12, 4), (0, 6, 0))], "children": [
        part("TOWER", (0, 6, 0), (4, 12, 4), "WORLD_WOOD"),
        {"name": "SAILS", "position": [0, 10, 2.3], "components": [{"type": "rotate", "fields": {"rotation_z": 25}}],
         "children": [part("SAIL_A", (0, 0, 0), (0.6, 14, 0.1), "WORLD_SAIL"),
                      part("SAIL_B", (0, 0, 0), (14, 0.6, 0.1), "WORLD_SAIL")]}]}


def belt(m, x, z):
    """A conveyor by the works, its belt running (the texture scrolls)."""
    y = m.ground_at(x, z)
    return {"name": "CONVEYOR", "position": vec(x, y, z), "components": [solid((20, 3, 2), (0, 1.5, 0))], "children": [
        part("FRAME", (0, 1.2, 0), (20, 2.4, 1.6), "WORLD_METAL"),
        {"name": "BELT", "position": [0, 2.45, 0], "scale": [20, 0.1, 1.4],
         "components": [renderer("box", "WORLD_BELT"), {"type": "line"}]}]}


def yard_sign(m, x, z):
    """The training ground's sign, held in place however hard it is hit."""
    y = m.ground_at(x, z)
    return {"name": "YARD_SIGN", "position": vec(x, y + 1.5, z), "components": [{"type": "LOCK_POS"}],
            "children": [part("BOARD", (0, 0.8, 0), (3, 1.4, 0.1), "WORLD_RED"),
                         part("POST", (0, -0.4, 0), (0.15, 2.2, 0.15), "WORLD_METAL")]}


def windsock(m, x, z):
    """The training ground's windsock: it flutters at the pace of the player's car (UPD_ANIM)."""
    keys = [{"time": t, "rotation": rot} for t, rot in ((0, [12, -22, 0]), (0.5, [4, 22, 0]), (1, [12, -22, 0]))]
    flutter = {"name": "FLUTTER", "length": 1, "loop": True, "tracks": [{"node": "SOCK", "keys": keys}]}
    return {"name": "WINDSOCK", "position": vec(x, m.ground_at(x, z), z), "components": [
        solid((0.2, 6, 0.2), (0, 3, 0)),
        {"type": "Animation", "fields": {"clips": [flutter], "clip": "FLUTTER"}},
        {"type": "UPD_ANIM", "fields": {"ANIM": "."}}], "children": [
        part("POLE", (0, 3, 0), (0.08, 3, 0.08), "WORLD_METAL", "cylinder"),
        {"name": "SOCK", "position": [0, 5.8, 0], "children": [
            part("CLOTH", (0, 0, 0.9), (0.45, 0.45, 1.6), "WORLD_RED")]}]}


def location_manager():
    refs = {"POSITION_SCRIPT": "/PLAYER_CAR", "CAR": "/PLAYER_CAR", "OLD_MAP": "/OLD_MAP", "OLD_MAP2": "/OLD_MAP2",
            "NEW_MAP": "NEW_MAP", "NEW_MAP2": "NEW_MAP2", "SUMMER_ROAD": "/ROADS/SUMMER_ROAD", "SNOW_ROAD": "/ROADS/SNOW_ROAD",
            "WAYPOINT_SUMMER": "/WAYPOINT_SUMMER", "WAYPOINT_SNOW": "/WAYPOINT_SNOW", "WAYPOINT_SNOW2": "/WAYPOINT_SNOW2"}
    for s in ("", "2", "3", "4", "5", "6"):
        refs["MISSION_NMANAGER" + s] = "/MISSION_NMANAGER" + s
    return {"name": "LOCATION", "components": [{"type": "LOCATION_MANAGER", "fields": refs}]}
