"""The period cars of the free-ride traffic, the police and the bandits: a saloon, a van, a small
lorry, a bus, the police saloon and the bandits' black saloon.

    blender -b -P tools/art/traffic.py

writes assets/models/traffic.glb; each car is a top-level part (SALOON, VAN, ...) whose children
are its body, glass, trim, lamps and wheels (wheels with their origin at the axle), the nose
towards +z and the origin on the ground between the axles.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import artkit as k  # noqa: E402

OUT = Path(__file__).resolve().parents[2] / "assets" / "models"


def lerp(a, b, t):
    return a + (b - a) * t


def shell(name, mat, s):
    """A box-car body from its dimensions: length ends, sill, belt, bonnet and boot heights, the
    greenhouse's ends at the belt and at the roof, half widths, wheel arches."""
    def sill(z):
        y = s["sill"]
        for zc in s["axles"]:
            d = abs(z - zc)
            if d < s["arch"]:
                y = max(y, s["wheel_r"] + 0.03 + math.sqrt(s["arch"] ** 2 - d * d))
        return y

    def deck(z):
        if z > s["screen"][0]:
            return lerp(s["belt"], s["bonnet"], (z - s["screen"][0]) / (s["nose"] - s["screen"][0]))
        if z < s["rear"][0]:
            return lerp(s["belt"], s["boot"], (s["rear"][0] - z) / (s["rear"][0] - s["tail"]))
        return s["belt"]

    def body(u, v, w):
        z = lerp(s["tail"], s["nose"], u)
        y = lerp(sill(z), deck(z), w)
        hw = s["half"] * (1 - 0.04 * max(0.0, abs(u - 0.5) * 2 - 0.9) / 0.1)
        return (lerp(-hw, hw, v), y, z)

    def cabin(u, v, w):
        z = lerp(lerp(s["rear"][0], s["rear"][1], w), lerp(s["screen"][0], s["screen"][1], w), u)
        y = lerp(s["belt"] - 0.005, s["roof"], w)
        hw = lerp(s["half"] - 0.03, s["half"] - s["tumble"], w)
        return (lerp(-hw, hw, v), y, z)

    lower = k.morph_box(name + "_BODY", mat["paint"], body, 24, 6, 4, smooth_angle=40)
    upper = k.morph_box(name + "_CABIN", mat["paint"], cabin, 10, 6, 3, smooth_angle=40)
    glass = []
    for side in (0.0, 1.0):
        for a, b in s["windows"]:
            glass.append(k.patch(name + "_WIN", mat["glass"], lambda p, q, side=side: cabin(p, side, q), a, b, 0.1, 0.88, n=3))
    glass.append(k.patch(name + "_SCREEN", mat["glass"], lambda p, q: cabin(1.0, p, q), 0.05, 0.95, 0.06, 0.93, n=3))
    glass.append(k.patch(name + "_BACKLIGHT", mat["glass"], lambda p, q: cabin(0.0, p, q), 0.08, 0.92, 0.1, 0.9, n=3))
    return [lower, upper, k.join(name + "_GLASS", glass)]


def details(name, mat, s):
    hw, nose, tail = s["half"], s["nose"], s["tail"]
    trim = []
    for z0, sign in ((nose, 1), (tail, -1)):
        trim.append(k.box("BUMPER", mat["trim"], (-hw - 0.02, s["sill"] + 0.02, z0 - 0.04 * sign),
                          (hw + 0.02, s["sill"] + 0.18, z0 + 0.07 * sign), bevel=0.03))
    for x in (-hw, hw):
        trim.append(k.box("STRIP", mat["trim"], (x - 0.008, s["belt"] - 0.35, s["axles"][1] + s["arch"]),
                          (x + 0.008, s["belt"] - 0.3, s["axles"][0] - s["arch"])))
        trim.append(k.box("MIRROR", mat["trim"], (x, s["belt"] + 0.02, s["screen"][0] - 0.1),
                          (x + (0.12 if x > 0 else -0.12), s["belt"] + 0.13, s["screen"][0] - 0.02), bevel=0.02))
    trim.append(k.box("GRILLE", mat["trim"], (-hw * 0.45, s["sill"] + 0.26, nose - 0.01), (hw * 0.45, s["bonnet"] - 0.1, nose + 0.012)))
    lamps = []
    for xs in (-1, 1):
        lamps.append(k.box("HEAD", mat["head"], (xs * hw * 0.55, s["sill"] + 0.3, nose - 0.02),
                           (xs * hw * 0.9, s["sill"] + 0.45, nose + 0.014), bevel=0.01))
        lamps.append(k.box("TAIL", mat["tail"], (xs * hw * 0.6, s["boot"] - 0.22, tail - 0.014),
                           (xs * hw * 0.92, s["boot"] - 0.06, tail + 0.02), bevel=0.01))
    return [k.join(name + "_TRIM", trim), k.join(name + "_LAMPS", lamps)]


def wheels(name, mat, s):
    out = []
    r = s["wheel_r"]
    tyre = [(r * 0.66, -0.08), (r * 0.9, -0.088), (r, -0.05), (r, 0.05), (r * 0.9, 0.088), (r * 0.66, 0.08)]
    for zc, tag in ((s["axles"][0], "F"), (s["axles"][1], "R")):
        for x, side in ((-s["track"], "L"), (s["track"], "R")):
            sgn = 1 if x > 0 else -1
            t = k.lathe("%s_WHEEL_%s%s" % (name, tag, side), mat["tyre"], tyre, (x, r, zc), sgn, 16)
            rim = k.lathe("%s_WHEEL_%s%s_RIM" % (name, tag, side), mat["rim"],
                          [(0.0, 0.06), (r * 0.62, 0.07), (r * 0.64, -0.07), (0.0, -0.05)], (x, r, zc), sgn, 14)
            k.parent(rim, t)
            out.append(t)
    return out


def car(name, dims, mats, extra=()):
    root = k.empty(name)
    for p in shell(name, mats, dims) + details(name, mats, dims) + wheels(name, mats, dims) + list(extra):
        k.parent(p, root)
    return root


SALOON = dict(nose=2.2, tail=-2.2, sill=0.24, belt=0.9, bonnet=0.8, boot=0.86, roof=1.42, half=0.84, tumble=0.16,
              screen=(0.95, 0.3), rear=(-1.2, -0.6), axles=(1.25, -1.25), arch=0.38, wheel_r=0.3, track=0.72,
              windows=((0.08, 0.46), (0.52, 0.93)))
VAN = dict(nose=2.35, tail=-2.35, sill=0.3, belt=1.05, bonnet=0.98, boot=1.05, roof=2.0, half=0.95, tumble=0.06,
           screen=(1.95, 1.55), rear=(-2.35, -2.3), axles=(1.45, -1.45), arch=0.4, wheel_r=0.33, track=0.8,
           windows=((0.05, 0.3), (0.34, 0.6), (0.64, 0.97)))
BUS = dict(nose=5.2, tail=-5.2, sill=0.4, belt=1.35, bonnet=1.3, boot=1.35, roof=3.0, half=1.25, tumble=0.05,
           screen=(5.2, 5.05), rear=(-5.2, -5.15), axles=(3.3, -2.6), arch=0.55, wheel_r=0.5, track=1.0,
           windows=tuple((0.04 + i * 0.137, 0.16 + i * 0.137) for i in range(7)))
CAB = dict(nose=3.0, tail=1.2, sill=0.45, belt=1.45, bonnet=1.4, boot=1.45, roof=2.3, half=1.1, tumble=0.06,
           screen=(2.8, 2.55), rear=(1.2, 1.22), axles=(2.15, -1.9), arch=0.52, wheel_r=0.46, track=0.92,
           windows=((0.2, 0.85),))


def lorry(mats):
    box_ = [k.box("DECK", mats["wood"], (-1.15, 1.0, -3.2), (1.15, 1.15, 1.1)),
            k.box("SIDE_L", mats["wood"], (-1.15, 1.15, -3.2), (-1.1, 1.75, 1.1)),
            k.box("SIDE_R", mats["wood"], (1.1, 1.15, -3.2), (1.15, 1.75, 1.1)),
            k.box("TAILGATE", mats["wood"], (-1.15, 1.15, -3.2), (1.15, 1.75, -3.15)),
            k.box("HEADBOARD", mats["wood"], (-1.15, 1.15, 1.05), (1.15, 2.0, 1.1)),
            k.box("FRAME", mats["trim"], (-0.5, 0.6, -3.2), (0.5, 1.0, 2.8))]
    return car("LORRY", CAB, dict(mats, paint=mats["lorry_paint"]), extra=[k.join("LORRY_DECK", box_)])


def build():
    k.reset()
    base = {
        "glass": k.material("TRAFFIC_GLASS", (0.10, 0.15, 0.20), rough=0.1),
        "trim": k.material("CAR_TRIM", (0.05, 0.05, 0.055), rough=0.8),
        "head": k.material("CAR_HEADLAMP", (0.85, 0.87, 0.86), rough=0.1),
        "tail": k.material("CAR_TAIL_LENS", (0.60, 0.04, 0.04), rough=0.1),
        "tyre": k.material("TRAFFIC_TYRE", (0.10, 0.10, 0.10), rough=0.9),
        "rim": k.material("TRAFFIC_RIM", (0.55, 0.55, 0.56), rough=0.4, metal=0.4),
        "wood": k.material("TRAFFIC_WOOD", (0.45, 0.33, 0.20), rough=0.8),
        "lorry_paint": k.material("TRAFFIC_PAINT_LORRY", (0.22, 0.40, 0.30), rough=0.5),
    }
    paint = lambda n, c: dict(base, paint=k.material(n, c, rough=0.4))
    car("SALOON", SALOON, paint("TRAFFIC_PAINT_SALOON", (0.62, 0.12, 0.10)))
    car("VAN", VAN, paint("TRAFFIC_PAINT_VAN", (0.86, 0.80, 0.55)))
    car("BUS", BUS, paint("TRAFFIC_PAINT_BUS", (0.90, 0.72, 0.18)))
    lorry(base)
    police_m = paint("TRAFFIC_PAINT_POLICE", (0.88, 0.90, 0.92))
    bar = [k.box("BAR", k.material("POLICE_BLUE", (0.1, 0.3, 1.0), emissive=(0.1, 0.3, 1.0)),
                 (-0.45, 1.42, -0.35), (0.45, 1.55, -0.2), bevel=0.03)]
    stripe = [k.box("STRIPE_%d" % s, k.material("POLICE_STRIPE", (0.1, 0.25, 0.7)), (s * 0.846, 0.5, -2.0),
                    (s * 0.846 + 0.004 * s, 0.64, 2.0)) for s in (-1, 1)]
    car("POLICE", SALOON, police_m, extra=[k.join("POLICE_LIGHTBAR", bar), k.join("POLICE_STRIPES", stripe)])
    car("BANDIT", SALOON, paint("TRAFFIC_PAINT_BANDIT", (0.04, 0.04, 0.05)))
    k.export(OUT / "traffic.glb")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    build()
