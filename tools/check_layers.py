#!/usr/bin/env python3
"""Refuses a cross-folder include or link the folder order does not allow.

The order is VELKOR_FOLDERS in the top CMakeLists.txt: a folder may link only folders listed
before it (its DEPS in its own CMakeLists.txt), and may include only from itself and what it
links, directly or through those. With --programs BUILD/programs.txt (written by CMake) the
programs are checked too: the sources of the game, each test, bench and fuzz program may include
only what that program links. Exit status 1 with one line per fault.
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
        if w in ("DEPS", "SYSTEM_DEPS", "DESKTOP_ONLY"):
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


def check(root, programs=()):
    root = root.resolve()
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

    def folder(path):
        return owner(path, order) or path.split("/")[0]

    def includes(src, may, who):
        for n, line in enumerate(src.read_text(errors="replace").splitlines(), 1):
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m or "/" not in m.group(1):
                continue
            inc = m.group(1)
            if owner(inc, order) is None and inc.split("/")[0] not in top_dirs:
                continue  # not one of ours
            if folder(inc) not in may:
                faults.append(f"{src.relative_to(root)}:{n}: includes {inc}, but {who} may include only "
                              + " ".join(sorted(may)))

    for f in order:  # with the browser build's own sources (web/)
        for src in sorted((root / f).glob("*.[ch]*")) + sorted((root / f).glob("web/*.[ch]*")):
            includes(src, allowed[f], f)
    for name, links, sources in programs:
        # what it links, and the folders of the sources it compiles itself
        may = {folder(str(src.relative_to(root))) for src in sources}
        for lib in links:
            if lib in folder_of:
                may |= allowed[folder_of[lib]]
        for src in sources:
            includes(src, may, f"{name} (linking {' '.join(links) or 'nothing of ours'})")
    return faults


def read_programs(path, root):
    """(name, [linked libraries], [source paths inside root]) from CMake's programs.txt."""
    out = []
    for line in pathlib.Path(path).read_text().splitlines():
        name, links, folder, sources = line.split("\t")
        paths = [(pathlib.Path(folder) / s).resolve() for s in sources.split(";") if s]
        out.append((name, list(dict.fromkeys(lib for lib in links.split(",") if lib)),
                    [p for p in paths if p.is_file() and p.is_relative_to(root.resolve())]))
    return out


def main():
    args = sys.argv[1:]
    listed = None
    if "--programs" in args:
        i = args.index("--programs")
        listed = args[i + 1]
        del args[i:i + 2]
    root = pathlib.Path(args[0]) if args else ROOT
    faults = check(root, read_programs(listed, root) if listed else ())
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} forbidden include(s) or link(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
