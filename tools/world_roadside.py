"""What stands along the world's roads: power lines on wooden poles with their wires, bus stops in
the villages and towns, road signs at junctions and town entries, billboards along the main roads,
trees along the loops and tracks, and bushes by the forests and yards.
"""
import math
import random

import world_numpy  # noqa: F401
import numpy as np

import world_props as props
import world_roads as wr
from world_props import DRAW_DISTANCE, clear, part, place, solid, wall_strip, yaw_of

POLE_EVERY = 10  # road samples between power poles (40 m)
POLE_OFFSET = 6.0  # metres beyond the road's edge
WIRE_Y = 8.8
WIRES_PER_MESH = 40  # spans in one wire mesh, so far ones are culled


def prefabs():
    pole = {"name": "WORLD_POWER_POLE", "components": [solid((0.35, 9.2, 0.35), (0, 4.6, 0))], "children": [
        part("POLE", (0, 4.6, 0), (0.26, 4.6, 0.26), "WORLD_POLE_WOOD", "cylinder"),
        part("ARM", (0, 8.6, 0), (0.12, 0.12, 2.3), "WORLD_POLE_WOOD"),
        *[part("INSULATOR_%d" % k, (0, 8.72, z), (0.09, 0.22, 0.09), "WORLD_PORCELAIN") for k, z in enumerate((-1, 0, 1))]]}
    return {p["name"]: p for p in (pole,)}


MATERIALS = {
    "WORLD_POLE_WOOD": {"color": "#5b4a3a"},
    "WORLD_PORCELAIN": {"color": "#dcdcd4"},
    "WORLD_WIRE": {"color": "#1c1c1c"},
}


def busy(m):
    """Boxes (x0, z0, x1, z1) around the map's built-up areas: roadside things keep out of them."""
    boxes = []
    for a in m.layout.get("areas", {}).values():
        kind = a["kind"]
        if kind in ("town", "fields", "industry"):
            boxes.append(tuple(a["box"]))
        elif kind in ("square", "yard"):
            (cx, cz), h = a["centre"], a["size"] / 2 + 10
            boxes.append((cx - h, cz - h, cx + h, cz + h))
        elif kind == "garages":
            boxes.append((a["from"][0] - 10, a["from"][1] - 10, a["to"][0] + 10, a["from"][1] + 14 * a["rows"] + 10))
        elif kind == "village":
            rd = m.road(a["road"])
            n = len(rd["xz"])
            pts = rd["xz"][int(a["from"] * n):max(int(a["to"] * n), int(a["from"] * n) + 1)]
            for k in range(0, len(pts), 8):
                chunk = pts[k:k + 9]
                lo, hi = chunk.min(axis=0) - 30, chunk.max(axis=0) + 30
                boxes.append((lo[0], lo[1], hi[0], hi[1]))
    return boxes


def free(m, boxes, x, z, room):
    inside = any(x0 <= x <= x1 and z0 <= z <= z1 for x0, z0, x1, z1 in boxes)
    return not inside and clear(m, x, z, room)


def beside(rd, k, side, offset):
    _, right = wr.frames(rd["xz"], rd["closed"])
    x = rd["xz"][k][0] + right[k][0] * side * (rd["width"] / 2 + offset)
    z = rd["xz"][k][1] + right[k][1] * side * (rd["width"] / 2 + offset)
    return x, z, yaw_of(-right[k][0] * side, -right[k][1] * side)


def attach_points(x, y, z, yaw):
    """World positions of a pole's three wire ends (along its arm, across the line)."""
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return [(x + s * dz, y + WIRE_Y + (0.1 if dz == 0 else 0), z + c * dz) for dz in (-1.0, 0.0, 1.0)]


def sagging(a, b, sag=0.7, steps=4):
    t = np.linspace(0, 1, steps + 1)
    xz = np.stack([a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t], axis=1)
    y = a[1] + (b[1] - a[1]) * t - sag * 4 * t * (1 - t)
    return xz, y


def wire_meshes(m, spans, mesh_name, write_mesh):
    """Thin vertical ribbons hanging between the poles, a few dozen spans per mesh."""
    import gen_world  # the mesh helpers
    out = []
    for n, first in enumerate(range(0, len(spans), WIRES_PER_MESH)):
        parts = []
        for a, b in spans[first:first + WIRES_PER_MESH]:
            for pa, pb in zip(a, b):
                xz, y = sagging(pa, pb)
                parts.append(wall_strip(xz, y, np.zeros_like(xz), 0.0, -0.02, 0.02))
        name = mesh_name(m, "WIRES_%d" % n)
        write_mesh(name, gen_world.merge(parts))
        out.append({"name": name, "components": [{"type": "MeshRenderer", "fields": {
            "mesh": name, "material": "WORLD_WIRE", "cast_shadows": False, "max_draw_distance": DRAW_DISTANCE}}]})
    return out


def power_line(m, boxes, mesh_name, write_mesh):
    rd = next(r for r in m.roads if r["loop"])
    poles, spans, last = [], [], None
    for k in range(0, len(rd["xz"]), POLE_EVERY):
        x, z, yaw = beside(rd, k, 1, POLE_OFFSET)
        if not free(m, boxes, x, z, 4):
            last = None
            continue
        y = m.ground_at(x, z)
        poles.append(place("WORLD_POWER_POLE", x, y, z, yaw))
        ends = attach_points(x, y, z, yaw)
        if last and math.dist(last[0], ends[0]) < 60:
            spans.append((last, ends))
        last = ends
    return {"name": "POWER_LINE", "children": poles + wire_meshes(m, spans, mesh_name, write_mesh)}


LIT_EVERY, LIT_FROM = 12, 6  # street lights stand every 12th sample from the 6th (props.street_lights)


def off_the_lights(k):
    """The nearest sample to k at least 12 m from a street light."""
    phase = (k - LIT_FROM) % LIT_EVERY
    return k + (3 - phase if phase < 3 else 0) + (9 - phase if phase > 9 else 0)


def stop_on(m, rd, k, side, tries=20):
    """A bus stop beside the road near sample k, its open side to the road."""
    for j in range(k, min(k + tries, len(rd["xz"]))):
        j = off_the_lights(j)
        if j >= len(rd["xz"]):
            break
        x, z, yaw = beside(rd, j, side, 2.2)
        if clear(m, x, z, 1.5):
            return place("WORLD_BUS_STOP", x, m.ground_at(x, z), z, yaw + 180)  # the kit's open side is -z
    return None


def in_box(box, x, z):
    x0, z0, x1, z1 = box
    return x0 <= x <= x1 and z0 <= z <= z1


def built_up(m):
    """Boxes of the towns and industrial areas (where buses stop and entry signs stand)."""
    return [a["box"] for a in m.layout.get("areas", {}).values() if a["kind"] in ("town", "industry")]


def bus_stops(m):
    """Two stops per village (at its start, then across the road halfway) and, in towns and works,
    a pair on every road through them, a third and two thirds of the way."""
    kids = []
    for a in m.layout.get("areas", {}).values():
        if a["kind"] != "village":
            continue
        rd = m.road(a["road"])
        n = len(rd["xz"])
        for frac, side in ((a["from"], 1), ((a["from"] + a["to"]) / 2, -1)):
            kids.append(stop_on(m, rd, int(frac * n), side))
    for box in built_up(m):
        for rd in m.roads:
            inside = [k for k, (x, z) in enumerate(rd["xz"]) if in_box(box, x, z)]
            if len(inside) < 20:
                continue
            for frac, side in ((1 / 3, 1), (2 / 3, -1)):
                kids.append(stop_on(m, rd, inside[int(frac * len(inside))], side))
    return {"name": "BUS_STOPS", "children": [o for o in kids if o]}


def sign_at(m, rd, k, travel):
    """A road sign on the right of a driver going along the road (travel +1 with its samples, -1
    against), its face (the kit's -z) towards them; None where it would stand on another road or
    in water."""
    k = min(max(off_the_lights(k) if travel > 0 else k, 0), len(rd["xz"]) - 1)
    t, right = wr.frames(rd["xz"], rd["closed"])
    off = rd["width"] / 2 + 1.2
    x, z = rd["xz"][k][0] + right[k][0] * travel * off, rd["xz"][k][1] + right[k][1] * travel * off
    if not clear(m, x, z, 0.8):
        return None
    return place("WORLD_ROAD_SIGN", x, m.ground_at(x, z), z, yaw_of(t[k][0] * travel, t[k][1] * travel))


def joined(m, rd, end):
    """Whether a road's end (0 or -1) lies on another road: a junction."""
    x, z = rd["xz"][end]
    return any(o is not rd and wr.nearest_on(o["xz"], (x, z))[1] < o["width"] / 2 for o in m.roads)


def road_signs(m):
    """A sign before every junction on the road that ends there, and at each way into a town,
    works or village, for the driver coming in."""
    kids = []
    for rd in m.roads:
        n = len(rd["xz"])
        if rd["closed"] or n < 12:
            continue
        if joined(m, rd, 0):
            kids.append(sign_at(m, rd, 3, -1))
        if joined(m, rd, -1):
            kids.append(sign_at(m, rd, n - 4, 1))
    for box in built_up(m):
        for rd in m.roads:
            inside = [in_box(box, x, z) for x, z in rd["xz"]]
            for k in range(2, len(inside) - 2):
                if inside[k] and not inside[k - 1]:
                    kids.append(sign_at(m, rd, k - 2, 1))
                elif inside[k - 1] and not inside[k]:
                    kids.append(sign_at(m, rd, k + 1, -1))
    for a in m.layout.get("areas", {}).values():
        if a["kind"] == "village":
            rd = m.road(a["road"])
            n = len(rd["xz"])
            kids.append(sign_at(m, rd, max(int(a["from"] * n) - 2, 0), 1))
            kids.append(sign_at(m, rd, min(int(a["to"] * n) + 2, n - 1), -1))
    return {"name": "ROAD_SIGNS", "children": [o for o in kids if o]}


BILLBOARD_EVERY = 150  # loop samples between billboards (600 m)


def billboards(m, boxes):
    """Billboards along the main loop, sides taking turns, set back and facing the road."""
    rd = next(r for r in m.roads if r["loop"])
    kids = []
    for n, k in enumerate(range(BILLBOARD_EVERY // 2, len(rd["xz"]), BILLBOARD_EVERY)):
        for j in range(k, min(k + 12, len(rd["xz"]))):
            x, z, yaw = beside(rd, j, 1 if n % 2 else -1, 9)
            if free(m, boxes, x, z, 7):
                kids.append(place("WORLD_BILLBOARD", x, m.ground_at(x, z), z, yaw + 180))  # board on its -z side
                break
    return {"name": "BILLBOARDS", "children": kids}


# Bushes round a house or block of flats, in its own frame (x along it, z towards the road).
BUSH_SPOTS = {"WORLD_WOOD_HOUSE": ((-5.5, 1), (5.5, -1), (3, -5)), "WORLD_PANEL_BLOCK": ((-22, 9), (-8, 9), (14, 9), (26, 8)),
              "WORLD_TOWER_BLOCK": ((-14, 2), (14, -3))}


def yard_bushes(m, homes, rng):
    """Bushes about the houses and blocks already placed (copies of BUSH_SPOTS' prefabs)."""
    kids = []
    for o in homes:
        spots = BUSH_SPOTS.get(o.get("prefab"))
        if not spots:
            continue
        x, _, z = o["position"]
        a = math.radians(o["rotation"][1])
        for dx, dz in spots:
            if rng.random() < 0.3:
                continue
            bx, bz = x + dx * math.cos(a) + dz * math.sin(a), z - dx * math.sin(a) + dz * math.cos(a)
            if clear(m, bx, bz, 2):
                kids.append(place("WORLD_BUSH", bx, m.ground_at(bx, bz), bz, rng.uniform(0, 360)))
    return kids


def forest_bushes(m, rng, per_forest=30):
    """Undergrowth along each forest's edge."""
    kids = []
    for a in m.layout.get("areas", {}).values():
        if a["kind"] != "forest":
            continue
        x0, z0, x1, z1 = a["box"]
        for _ in range(per_forest):
            side, f, inward = rng.randrange(4), rng.random(), rng.uniform(-4, 12)
            x = (x0 + f * (x1 - x0), x1 - inward, x0 + f * (x1 - x0), x0 + inward)[side]
            z = (z0 + inward, z0 + f * (z1 - z0), z1 - inward, z0 + f * (z1 - z0))[side]
            if clear(m, x, z, 3):
                kids.append(place("WORLD_BUSH", x, m.ground_at(x, z), z, rng.uniform(0, 360)))
    return kids


def bushes(m, homes):
    """Bushes by the forests and the yards of the map's houses (none in the winter: the kit's
    bush is in leaf)."""
    if m.index == 2:
        return []
    rng = random.Random(40 + m.index)  # its own stream: the rest of the layout stays as it was
    return yard_bushes(m, homes, rng) + forest_bushes(m, rng)


TREES = {0: (("WORLD_BIRCH", 0.7), ("WORLD_PINE", 0.3)), 1: (("WORLD_PINE", 0.55), ("WORLD_BIRCH", 0.45)),
         2: (("WORLD_SNOW_PINE", 1.0),)}


def roadside_trees(m, boxes, rng):
    kids = []
    species = TREES[m.index]
    for rd in m.roads:
        if not (rd["loop"] or rd["surface"] == "dirt"):
            continue
        for k in range(3, len(rd["xz"]), 6):
            for side in (-1, 1):
                if rng.random() > 0.4:
                    continue
                x, z, _ = beside(rd, k, side, rng.uniform(8, 18))
                if free(m, boxes, x, z, 6):
                    pick, acc, roll = species[-1][0], 0.0, rng.random()
                    for name, share in species:
                        acc += share
                        if roll < acc:
                            pick = name
                            break
                    kids.append(place(pick, x, m.ground_at(x, z) - 0.2, z, rng.uniform(0, 360)))
    return {"name": "ROADSIDE_TREES", "children": kids}


NO_HAMLET = ("RALLY", "ICE", "TUNNEL", "YARD", "TOWN", "WORKS", "FACTORY")


def hamlets(m, boxes, rng):
    """A few houses with fences halfway along each longer side road that has no village, so the
    country between the villages is lived in too."""
    out = []
    villages = {a["road"] for a in m.layout.get("areas", {}).values() if a["kind"] == "village"}
    for rd in m.roads:
        if rd["loop"] or rd["name"] in villages or rd["name"].startswith(NO_HAMLET) or rd["s"][-1] < 500:
            continue
        k = len(rd["xz"]) // 2
        x, z = rd["xz"][k]
        forests = [a["box"] for a in m.layout.get("areas", {}).values() if a["kind"] == "forest"]
        if any(x0 - 40 <= x <= x1 + 40 and z0 - 40 <= z <= z1 + 40 for x0, z0, x1, z1 in boxes + forests):
            continue  # the forests' trees stand wherever the ground is free of roads
        out.append(props.village(m, "HAMLET_" + rd["name"], rd["name"], 0.44, 0.56, rng, m.index == 2))
        lo, hi = rd["xz"][int(0.42 * len(rd["xz"])):int(0.58 * len(rd["xz"]))].min(axis=0) - 30, \
            rd["xz"][int(0.42 * len(rd["xz"])):int(0.58 * len(rd["xz"]))].max(axis=0) + 30
        boxes.append((lo[0], lo[1], hi[0], hi[1]))
    return out


def roadside(m, rng, mesh_name, write_mesh):
    """The map's roadside objects (copies of one prefab are made one Scatter by the caller)."""
    boxes = busy(m)
    homes = hamlets(m, boxes, rng)
    return homes + [power_line(m, boxes, mesh_name, write_mesh), bus_stops(m), roadside_trees(m, boxes, rng),
                    road_signs(m), billboards(m, boxes)]
