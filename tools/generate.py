#!/usr/bin/env python3
"""Writes every generated asset. The build runs it; its output is not kept in git.

Generators run in this order because later ones read what earlier ones wrote
(the menu's car body, the sandbox's player car, which the world's scene uses too).
"""
import subprocess
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
GENERATORS = ["ui_style", "gen_weather", "gen_menu", "gen_menu_scene", "gen_sandbox", "gen_world", "gen_life", "gen_events_courses", "gen_events_race",
              "gen_music",
              "gen_driving_ui", "gen_freeride"]


def main():
    for name in GENERATORS:
        done = subprocess.run([sys.executable, str(TOOLS / (name + ".py"))], cwd=TOOLS,
                              stdout=subprocess.DEVNULL)
        if done.returncode != 0:
            sys.exit("generate: %s.py failed (exit %d)" % (name, done.returncode))


if __name__ == "__main__":
    main()
