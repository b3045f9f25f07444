"""Where the ground shows earth instead of its grass or snow: a mask per map, stretched once over its
terrain (assets/textures/WORLD_SPLAT<map>.rgba, bottom row first, never committed). Alpha is the
share of the second layer (bare earth, WORLD_EARTH_TEX); rgb tints both layers (0.5 leaves them as
painted), which turns the earth to sand by the water and varies the grass from place to place.

Earth shows along the dirt tracks and the shoulders of the paved roads, in villages, towns and
works, on steep slopes; sand and gravel on lake shores and river banks (not on the winter map).
"""
import world_numpy  # noqa: F401
import numpy as np

import world_ground as wg
import world_roadside
from world_textures import noise

SIZE = 512
NEUTRAL = 0.5
SAND = (0.66, 0.62, 0.5)  # times two over the earth texture: pale, yellowish
GRAVEL = (0.58, 0.57, 0.54)
DUST = (0.5, 0.5, 0.5)
ROAD_CHUNK = 32  # road samples per distance pass


def grid(m):
    """World x and z of every mask texel's centre (rows along z, the first row at the map's south)."""
    w, d = (m.nx - 1) * 4.0, (m.nz - 1) * 4.0
    xs = m.origin[0] + (np.arange(SIZE) + 0.5) / SIZE * w
    zs = m.origin[1] + (np.arange(SIZE) + 0.5) / SIZE * d
    return np.meshgrid(xs, zs)


def road_edges(m, X, Z, margin=16.0):
    """Distance from each texel to the nearest dirt and paved road's edge (inf beyond margin)."""
    out = {"dirt": np.full(X.shape, np.inf), "paved": np.full(X.shape, np.inf)}
    for rd in m.roads:
        kind = "dirt" if rd["surface"] == "dirt" else "paved"
        for a in range(0, len(rd["xz"]), ROAD_CHUNK):
            pts = rd["xz"][a:a + ROAD_CHUNK + 1]
            lo, hi = pts.min(axis=0) - margin - rd["width"] / 2, pts.max(axis=0) + margin + rd["width"] / 2
            i0, i1 = np.searchsorted(X[0], [lo[0], hi[0]])
            j0, j1 = np.searchsorted(Z[:, 0], [lo[1], hi[1]])
            if i0 >= i1 or j0 >= j1:
                continue
            px, pz = X[j0:j1, i0:i1], Z[j0:j1, i0:i1]
            d = np.min(np.hypot(px[..., None] - pts[:, 0], pz[..., None] - pts[:, 1]), axis=-1)
            d -= rd["width"] / 2  # to the samples 4 m apart, near enough for 4 m texels
            view = out[kind][j0:j1, i0:i1]
            np.minimum(view, d, out=view)
    return out


def slope(m, X, Z):
    gz, gx = np.gradient(m.heights, 4.0)
    s = np.hypot(gx, gz)
    i = np.clip(((X - m.origin[0]) / 4.0).round().astype(int), 0, m.nx - 1)
    j = np.clip(((Z - m.origin[1]) / 4.0).round().astype(int), 0, m.nz - 1)
    return s[j, i]


def in_boxes(X, Z, boxes):
    inside = np.zeros(X.shape, dtype=bool)
    for x0, z0, x1, z1 in boxes:
        inside |= (X >= x0) & (X <= x1) & (Z >= z0) & (Z <= z1)
    return inside


def soften(a, reach=5):
    """A box blur reach texels each way, so areas fade out rather than end at a straight edge."""
    for axis in (0, 1):
        pad = [(reach, reach) if k == axis else (0, 0) for k in range(2)]
        c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis)
        c = np.concatenate([np.zeros_like(c.take([0], axis=axis)), c], axis=axis)
        n = a.shape[axis]
        a = (c.take(range(2 * reach + 1, n + 2 * reach + 1), axis=axis) - c.take(range(0, n), axis=axis)) / (2 * reach + 1)
    return a


def mask(m):
    """The map's mask as (SIZE, SIZE, 4) floats in 0..1."""
    X, Z = grid(m)
    rng = np.random.default_rng(70 + m.index)
    patches = noise(rng, 10, SIZE)  # where earth breaks through more or less
    tone = noise(rng, 6, SIZE)
    winter = m.index == 2
    edges = road_edges(m, X, Z)
    share = np.clip((slope(m, X, Z) - 0.22) * 3, 0, 0.35 if winter else 0.65)
    share = np.maximum(share, np.clip(1 - edges["dirt"] / 3.5, 0, 1) * (0.55 if winter else 0.85))
    share = np.maximum(share, np.clip(1 - edges["paved"] / 2.5, 0, 1) * (0.3 if winter else 0.4))
    areas = m.layout.get("areas", {}).values()
    lived = soften(in_boxes(X, Z, world_roadside.busy(m)).astype(float))
    share = np.maximum(share, lived * (0.2 + 0.35 * patches))
    woods = soften(in_boxes(X, Z, [a["box"] for a in areas if a["kind"] == "forest"]).astype(float))
    share = np.maximum(share, woods * 0.35 * patches)  # needles and leaf litter under the trees
    works = soften(in_boxes(X, Z, [a["box"] for a in areas if a["kind"] == "industry"]).astype(float))
    share = np.maximum(share, works * 0.8)
    share *= 0.6 + 0.8 * patches
    # Grass (or snow) a little lighter or darker from place to place; tints stay grey so snow on a
    # summer map is not tinted green.
    tint = np.repeat((NEUTRAL - 0.04 + 0.08 * tone - 0.05 * woods)[..., None], 3, axis=2)
    tint = tint * (1 - works[..., None]) + np.array(DUST) * works[..., None]
    if not winter:
        wet = np.zeros(X.shape)
        kind = np.zeros(X.shape + (3,))
        for lake in m.layout.get("lakes", []):
            r = np.hypot(X - lake["centre"][0], Z - lake["centre"][1])
            shore = np.clip(1 - np.abs(r - lake["radius"] - 4) / 12, 0, 1)
            kind = np.where((shore > wet)[..., None], np.array(SAND), kind)
            wet = np.maximum(wet, shore)
        for river in m.layout.get("rivers", []):
            d = wg.polyline_distance(X, Z, river["points"])
            bank = np.clip(1 - (d - river["width"] / 2) / 14, 0, 1)
            kind = np.where((bank > wet)[..., None], np.array(GRAVEL), kind)
            wet = np.maximum(wet, bank)
        share = np.maximum(share, wet)
        tint = tint * (1 - wet[..., None]) + kind * wet[..., None]
    return np.concatenate([tint, np.clip(share, 0, 1)[..., None]], axis=2)


def masks(maps, assets):
    """Writes every map's mask; returns their catalogue entries by name."""
    out = {}
    for m in maps:
        rel = "textures/WORLD_SPLAT%d.rgba" % m.index
        (assets / rel).write_bytes((mask(m) * 255).round().astype(np.uint8).tobytes())
        out["WORLD_SPLAT%d" % m.index] = {"kind": "file", "file": rel, "size": SIZE}
    return out
