"""The free-ride world's ground: a smooth height function per map that passes through every pinned
height (spawn points, tunnel exits, lake and plateau levels), lakes and river valleys cut into it,
and the terrain grid flattened under the roads with verges blended back into the ground.

Used by gen_world.py; numpy keeps a 4 m grid over 2 km a fraction of a second.
"""
import math

import world_numpy  # noqa: F401
import numpy as np

SPAWN_FLAT = 6.0  # metres of level ground around a spawn point
NOISE_CLEAR = (15.0, 160.0)  # no hills within the first distance of a pin, full hills beyond the second
ROAD_DIP = 0.25  # the ground under a road lies this far below its surface
VERGE = 12.0  # metres over which a road's edge blends back into the ground
EDGE_DROP = 0.06  # the ground at the road's edge, below the surface
BRIDGE_CLEAR = 1.2  # the ground under a bridge deck lies at least this far below it


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def segment_distance(px, pz, ax, az, bx, bz):
    """Distance from points (arrays) to the segment a-b, and the parameter of the nearest point."""
    dx, dz = bx - ax, bz - az
    ln2 = dx * dx + dz * dz or 1.0
    t = np.clip(((px - ax) * dx + (pz - az) * dz) / ln2, 0.0, 1.0)
    return np.hypot(px - (ax + t * dx), pz - (az + t * dz)), t


def polyline_distance(px, pz, points):
    best = np.full(np.shape(px), np.inf)
    for (ax, az), (bx, bz) in zip(points, points[1:]):
        d, _ = segment_distance(px, pz, ax, az, bx, bz)
        best = np.minimum(best, d)
    return best


class Ground:
    """pins: (x, z, y, flat radius). Heights between pins are inverse-distance weighted, so each pin
    holds exactly and is level around it; gentle hills are added away from the pins."""

    def __init__(self, layout, pins):
        self.base = layout["ground"]["height"]
        self.hills = layout["ground"]["hills"]
        self.pins = np.array(pins, dtype=float)
        self.lakes = layout.get("lakes", [])
        self.rivers = layout.get("rivers", [])

    def smooth(self, x, z):
        """The ground before water is cut into it: what roads and bridges follow."""
        x = np.asarray(x, dtype=float)
        z = np.asarray(z, dtype=float)
        num = np.zeros(x.shape)
        den = np.zeros(x.shape)
        nearest = np.full(x.shape, np.inf)
        for px, pz, py, flat in self.pins:
            d = np.maximum(np.hypot(x - px, z - pz) - flat, 0.0)
            w = 1.0 / (d * d + 0.01)
            num += w * py
            den += w
            nearest = np.minimum(nearest, d)
        h = num / den
        hill = np.zeros(x.shape)
        for amp, wave, phase in self.hills:
            k = 2 * math.pi / wave
            hill += amp * np.sin(x * k + phase) * np.cos(z * k * 0.83 + 1.7 * phase)
        return h + hill * smoothstep(NOISE_CLEAR[0], NOISE_CLEAR[1], nearest)

    def river_band(self, x, z, ground):
        """For each point: the half-width of river valley it lies in (inf when in none)."""
        inside = np.zeros(np.shape(x), dtype=bool)
        for river in self.rivers:
            d = polyline_distance(x, z, river["points"])
            reach = river["width"] / 2 + np.maximum(ground - river["bed"], 0) / river["bank"]
            inside |= d < reach
        return inside

    def carved(self, x, z):
        """The ground with lakes and river valleys cut in."""
        h = self.smooth(x, z)
        for lake in self.lakes:
            cx, cz = lake["centre"]
            d = np.hypot(x - cx, z - cz)
            rise = (lake["water"] - lake["bed"]) / (0.4 * lake["radius"])
            shore = lake["bed"] + np.maximum(d - 0.6 * lake["radius"], 0) * rise
            h = np.minimum(h, shore)
        for river in self.rivers:
            d = polyline_distance(x, z, river["points"])
            h = np.minimum(h, river["bed"] + np.maximum(d - river["width"] / 2, 0) * river["bank"])
        return h


def flatten_under_roads(heights, origin, cell, roads):
    """heights[j, i] at (origin + (i, j) * cell). Each road sample that is not on a bridge lowers or
    raises the ground around it: ROAD_DIP under the surface, EDGE_DROP at the edge, then a smooth
    verge back to the ground. The nearest road sample decides. Under a bridge the ground stays at
    least BRIDGE_CLEAR below the deck, whatever the verges of the road beside it say."""
    nz, nx = heights.shape
    near_d = np.full(heights.shape, np.inf)
    near_h = np.zeros(heights.shape)
    near_w = np.zeros(heights.shape)
    cap = np.full(heights.shape, np.inf)
    for road in roads:
        hw = road["width"] / 2
        for (sx, sz), sy, bridge in zip(road["xz"], road["y"], road["bridge"]):
            reach = hw + 1.5 if bridge else hw + VERGE
            i0 = max(int((sx - reach - origin[0]) / cell), 0)
            i1 = min(int((sx + reach - origin[0]) / cell) + 2, nx)
            j0 = max(int((sz - reach - origin[1]) / cell), 0)
            j1 = min(int((sz + reach - origin[1]) / cell) + 2, nz)
            if i0 >= i1 or j0 >= j1:
                continue
            gx = origin[0] + np.arange(i0, i1) * cell
            gz = origin[1] + np.arange(j0, j1) * cell
            d = np.hypot(gx[None, :] - sx, gz[:, None] - sz)
            box = (slice(j0, j1), slice(i0, i1))
            if bridge:
                cap[box] = np.where(d <= reach, np.minimum(cap[box], sy - BRIDGE_CLEAR), cap[box])
                continue
            closer = d < near_d[box]
            near_d[box] = np.where(closer, d, near_d[box])
            near_h[box] = np.where(closer, sy, near_h[box])
            near_w[box] = np.where(closer, hw, near_w[box])
    under = near_d <= near_w + 0.5
    edge = near_h - EDGE_DROP
    blend = smoothstep(near_w + 0.5, near_w + 0.5 + VERGE, near_d)
    verge = edge + (heights - edge) * blend
    out = np.where(under, near_h - ROAD_DIP, np.where(np.isfinite(near_d), verge, heights))
    return np.minimum(out, cap)
