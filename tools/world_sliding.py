"""Sliding traffic: what carries each map's MOVE_TRAFFIC objects, in the map's SLIDING_TRAFFIC
layer (shown only with traffic on). A ferry crosses map 0's lake, a barge plies the straightest
reach of map 1's river that no road crosses, and a goods train runs on an embankment across open
country on map 2. Each mover turns about at the end of its stretch (SlideShuttle), so it stays on
what carries it.

Named in gen_world.py's EXTENSIONS: extend(world) fills the layers once the maps are laid out.
"""
import math

import world_numpy  # noqa: F401
import numpy as np

from scenejson import r, vec

SAMPLE = 4.0          # metres between the checks along a stretch
DRAFT = 0.8           # water a hull needs under it
WATER_CLEAR = 10.0    # a hull keeps this far from any road (bridges, fords, shore roads)
RAIL_CLEAR = 35.0     # the embankment keeps this far from any road's edge (and the houses by it)
RAIL_LENGTH = 520.0   # the railway line
EMBANKMENT_MAX = 3.5  # highest the rails may stand above the ground
RAIL_TOP = 0.9        # rail head above the embankment's crown
SEGMENT = 26.0        # metres of embankment per piece


def part(name, pos, size, material, rot=None):
    o = {"name": name, "position": vec(*pos), "scale": vec(*size), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "box", "material": material}}]}
    if rot:
        o["rotation"] = [r(a) for a in rot]
    return o


def mover(name, at, yaw, length, parts):
    """A sliding object at the start of its stretch, heading yaw, that turns about after length."""
    return {"name": name, "position": vec(*at), "rotation": [0, r(yaw), 0], "components": [
        {"type": "MOVE_TRAFFIC"}, {"type": "SlideShuttle", "fields": {"length": r(length)}}], "children": parts}


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def samples(a, b):
    n = max(int(math.dist(a, b) / SAMPLE), 1)
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n + 1)]


def afloat(m, a, b, water):
    return all(m.ground_at(x, z) < water - DRAFT and m.road_clearance(x, z) > WATER_CLEAR for x, z in samples(a, b))


# --------------------------------------------------------------------------------------------
# Boats


def ferry_parts():
    """A small river ferry, 12 m long, nose to +z, waterline at the origin."""
    return [part("HULL", (0, 0.2, 0), (3.6, 1.2, 12), "SLIDE_HULL"),
            part("DECK", (0, 0.84, 0), (3.4, 0.08, 11.6), "WORLD_WOOD"),
            part("CABIN", (0, 1.9, -1.5), (2.6, 2.0, 4.5), "SLIDE_CABIN"),
            part("WINDOWS", (0, 2.3, -1.5), (2.64, 0.6, 4.0), "WORLD_WINDOWS"),
            part("FUNNEL", (0, 3.4, -3.0), (0.5, 1.2, 0.5), "WORLD_RED")]


def barge_parts():
    """A river barge, 24 m long, with its wheelhouse aft."""
    return [part("HULL", (0, 0.3, 0), (5.0, 1.4, 24), "WORLD_DARK"),
            part("HOLD", (0, 1.2, 2.0), (4.4, 0.6, 17), "SLIDE_CARGO"),
            part("HOUSE", (0, 2.1, -9.5), (3.0, 2.2, 3.0), "SLIDE_CABIN"),
            part("WINDOWS", (0, 2.6, -9.5), (3.04, 0.6, 2.6), "WORLD_WINDOWS")]


def lake_ferry(m, lake):
    """Across the lake along its longest clear chord through the middle."""
    cx, cz = lake["centre"]
    best = None
    for deg in range(0, 180, 10):
        dx, dz = math.sin(math.radians(deg)), math.cos(math.radians(deg))
        for reach in (0.8, 0.7, 0.6, 0.5):
            half = lake["radius"] * reach
            a, b = (cx - dx * half, cz - dz * half), (cx + dx * half, cz + dz * half)
            if afloat(m, a, b, lake["water"]):
                if not best or half > best[0]:
                    best = (half, a, b)
                break
    if not best:
        raise SystemExit("world_sliding: no clear crossing on map %d's %s" % (m.index, lake["name"]))
    _, a, b = best
    return boat("FERRY", a, b, lake["water"], 12, ferry_parts())


def river_barge(m, river):
    """Along the longest reach between two bends of the river that stays afloat and clear of roads."""
    pts = river["points"]
    best = None
    for p, q in zip(pts, pts[1:]):
        d = math.dist(p, q)
        ux, uz = (q[0] - p[0]) / d, (q[1] - p[1]) / d
        inset = 20.0  # off the bends, where the bank cuts the corner
        a, b = (p[0] + ux * inset, p[1] + uz * inset), (q[0] - ux * inset, q[1] - uz * inset)
        if d > 2 * inset + 60 and afloat(m, a, b, river["water"]) and (not best or d > best[0]):
            best = (d, a, b)
    if not best:
        raise SystemExit("world_sliding: no clear reach on map %d's %s" % (m.index, river["name"]))
    _, a, b = best
    return boat("BARGE", a, b, river["water"], 24, barge_parts())


def boat(name, a, b, water, length, parts):
    """Starts with its stern at a, turns about when its bow reaches b."""
    yaw = heading(a, b)
    ux, uz = (b[0] - a[0]) / math.dist(a, b), (b[1] - a[1]) / math.dist(a, b)
    start = (a[0] + ux * length / 2, water, a[1] + uz * length / 2)
    return mover(name, start, yaw, math.dist(a, b) - length, parts)


# --------------------------------------------------------------------------------------------
# The railway


def rail_line(m, a, b):
    """The rail head's height at a and b for a straight, even line over the ground between them
    (the ends on the ground where it can), and the highest embankment it needs, or None."""
    pts = samples(a, b)
    ground = [m.ground_at(x, z) for x, z in pts]
    ya, yb = ground[0], ground[-1]
    n = len(pts) - 1
    lift = max(g - (ya + (yb - ya) * k / n) for k, g in enumerate(ground)) + 0.4
    ya, yb = ya + lift + RAIL_TOP, yb + lift + RAIL_TOP
    tallest = max(ya + (yb - ya) * k / n - g for k, g in enumerate(ground))
    return ya, yb, tallest


GRID = 8.0  # cells of the map in which the railway may not run


def blocked_cells(m):
    """Cells of GRID metres near a road (RAIL_CLEAR from its edge), on water, in a wood, town or
    works, or near the map's edge: where the railway may not run."""
    x0, z0, x1, z1 = m.layout["area"]
    nx, nz = int((x1 - x0) / GRID) + 1, int((z1 - z0) / GRID) + 1
    gx = x0 + np.arange(nx) * GRID
    gz = z0 + np.arange(nz) * GRID
    X, Z = np.meshgrid(gx, gz)
    near = np.zeros(X.shape, dtype=bool)
    for road in m.roads:
        reach = road["width"] / 2 + RAIL_CLEAR
        for sx, sz in road["xz"][::2]:
            i0, i1 = max(int((sx - reach - x0) / GRID), 0), min(int((sx + reach - x0) / GRID) + 2, nx)
            j0, j1 = max(int((sz - reach - z0) / GRID), 0), min(int((sz + reach - z0) / GRID) + 2, nz)
            if i0 < i1 and j0 < j1:
                box = (slice(j0, j1), slice(i0, i1))
                near[box] |= np.hypot(X[box] - sx, Z[box] - sz) < reach + GRID
    for lake in m.layout.get("lakes", []):
        near |= np.hypot(X - lake["centre"][0], Z - lake["centre"][1]) < lake["radius"] + 30
    for ar in m.layout.get("areas", {}).values():
        if "box" in ar:
            bx0, bz0, bx1, bz1 = ar["box"]
            near |= (X > bx0 - 20) & (X < bx1 + 20) & (Z > bz0 - 20) & (Z < bz1 + 20)
    near |= (X < x0 + 60) | (X > x1 - 60) | (Z < z0 + 60) | (Z > z1 - 60)
    return near


def clear_for_rails(m, blocked, a, b):
    x0, z0 = m.layout["area"][:2]
    nz, nx = blocked.shape
    for x, z in samples(a, b):
        i, j = int(round((x - x0) / GRID)), int(round((z - z0) / GRID))
        if not (0 <= i < nx and 0 <= j < nz) or blocked[j, i]:
            return False
    return True


def railway_route(m):
    """The straight line of RAIL_LENGTH clear of roads, water, woods and houses that needs the
    lowest embankment, searched over the map on a 40 m grid and every 15 degrees."""
    x0, z0, x1, z1 = m.layout["area"]
    blocked = blocked_cells(m)
    best = None
    for deg in range(0, 180, 15):
        dx, dz = math.sin(math.radians(deg)) * RAIL_LENGTH / 2, math.cos(math.radians(deg)) * RAIL_LENGTH / 2
        for cx in range(int(x0), int(x1), 40):
            for cz in range(int(z0), int(z1), 40):
                a, b = (cx - dx, cz - dz), (cx + dx, cz + dz)
                if not clear_for_rails(m, blocked, a, b):
                    continue
                ya, yb, tallest = rail_line(m, a, b)
                if tallest <= EMBANKMENT_MAX and (not best or tallest < best[0]):
                    best = (tallest, a, b, ya, yb)
    if not best:
        raise SystemExit("world_sliding: no open ground for a railway on map %d" % m.index)
    return best[1:]


def embankment(m, a, b, ya, yb):
    """Ballast pieces from the ground up to the rails' foot, with the two rails along the crown;
    solid, so a car meets a bank rather than driving under the train."""
    length = math.dist(a, b)
    yaw = heading(a, b)
    pitch = -math.degrees(math.atan2(yb - ya, length))
    n = max(int(round(length / SEGMENT)), 1)
    step = length / n
    out = []
    for k in range(n):
        t0, t1 = k / n, (k + 1) / n
        mid = (a[0] + (b[0] - a[0]) * (t0 + t1) / 2, a[1] + (b[1] - a[1]) * (t0 + t1) / 2)
        crown = ya + (yb - ya) * (t0 + t1) / 2 - RAIL_TOP
        low = min(m.ground_at(x, z) for x, z in samples(
            (a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0), (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1)))
        depth = crown - low + 1.0
        out.append({"name": "BANK_%d" % k, "position": vec(mid[0], crown, mid[1]), "rotation": [r(pitch), r(yaw), 0],
                    "children": [
                        {"name": "BALLAST", "position": vec(0, -depth / 2, 0), "scale": vec(5.0, depth, step + 0.05),
                         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": "SLIDE_BALLAST"}},
                                        {"type": "BoxCollider"}]},
                        part("SLEEPERS", (0, 0.1, 0), (2.6, 0.2, step + 0.05), "WORLD_WOOD"),
                        part("RAIL_L", (-0.75, 0.3, 0), (0.08, 0.2, step + 0.05), "WORLD_METAL"),
                        part("RAIL_R", (0.75, 0.3, 0), (0.08, 0.2, step + 0.05), "WORLD_METAL")]})
    return {"name": "RAILWAY", "children": out}


def train_parts():
    """A locomotive and four wagons, 68 m, wheels on the rail head at the origin, nose to +z."""
    parts = [part("LOCO", (0, 2.2, 24.0), (3.0, 3.6, 16), "SLIDE_LOCO"),
             part("LOCO_CAB", (0, 3.2, 30.5), (3.04, 1.0, 2.4), "WORLD_WINDOWS"),
             part("LOCO_STRIPE", (0, 1.2, 24.0), (3.04, 0.3, 16.04), "WORLD_RED")]
    for k in range(4):
        z = 12.0 - 13.0 * k
        parts.append(part("WAGON_%d" % k, (0, 2.0, z), (2.9, 3.0, 12), "SLIDE_WAGON"))
    for k in range(5):
        z = 24.0 if k == 0 else 12.0 - 13.0 * (k - 1)
        parts.append(part("BOGIES_%d" % k, (0, 0.45, z), (2.4, 0.7, 10), "WORLD_DARK"))
    return parts


def train(m):
    a, b, ya, yb = railway_route(m)
    length = math.dist(a, b)
    # The train slides along its forward axis, so it is tilted to the line's grade.
    pitch = -math.degrees(math.atan2(yb - ya, length))
    ux, uz, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length, (yb - ya) / length
    back = 38.0  # from the train's origin to its tail
    start = (a[0] + ux * back, ya + uy * back, a[1] + uz * back)
    o = mover("TRAIN", start, heading(a, b), length - 72, train_parts())
    o["rotation"] = [r(pitch), r(heading(a, b)), 0]
    return [embankment(m, a, b, ya, yb), o]


# --------------------------------------------------------------------------------------------


def layer(holder):
    """The SLIDING_TRAFFIC object inside one map's content."""
    for o in holder.get("children", []):
        if o.get("name") == "TRAFFIC":
            return next(c for c in o["children"] if c["name"] == "SLIDING_TRAFFIC")
    raise SystemExit("world_sliding: a map without its TRAFFIC layers")


def extend(world):
    m0, m1, m2 = world.maps
    holders = [next(o for o in world.scene["objects"] if o.get("name") == "OLD_MAP2"),
               world.templates["NEW_MAP"], world.templates["NEW_MAP2"]]
    layer(holders[0])["children"] += [lake_ferry(m0, m0.layout["lakes"][0])]
    layer(holders[1])["children"] += [river_barge(m1, m1.layout["rivers"][0])]
    layer(holders[2])["children"] += train(m2)


MATERIALS = {
    "SLIDE_HULL": {"color": "#e8e8e0"},
    "SLIDE_CABIN": {"color": "#f0f0f0"},
    "SLIDE_CARGO": {"color": "#6a5a40"},
    "SLIDE_BALLAST": {"color": "#6e6a62"},
    "SLIDE_LOCO": {"color": "#2e5a3a"},
    "SLIDE_WAGON": {"color": "#6a3a28"},
}
