"""Reads the part tree of a committed model (assets/models/<name>.glb) so that generators can
place prefab objects on its parts; the build needs no Blender for it.

A part is (name, parent name or None, offset in the game's frame, has_mesh). glTF is right-handed:
the z of every offset is mirrored, as the engine's loader does.
"""
import json
import struct
from pathlib import Path

MODELS = Path(__file__).resolve().parent.parent / "assets" / "models"


def read(name):
    data = (MODELS / (name + ".glb")).read_bytes()
    magic, _, _ = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF":
        raise SystemExit("%s.glb: not a glTF binary file" % name)
    length, kind = struct.unpack_from("<I4s", data, 12)
    if kind != b"JSON":
        raise SystemExit("%s.glb: the first chunk is not JSON" % name)
    return json.loads(data[20:20 + length])


def parts(name):
    doc = read(name)
    nodes = doc.get("nodes", [])
    parent = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            parent[c] = i
    out = []
    for i, n in enumerate(nodes):
        if "rotation" in n or "scale" in n or "matrix" in n:
            raise SystemExit("%s.glb: %s: a part may only be offset" % (name, n.get("name")))
        t = n.get("translation", [0, 0, 0])
        out.append((n["name"], nodes[parent[i]]["name"] if i in parent else None,
                    [round(t[0], 4), round(t[1], 4), round(-t[2], 4)], "mesh" in n))
    return out


def tree(name, skip=()):
    """The model as prefab objects: one per part, nested as in the file, each drawing its part
    with its own material. Parts whose names start with a prefix in skip are left out."""
    all_parts = parts(name)
    kids = {}
    for p in all_parts:
        kids.setdefault(p[1], []).append(p)

    def obj(p):
        o = {"name": p[0], "position": p[2], "children": [obj(c) for c in kids.get(p[0], [])]}
        if p[3]:
            o["components"] = [{"type": "MeshRenderer", "fields": {"mesh": "%s#%s" % (name, p[0])}}]
        return o
    return [obj(p) for p in kids.get(None, []) if not p[0].startswith(tuple(skip))]
