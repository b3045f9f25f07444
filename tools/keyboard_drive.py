#!/usr/bin/env python3
"""Writes the keyboard-only e2e scripts of championship and rally level 1
(tests/e2e/championship.txt, tests/e2e/rally.txt) from the generated scenes: the driver a person
with arrow keys would be. Every 15 m along the course it lifts or brakes for the bends ahead and
taps left or right, a short tap at a time, until the car points at the course a few aim points
on, the way a player corrects a line; at a rally gate it drives straight through and then turns
for the next. Steering follows where the car is, not a recorded timing, so the scripts hold when
start timing or physics shift a little. Run it again after the courses or the scene generators
change:

    python3 tools/keyboard_drive.py [DIR]   (default tests/e2e)
"""
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CAR = "PLAYER_CAR"


def objects_of(scene):
    return json.loads((ROOT / "assets" / "scenes" / scene).read_text())["objects"]


def scene_object(scene, name):
    return next(o for o in objects_of(scene) if o.get("name") == name)


def level(scene, n=1):
    objects = objects_of(scene)
    levels = next(o for o in objects if o.get("name") == "LEVELS")["children"]
    return {c.get("name"): c for c in next(lv for lv in levels if lv.get("name") == "LEVEL_%d" % n)["children"]}


def xz(obj):
    return obj["position"][0], obj["position"][2]


def along(points, every):
    """Points every `every` metres along the polyline through `points` (the first left out)."""
    out = []
    for a, b in zip(points, points[1:]):
        steps = max(1, round(math.dist(a, b) / every))
        out += [(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps) for k in range(1, steps + 1)]
    return out


def turn(a, b, c):
    """Degrees the line turns at b going from a to c."""
    h1 = math.atan2(b[0] - a[0], b[1] - a[1])
    h2 = math.atan2(c[0] - b[0], c[1] - b[1])
    return abs(math.degrees(math.remainder(h2 - h1, 2 * math.pi)))


def steer(to, taps=2, tap=0.12, gap=0.1, within=1):
    """Keys that turn the car towards `to`: `taps` rounds of right while it lies to the right, then
    left while it lies to the left, each at most `tap` seconds (the car keeps turning a little
    after the key is let go, so a long press would overshoot)."""
    x, z = "%.1f" % to[0], "%.1f" % to[1]
    one = ["key right down", "wait-until %g expect-bearing %s %s %s <= %g" % (tap, CAR, x, z, within), "key right up",
           "key left down", "wait-until %g expect-bearing %s %s %s >= %g" % (tap, CAR, x, z, -within), "key left up"]
    lines = []
    for t in range(taps):
        lines += (["wait %g" % gap] if t else []) + one
    return lines


def limits(aims, grip, top, ahead=6):
    """The speed (km/h) to be down to on reaching each aim point: at most `top`, and what the
    tightest bend in the next `ahead` points allows at that grip (a bend's radius from the
    points' spacing and the angle turned)."""
    bend = []
    for k in range(len(aims)):
        angle = turn(aims[k - 1], aims[k], aims[k + 1]) if 0 < k < len(aims) - 1 else 0
        radius = math.dist(aims[k - 1], aims[k]) / math.radians(angle) if angle > 8 else math.inf
        bend.append(3.6 * math.sqrt(grip * 9.81 * radius))
    return [round(min(bend[k + 1:k + 1 + ahead] + [top])) for k in range(len(aims))]


def drive(aims, grip, top, reach=10, look=2, taps=2, gates=(), gate_speed=30, brake=0.2, margin=8, ground=0.0):
    """Lines that drive through the aim points: on reaching each (within `reach` metres) a touch
    of the brake when well above the speed the bends ahead allow, off the gas while above it, and
    the car steered at the point `look` places further on. `gates` are indices of points to drive
    straight through: the car aims at the next gate, not past it, comes to it at `gate_speed` at
    most, turns for the point after it with the key held, and is not timed through the turn.
    `ground` is the height of the flat course, where the car's pivot rides."""
    slow = limits(aims, grip, top)
    for g in gates:
        for j in range(max(0, g - 3), g + 1):
            slow[j] = min(slow[j], gate_speed)

    def target(k):
        return aims[min([k + look, len(aims) - 1] + [g for g in gates if g >= k])]

    lines = steer(target(0), taps)
    for k in range(len(aims) - 1):
        if not any(0 < k - g <= 3 for g in gates):
            lines.append("until 20 expect-position %s %.1f %.1f %.1f %d" % (CAR, aims[k][0], ground, aims[k][1], reach))
        lines += ["key up up", "key down down",
                  "wait-until %g expect-field RovakCarControllerV2.my_speed <= %d" % (brake, slow[k] + margin),
                  "key down up",
                  "wait-until %g expect-field RovakCarControllerV2.my_speed <= %d" % (brake, slow[k]),
                  "key up down"]
        if k in gates:
            lines += steer(target(k + 1), taps=1, tap=3, within=8)
        lines += steer(target(k + 1), taps)
    return lines


def start(scene):
    """Level 1 of an event scene from the scene flags the level button writes."""
    return ["set-field GAME_MANAGER.PARKOVKA_LEVEL_ID 1",
            "set-field GAME_MANAGER.PARKOVKA_LEVEL_ID2 2",
            "set-field GAME_MANAGER.PARKOVKA_MESTO_ID 0",
            "set-field GAME_MANAGER.RACING_MODE 1",
            "scene %d" % scene,
            "frames 2",
            "expect LEVELS/LEVEL_1 active",
            "expect LEVELS/LEVEL_2 inactive"]


def championship():
    lv = level("3_championship.json")
    grid = xz(scene_object("3_championship.json", "PLAYER_CAR"))
    # The route's last waypoint lies just past the finish line.
    aims = along([grid] + [xz(w) for w in lv["ROUTE"]["children"]], 15.0)
    return (["# Championship level 1 from the scene flags the level button writes, on the keyboard alone: the",
             "# real car races the three opponents round the circuit. Made by tools/keyboard_drive.py: every",
             "# 15 m the driver lifts or brakes for the bends ahead and taps left or right towards the route."] +
            start(3) +
            ["expect-field GAME_MANAGER.PARKOVKA_3_TIME_ == 115",
             "press GAME_MANAGER.CLOSE_SMS",
             "wait 3.6",
             "# Off the grid: the clock starts with the first move, and the opponents with it.",
             "key up down",
             "wait 3",
             "expect-field TIMER.race_start == 1",
             "expect-field RovakCarControllerV2.my_speed > 10"] +
            drive(aims, grip=0.9, top=95) +
            ["until 10 expect-field GAME_MANAGER.RACING_FINISH == 2",
             "key up up",
             "expect-field checkpoint_control.ALL_DONE == 1",
             "expect DRIVING_UI/PARKOVKA_WIN active",
             "expect-field TIMER.sec < 105",
             "expect-key PLACE_RACE1 == 1",
             "expect-key RACE2 == 0"])


def rally():
    lv = level("6_rally.json")
    gates = [xz(lv["CHECKPOINT_%d" % k]) for k in range(len(lv)) if "CHECKPOINT_%d" % k in lv]
    course = [xz(lv["START"])] + gates + [xz(lv["FINISH"])]
    aims = along(course, 15.0)
    passes = [min(range(len(aims)), key=lambda i: math.dist(aims[i], p)) for p in course[1:]]
    # Sand and grass hold the car less than asphalt: slower, with longer looks ahead.
    return (["# Rally level 1 from the scene flags the level button writes, on the keyboard alone: off the start",
             "# marker on the sand, through every checkpoint gate, to the finish line just behind the start.",
             "# Made by tools/keyboard_drive.py: every 15 m the driver lifts or brakes and taps left or right",
             "# towards the next gate; through each gate straight, then a held turn for the next."] +
            start(6) +
            ["expect DRIVING_UI/PHONE active",
             "expect-field GAME_MANAGER.PARKOVKA_1_TIME_ == 180",
             "press GAME_MANAGER.CLOSE_SMS",
             "wait 3.6",
             "key up down",
             "wait 3",
             "expect-field TIMER.race_start == 1"] +
            drive(aims, grip=0.5, top=55, reach=22, look=3, taps=3, gates=passes, ground=lv["FINISH"]["position"][1]) +
            ["until 10 expect-field GAME_MANAGER.RALLY_FINISH == 2",
             "key up up",
             "expect-field checkpoint_control.CURRENT_CHECKPOINT == %d" % len(gates),
             "expect DRIVING_UI/PARKOVKA_WIN active",
             "expect-field TIMER.sec < 180",
             "expect-key RALLY_PLACE_RACE1 == 1",
             "expect-key RALLY_RACE2 == 0"])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "tests" / "e2e"
    for name, lines in (("championship", championship()), ("rally", rally())):
        (out / (name + ".txt")).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
