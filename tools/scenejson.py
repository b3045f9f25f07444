"""Helpers shared by the content generators: JSON files written the same way, rounded numbers, and
the authored tables in assets/config the game reads too (scene indices, tags, event levels)."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def config(name):
    """An authored table, assets/config/<name>.json."""
    return json.loads((ROOT / "assets" / "config" / (name + ".json")).read_text(encoding="utf-8"))


IDS = config("ids")
TAGS = IDS["tags"]
# The 26 liveries in browser order (style number k + 1 is row k).
STYLES = config("styles")["styles"]
# The texts the game writes itself; a scene's first text is the one the game shows there first.
TEXTS = config("texts")


def scene_file(name):
    """assets/scenes/<index>_<name>.json of a scene named in ids.json."""
    return ROOT / "assets" / "scenes" / ("%d_%s.json" % (IDS["scenes"][name], name))
import math


def write_json(path, data, compact=False):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def r(v):
    """Millimetres are plenty, and short numbers keep the files small and diffs readable."""
    return round(v, 3)


def vec(*v):
    return [r(x) for x in v]


def height_map(assets, name, size, samples, heights, low, high):
    """Writes heights (metres, x fastest, rows along +z) to assets/terrain/<name>.r16 as unsigned
    16-bit samples over [low, high] and returns the "heightfield" description that reads it."""
    import array
    import sys
    span = (high - low) or 1.0
    data = array.array("H", (min(65535, max(0, round((h - low) / span * 65535))) for h in heights))
    if sys.byteorder != "little":
        data.byteswap()
    rel = "terrain/%s.r16" % name
    (assets / rel).parent.mkdir(parents=True, exist_ok=True)
    with open(assets / rel, "wb") as f:
        f.write(data.tobytes())
    return {"size": list(size), "samples": list(samples), "file": rel, "range": [low, high]}


def face_up(verts, a, b, c):
    """Triangle a, b, c wound so that the engine sees its upper side: with its clockwise front faces,
    (b - a) x (c - a) is the face's normal and must point to +y."""
    (ax, _, az), (bx, _, bz), (cx, _, cz) = verts[a], verts[b], verts[c]
    up = (bz - az) * (cx - ax) - (bx - ax) * (cz - az)  # y of the cross product
    return [a, b, c] if up > 0 else [a, c, b]


def ribbon_mesh(points, width, height):
    """A road ribbon along a polyline of (x, z) points, its faces up whichever way the line turns.
    height is the ribbon's y: a number, or a function of (x, z) for a road that follows the ground."""
    y_at = height if callable(height) else (lambda x, z: height)
    verts, uvs, tris = [], [], []
    run = 0.0
    for k, (x, z) in enumerate(points):
        a = points[max(k - 1, 0)]
        b = points[min(k + 1, len(points) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dz) or 1.0
        nx, nz = -dz / ln, dx / ln
        if k:
            run += math.hypot(x - points[k - 1][0], z - points[k - 1][1])
        for side in (-1, 1):
            px, pz = x + side * nx * width / 2, z + side * nz * width / 2
            verts.append([r(px), r(y_at(px, pz)), r(pz)])
            uvs.append([0 if side < 0 else 1, r(run / width)])
    for k in range(len(points) - 1):
        i = 2 * k
        tris += face_up(verts, i, i + 2, i + 1) + face_up(verts, i + 1, i + 2, i + 3)
    return {"vertices": verts, "triangles": tris, "uvs": uvs}
