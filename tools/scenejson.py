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
