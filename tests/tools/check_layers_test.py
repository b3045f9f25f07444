#!/usr/bin/env python3
"""The layer check on a two-folder tree: an include or link against the order is refused, and so
is a program's include of a library it does not link."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402


def tree(root, low_src, high_deps):
    (root / "CMakeLists.txt").write_text("set(VELKOR_FOLDERS\n  low high)\n")
    for name, deps, src in (("low", "", low_src), ("high", high_deps, '#include "low/a.h"\n')):
        d = root / name
        d.mkdir()
        (d / "CMakeLists.txt").write_text(f"velkor_library({name} DEPS {deps})\n")
        (d / "a.cpp").write_text(src)


def faults(low_src, high_deps="low", program_links=None):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        tree(root, low_src, high_deps)
        programs = ()
        if program_links is not None:
            (root / "tests").mkdir()
            (root / "tests" / "t.cpp").write_text('#include "tests/helper.h"\n#include "high/a.h"\n')
            programs = [("test_high", program_links, [root / "tests" / "t.cpp"])]
        return check_layers.check(root, programs)


cases = [
    ("allowed", faults('#include "low/b.h"\n#include <vector>\n'), 0),
    ("include upwards", faults('#include "high/a.h"\n'), 1),
    ("include of a folder not linked", faults("", high_deps=""), 1),
    ("program linking what it includes", faults("", program_links=["high"]), 0),
    ("program including what it does not link", faults("", program_links=["low"]), 1),
]
failed = [f"{name}: {found}" for name, found, want in cases if len(found) != want]
for f in failed:
    print(f)
sys.exit(1 if failed else 0)
