"""Road centre lines of the free-ride world: splines through authored points (a spawn point keeps
its position and heading), sampled every SPACING metres with heights from the ground, fords and
bridges; the road meshes with lane markings, the traffic loops and the road graph come from them.
"""
import math

import world_numpy  # noqa: F401
import numpy as np

SPACING = 4.0  # metres between road samples (and road mesh cross sections)
LIFT = 0.03  # a road surface lies this far above the smooth ground
JOIN = 30.0  # a road end this close to an earlier road joins it
FORD_GRADE = 0.10  # ramps down into a ford
FORD_FLAT = 8.0  # level metres either side of a ford's centre


def heading(yaw):
    a = math.radians(yaw)
    return (math.sin(a), math.cos(a))


LEAD = 30.0  # metres of straight road kept ahead of a spawn point


def control_points(road, spawns, pins):
    """[(x, z, fixed unit direction or None)]; pinned points add (x, z, y, flat) to pins. A spawn
    point gets a point LEAD metres ahead on its heading, so the car placed there faces straight road."""
    raw = []
    for p in road["points"]:
        if isinstance(p, str):
            x, y, z, yaw = spawns[int(p[1:])]
            raw.append((x, z, heading(yaw), True))
        elif isinstance(p, dict):
            x, z = p["at"]
            pins.append((x, z, p["y"] - LIFT, 12.0))
            raw.append((x, z, heading(p["yaw"]) if "yaw" in p else None, False))
        else:
            raw.append((p[0], p[1], None, False))
    out = []
    for i, (x, z, d, spawn) in enumerate(raw):
        out.append((x, z, d))
        if not spawn:
            continue
        nxt, prev = raw[(i + 1) % len(raw)], raw[i - 1]
        forward = np.dot((nxt[0] - x, nxt[1] - z), d) > 0  # the car faces along the road's order
        other = nxt if forward else prev
        if math.hypot(other[0] - x, other[1] - z) > 1.8 * LEAD:
            lead = (x + LEAD * d[0], z + LEAD * d[1], d)
            if forward:
                out.append(lead)
            else:
                out.insert(len(out) - 1, lead)
    return out


def hermite(points, closed):
    """Dense points of a spline through the points: a direction at each point (through its
    neighbours, or its fixed heading either way along the road), and each segment's end tangents
    as long as that segment, so uneven spacing throws no bend wide or tight."""
    n = len(points)
    pos = [np.array(p[:2], dtype=float) for p in points]
    dirs = []
    for i in range(n):
        if closed:
            a, b = pos[(i - 1) % n], pos[(i + 1) % n]
        else:
            a, b = pos[max(i - 1, 0)], pos[min(i + 1, n - 1)]
        d = (b - a) / (np.linalg.norm(b - a) or 1.0)
        fixed = points[i][2]
        if fixed is not None:
            d = np.array(fixed) * (1 if np.dot(fixed, d) >= 0 else -1)
        dirs.append(d)
    out = []
    segments = n if closed else n - 1
    for i in range(segments):
        p0, p1 = pos[i], pos[(i + 1) % n]
        chord = np.linalg.norm(p1 - p0)
        m0, m1 = dirs[i] * chord, dirs[(i + 1) % n] * chord
        steps = max(int(chord), 2)
        t = np.linspace(0, 1, steps, endpoint=False)[:, None]
        h00, h10, h01, h11 = 2 * t**3 - 3 * t**2 + 1, t**3 - 2 * t**2 + t, -2 * t**3 + 3 * t**2, t**3 - t**2
        out.append(h00 * p0 + h10 * m0 + h01 * p1 + h11 * m1)
    out.append(pos[0 if closed else -1][None, :])
    return np.concatenate(out)


def resample(dense, spacing=SPACING):
    seg = np.hypot(*np.diff(dense, axis=0).T)
    s = np.concatenate([[0], np.cumsum(seg)])
    n = max(int(round(s[-1] / spacing)), 1)
    at = np.linspace(0, s[-1], n + 1)
    return np.stack([np.interp(at, s, dense[:, 0]), np.interp(at, s, dense[:, 1])], axis=1), at


def nearest_on(xz, point):
    d = np.hypot(xz[:, 0] - point[0], xz[:, 1] - point[1])
    k = int(np.argmin(d))
    return k, float(d[k])


def join_ends(points, built):
    """Moves a road's end onto the nearest sample of an earlier road within JOIN metres."""
    pts = list(points)
    for end in (0, -1):
        x, z, fixed = pts[end]
        best = None
        for other in built:
            k, d = nearest_on(other["xz"], (x, z))
            if d < JOIN and (best is None or d < best[0]):
                best = (d, other["xz"][k])
        if best is not None:
            pts[end] = (float(best[1][0]), float(best[1][1]), fixed)
    return pts


def sample_roads(layout, spawns, ground_pins):
    """Every road as {name, surface, width, loop, closed, xz (N,2), s (N)}; heights come later."""
    built = []
    for road in layout["roads"]:
        pts = control_points(road, spawns, ground_pins)
        closed = road.get("loop", False) or road.get("closed", False)
        if not closed:
            pts = join_ends(pts, built)
        xz, s = resample(hermite(pts, closed))
        built.append({"name": road["name"], "surface": road["surface"], "width": road["width"],
                      "loop": road.get("loop", False), "closed": closed, "xz": xz, "s": s})
    return built


def set_heights(roads, ground, fords):
    """Road surface heights: the smooth ground, ramped down into fords; samples over a river valley
    that are not part of a ford are bridges (the ground below keeps its valley)."""
    for road in roads:
        xz = road["xz"]
        y = ground.smooth(xz[:, 0], xz[:, 1]) + LIFT
        in_ford = np.zeros(len(xz), dtype=bool)
        for ford in fords:
            k, d = nearest_on(xz, ford["at"])
            if d > 12:
                continue
            along = np.abs(road["s"] - road["s"][k])
            ramp = ford["road_height"] + np.maximum(along - FORD_FLAT, 0) * FORD_GRADE
            in_ford |= ramp < y
            y = np.minimum(y, ramp)
        road["y"] = y
        # Over a valley, and clear of its ground: where the banks come up to the road it is a road.
        carved = ground.carved(xz[:, 0], xz[:, 1])
        road["bridge"] = ground.river_band(xz[:, 0], xz[:, 1], y - LIFT) & ~in_ford & (carved < y - LIFT - 1.5)
        road["ford"] = in_ford


def surface_height(road, points):
    """Height of a road's surface at points (N, 2) on its footprint (its cross sections are level),
    and whether each point lies on it."""
    xz, y = road["xz"], road["y"]
    d = np.hypot(points[:, None, 0] - xz[None, :, 0], points[:, None, 1] - xz[None, :, 1])
    k = np.minimum(np.argmin(d, axis=1), len(xz) - 2)
    a, b = xz[k], xz[k + 1]
    ab = b - a
    t = np.clip(np.sum((points - a) * ab, axis=1) / np.maximum(np.sum(ab * ab, axis=1), 1e-9), 0, 1)
    on = np.hypot(*(points - (a + ab * t[:, None])).T) <= road["width"] / 2 + 0.3
    return y[k] + (y[k + 1] - y[k]) * t, on


def under_earlier_roads(roads, road, verts):
    """Lowers a road's mesh vertices (N, 3) that lie on an earlier road's surface to just below it,
    so where roads join or cross the first one is driven on and no edge stands up."""
    pts = verts[:, [0, 2]]
    for other in roads:
        if other is road:
            break
        lo, hi = other["xz"].min(axis=0) - 10, other["xz"].max(axis=0) + 10
        near = np.all((pts >= lo) & (pts <= hi), axis=1)
        if not near.any():
            continue
        idx = np.nonzero(near)[0]
        for chunk in np.array_split(idx, max(len(idx) // 512, 1)):
            h, on = surface_height(other, pts[chunk])
            verts[chunk, 1] = np.where(on, np.minimum(verts[chunk, 1], h - 0.02), verts[chunk, 1])
    return verts


def frames(xz, closed):
    """Unit tangents and right-hand normals at each sample (x right, z forward)."""
    if closed:
        t = np.roll(xz, -1, axis=0) - np.roll(xz, 1, axis=0)
        t[0] = xz[1] - xz[-2]
        t[-1] = t[0]
    else:
        t = np.gradient(xz, axis=0)
    t /= np.linalg.norm(t, axis=1)[:, None]
    right = np.stack([t[:, 1], -t[:, 0]], axis=1)
    return t, right


def min_radius(road):
    """Smallest turning radius along a road, metres (for the content check)."""
    xz = road["xz"]
    if len(xz) < 5:
        return math.inf
    t, _ = frames(xz, road["closed"])
    ang = np.arctan2(t[:, 1], t[:, 0])
    turn = np.abs((np.diff(ang) + math.pi) % (2 * math.pi) - math.pi)
    step = np.hypot(*np.diff(xz, axis=0).T)
    # Over three samples, so that one kink in the sampling does not count as a bend.
    k = np.convolve(turn, np.ones(3), "valid") / np.maximum(np.convolve(step, np.ones(3), "valid"), 1e-6)
    return float(1 / max(k.max(), 1e-9))
