#!/usr/bin/env python3
"""Writes the templates of what lives in the free-ride world (tools/world_life.py) into
assets/prefabs/, and the catalogue of the materials they name, assets/life.json."""
from scenejson import ROOT, write_json
import world_life


def main():
    for name, doc in world_life.templates().items():
        write_json(ROOT / "assets" / "prefabs" / (name + ".json"), doc)
    write_json(ROOT / "assets" / "life.json", world_life.catalogue())


if __name__ == "__main__":
    main()
