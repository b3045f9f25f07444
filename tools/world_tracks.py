"""Barriers, tyre walls and cones at the world's motor-sport sites: the rally track (tyres round the
outside of its tight bends, a barrier along the start straight, cones at its gates) and the drift
zone on the ice (a ring of cones on the ice, tyre walls round its shore).
"""
import math

import world_numpy  # noqa: F401
import numpy as np

import world_roads as wr
from world_props import place, yaw_of

TIGHT = 100.0  # bends tighter than this radius (metres) get a tyre wall on their outside
TYRE_GAP = 2.0  # metres from one tyre stack to the next
START_STRAIGHT = 12  # samples of barrier either side of the rally start


def bend_radii(rd):
    """Signed turning radius at each sample (positive turning right), smoothed over five samples."""
    t, _ = wr.frames(rd["xz"], rd["closed"])
    ang = np.arctan2(t[:, 0], t[:, 1])
    turn = (np.diff(ang, append=ang[:1]) + math.pi) % (2 * math.pi) - math.pi
    curv = np.convolve(np.concatenate([turn[-2:], turn, turn[:2]]), np.ones(5) / 5, "valid") / wr.SPACING
    return 1 / np.where(np.abs(curv) < 1e-9, 1e-9, curv)


def along_side(m, rd, k, side, off, prefab, shift=0.0):
    """A prop beside the road at sample k, its long side along the road (None on another road)."""
    t, right = wr.frames(rd["xz"], rd["closed"])
    x = rd["xz"][k][0] + right[k][0] * side * (rd["width"] / 2 + off) + t[k][0] * shift
    z = rd["xz"][k][1] + right[k][1] * side * (rd["width"] / 2 + off) + t[k][1] * shift
    if m.road_clearance(x, z) < 1.0:
        return None
    return place(prefab, x, m.ground_at(x, z), z, yaw_of(right[k][0], right[k][1]))


def rally(m, named):
    rd = m.road("RALLY")
    n = len(rd["xz"])
    kids = []
    radius = bend_radii(rd)
    start, _ = wr.nearest_on(rd["xz"], named["RALLY_START"]["position"][::2])
    for k in range(n - 1):
        near_start = min((k - start) % n, (start - k) % n) <= START_STRAIGHT
        if abs(radius[k]) < TIGHT and not near_start:
            outside = -1 if radius[k] > 0 else 1  # a right-hand bend throws the car to the left
            for shift in np.arange(0, wr.SPACING, TYRE_GAP):
                kids.append(along_side(m, rd, k, outside, 2.5, "WORLD_TYRES", shift))
    # The start straight's barrier stands on the right: the start pad lies to the left.
    for k in range(start - START_STRAIGHT, start + START_STRAIGHT):
        kids.append(along_side(m, rd, k % n, 1, 1.5, "WORLD_BARRIER"))
    # A cone either side of each gate and the finish line.
    for name, s in named.items():
        if s["kind"] in ("rally_gate", "rally_finish"):
            x, _, z = s["position"]
            a = math.radians(s["yaw"])
            for side in (-1, 1):
                cx, cz = x + side * math.cos(a) * (s["width"] / 2 + 0.6), z - side * math.sin(a) * (s["width"] / 2 + 0.6)
                kids.append(place("WORLD_CONE", cx, m.ground_at(cx, cz), cz))
    return {"name": "RALLY_PROPS", "children": [o for o in kids if o]}


def drift(m, named):
    ice = next(lake for lake in m.layout["lakes"] if "ice" in lake)
    cx, cz = ice["centre"]
    rad = ice["radius"]
    kids = []
    for deg in range(0, 360, 10):  # cones on the ice, well inside its edge
        a = math.radians(deg)
        kids.append(place("WORLD_CONE", cx + (rad - 8) * math.sin(a), ice["ice"], cz + (rad - 8) * math.cos(a)))
    for deg in np.arange(0, 360, 4):  # tyres round the shore, leaving the way in open
        a = math.radians(deg)
        x, z = cx + (rad + 3) * math.sin(a), cz + (rad + 3) * math.cos(a)
        if m.road_clearance(x, z) < 2.0:
            continue
        on_ice = abs(x - cx) < rad and abs(z - cz) < rad  # the ice slab is square under its round look
        y = max(m.ground_at(x, z), ice["ice"]) if on_ice else m.ground_at(x, z)
        kids.append(place("WORLD_TYRES", x, y, z, math.degrees(a)))
    return {"name": "DRIFT_PROPS", "children": kids}


def track_props(m, named):
    """The map's motor-sport props (map 2 holds the rally track and the drift zone)."""
    out = []
    if "RALLY_START" in named:
        out.append(rally(m, named))
    if "DRIFT_ZONE" in named:
        out.append(drift(m, named))
    return out
