"""Helpers shared by the content generators: JSON files written the same way, rounded numbers."""
import json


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
