#!/usr/bin/env python3
"""Writes the C++ headers made from the authored tables in assets/config, so the game and the
content generators read one source. The build runs it into its own folder:
python3 tools/gen_headers.py BUILD/generated  (writes velkor/ids.h, velkor/event_levels.h and
velkor/styles.h).
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONFIG = ROOT / "assets" / "config"
BANNER = "// Written by tools/gen_headers.py from assets/config/%s: change that file, not this one.\n"


def camel(name):
    return "k" + "".join(part.capitalize() for part in name.split("_"))


def ids_header(ids):
    out = [BANNER % "ids.json", "#pragma once\n#include <string_view>\n\n// Scene indices.\nnamespace scenes {\n"]
    out += ["inline constexpr int %s = %d;\n" % (camel(n), i) for n, i in ids["scenes"].items()]
    out.append("inline constexpr int kCount = %d;\n}  // namespace scenes\n\n" % len(ids["scenes"]))
    out.append("// Object tags.\nnamespace tags {\n")
    out += ['inline constexpr std::string_view %s = "%s";\n' % (camel(n), t) for n, t in ids["tags"].items()]
    out.append("}  // namespace tags\n\n// Game-service identifiers, by name.\n")
    for macro, key in (("KORSA_ACHIEVEMENTS", "achievements"), ("KORSA_LEADERBOARDS", "leaderboards")):
        out.append("#define %s(X) \\\n" % macro)
        out.append(" \\\n".join("  X(%s)" % n for n in ids[key]) + "\n\n")
    return "".join(out)


def event_levels_header(doc):
    row = lambda v: "{%d, %d, %d}" % tuple(v)
    rows = ["  {%s, %s, %d, %s, %s, %s}, \\\n" % (row(l["parking"]), row(l["championship"]), l["drift_limit"],
                                                 row(l["drift"]), row(l["drag"]), row(l["rally"]))
            for l in doc["levels"]]
    return (BANNER % "event_levels.json" + "#pragma once\n\n"
            "// Level 1 first: parking, championship, drift time limit, drift, drag, rally.\n"
            "#define VELKOR_EVENT_LEVEL_ROWS \\\n" + "".join(rows) + "\n"
            "inline constexpr int kVelkorEventLevels = %d;\n" % len(rows))


def styles_header(doc):
    """The livery texture fields, in browser order. The menu names the rally liveries
    RALLY_n_STYLE, the browser and the driving scenes RALLY_n: one texture each."""
    def macro(name, field):
        return "#define %s(X) \\\n" % name + " \\\n".join("  X(%s)" % s.get(field, s["texture"])
                                                       for s in doc["styles"]) + "\n\n"
    return (BANNER % "styles.json" + "#pragma once\n\n" + macro("VELKOR_STYLE_TEXTURES", "texture")
            + macro("VELKOR_MENU_STYLE_TEXTURES", "menu_texture")
            + "inline constexpr int kVelkorStyles = %d;\n" % len(doc["styles"]))


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def main():
    out = Path(sys.argv[1]) / "velkor"
    write(out / "ids.h", ids_header(json.loads((CONFIG / "ids.json").read_text())))
    write(out / "event_levels.h",
          event_levels_header(json.loads((CONFIG / "event_levels.json").read_text())))
    write(out / "styles.h", styles_header(json.loads((CONFIG / "styles.json").read_text(encoding="utf-8"))))


if __name__ == "__main__":
    main()
