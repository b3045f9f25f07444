#!/usr/bin/env python3
"""Refuses a cross-folder include or link the folder order does not allow.

The order is VELKOR_FOLDERS in the top CMakeLists.txt: a folder may link only folders listed
before it (its DEPS in its own CMakeLists.txt), and may include only from itself and what it
links, directly or through those. Exit status 1 with one line per fault.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def folder_order(root):
    text = (root / "CMakeLists.txt").read_text()
    m = re.search(r"set\(VELKOR_FOLDERS(.*?)\)", text, re.S)
    return m.group(1).split()


def library(root, folder):
    """(target name, [dep names]) of a folder's velkor_library call, or None."""
    cmake = root / folder / "CMakeLists.txt"
    if not cmake.exists():
        return None
    m = re.search(r"velkor_library\((.*?)\)", cmake.read_text(), re.S)
    if not m:
        return None
    words = m.group(1).split()
    deps, taking = [], False
    for w in words[1:]:
        if w in ("DEPS", "SYSTEM_DEPS"):
            taking = w == "DEPS"
        elif taking:
            deps.append(w)
    return words[0], deps


def owner(path, folders):
    """The folder a repository path belongs to: the longest listed prefix."""
    best = None
    for f in folders:
        if (path == f or path.startswith(f + "/")) and (best is None or len(f) > len(best)):
            best = f
    return best


def check(root):
    order = [f for f in folder_order(root) if (root / f).is_dir()]
    libs = {f: library(root, f) for f in order}
    folder_of = {lib[0]: f for f, lib in libs.items() if lib}
    faults = []
    allowed = {}
    for i, f in enumerate(order):
        reach = {f}
        for dep in libs[f][1] if libs[f] else []:
            d = folder_of.get(dep)
            if d is None or order.index(d) >= i:
                faults.append(f"{f}/CMakeLists.txt: links {dep}, which is not a folder listed before {f}")
                continue
            reach |= allowed[d]
        allowed[f] = reach
    top_dirs = {p.name for p in root.iterdir() if p.is_dir()}
    for f in order:
        for src in sorted((root / f).glob("*.[ch]*")):
            for n, line in enumerate(src.read_text(errors="replace").splitlines(), 1):
                m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                if not m or "/" not in m.group(1):
                    continue
                inc = m.group(1)
                target = owner(inc, order)
                if target is None and inc.split("/")[0] not in top_dirs:
                    continue  # not one of ours
                if target not in allowed[f]:
                    may = " ".join(sorted(allowed[f]))
                    faults.append(f"{f}/{src.name}:{n}: includes {inc}, but {f} may include only {may}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} forbidden include(s) or link(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
