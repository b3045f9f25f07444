"""What stands along the world's roads outside towns and villages: power lines on wooden poles with
their wires, bus stops at the villages and the town, and trees along the loops and tracks.
"""
import math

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
    stop = {"name": "WORLD_BUS_STOP", "components": [solid((3.8, 2.5, 1.8), (0, 1.25, 0))], "children": [
        part("BACK", (0, 1.2, -0.8), (3.6, 2.2, 0.08), "WORLD_PANEL"),
        part("SIDE_L", (-1.8, 1.2, 0), (0.08, 2.2, 1.6), "WORLD_PANEL"),
        part("SIDE_R", (1.8, 1.2, 0), (0.08, 2.2, 1.6), "WORLD_PANEL"),
        part("ROOF", (0, 2.4, 0), (3.9, 0.12, 1.9), "WORLD_PANEL_ROOF"),
        part("SEAT", (0, 0.45, -0.5), (3.0, 0.08, 0.4), "WORLD_WOOD"),
        part("SIGN_POST", (2.4, 1.3, 0.7), (0.08, 2.6, 0.08), "WORLD_METAL"),
        part("SIGN", (2.4, 2.5, 0.7), (0.5, 0.5, 0.04), "WORLD_BUS_SIGN")]}
    return {p["name"]: p for p in (pole, stop)}


MATERIALS = {
    "WORLD_POLE_WOOD": {"color": "#5b4a3a"},
    "WORLD_PORCELAIN": {"color": "#dcdcd4"},
    "WORLD_WIRE": {"color": "#1c1c1c"},
    "WORLD_BUS_SIGN": {"color": "#e0c020"},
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


def bus_stops(m):
    kids = []
    for a in m.layout.get("areas", {}).values():
        if a["kind"] != "village":
            continue
        rd = m.road(a["road"])
        n = len(rd["xz"])
        for frac, side in ((a["from"], 1), ((a["from"] + a["to"]) / 2, -1)):
            for k in range(int(frac * n), min(int(frac * n) + 20, n)):
                x, z, yaw = beside(rd, k, side, 2.2)
                if clear(m, x, z, 1.5):
                    kids.append(place("WORLD_BUS_STOP", x, m.ground_at(x, z), z, yaw))
                    break
    return {"name": "BUS_STOPS", "children": kids}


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
    return homes + [power_line(m, boxes, mesh_name, write_mesh), bus_stops(m), roadside_trees(m, boxes, rng)]
