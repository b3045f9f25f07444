"""The Velkor: a boxy three-door hatchback of the early eighties, 4.0 × 1.64 × 1.40 m.

    blender -b -P tools/art/velkor.py

writes assets/models/velkor.glb (the outside: body shell, glass, trim, lamps, wheels) and
assets/models/velkor_cabin.glb (dashboard with gauges, seats, steering wheel, hands, trims).
The game's origin is on the ground between the axles, the nose towards +z.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import artkit as k  # noqa: E402

OUT = Path(__file__).resolve().parents[2] / "assets" / "models"

HALF_WIDTH = 0.82
WHEEL_X, WHEEL_Z, WHEEL_R = 0.72, 1.25, 0.28
ARCH_R = 0.37
SILL_Y = 0.22
BELT_Y = 0.92
ROOF_Y = 1.40
NOSE_Z, TAIL_Z = 1.93, -1.93
SCREEN_Z = 0.92     # windscreen base
SCREEN_TOP_Z = 0.22
HATCH_Z, HATCH_TOP_Z = -1.90, -1.70


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def sill(z):
    """Underside height along the car, arched over the wheels."""
    y = SILL_Y
    for zc in (WHEEL_Z, -WHEEL_Z):
        d = abs(z - zc)
        if d < ARCH_R:
            y = max(y, WHEEL_R + 0.02 + math.sqrt(ARCH_R * ARCH_R - d * d))
    return y


def deck(z):
    """Top of the lower body: the bonnet falls towards the nose."""
    if z <= SCREEN_Z:
        return BELT_Y
    return lerp(BELT_Y, 0.80, smooth((z - SCREEN_Z) / (NOSE_Z - SCREEN_Z)) ** 0.8)


def nose_z(y):
    """The front face leans back a little towards the bonnet."""
    return NOSE_Z - 0.05 * max(0.0, (y - 0.3) / 0.5)


def body_point(u, v, w):
    z = lerp(TAIL_Z, NOSE_Z, u)
    lo, hi = sill(z), deck(z)
    y = lerp(lo, hi, w)
    if u >= 1.0:
        z = nose_z(y)
    elif u <= 0.0:
        z = TAIL_Z + 0.02 * w
    # The shoulder rounds over into the bonnet and the corners round in plan.
    end = max(0.0, abs(u - 0.5) * 2 - 0.88) / 0.12
    hw = HALF_WIDTH * (1 - 0.035 * smooth((w - 0.8) / 0.2)) * (1 - 0.05 * end * end)
    return (lerp(-hw, hw, v), y, z)


def cabin_ends(w):
    return lerp(HATCH_Z, HATCH_TOP_Z, w), lerp(SCREEN_Z, SCREEN_TOP_Z, w)


def cabin_point(u, v, w):
    rear, front = cabin_ends(w)
    z = lerp(rear, front, u)
    crown = 1 - 4 * (v - 0.5) ** 2
    y = lerp(BELT_Y - 0.005, ROOF_Y - 0.03 + 0.03 * crown, w)
    hw = lerp(HALF_WIDTH - 0.035, 0.64, w ** 0.9)
    return (lerp(-hw, hw, v), y, z)


def glass_parts(mat):
    out = []
    side = lambda s: (lambda a, b: cabin_point(a, s, b))
    for name, s in (("L", 0.0), ("R", 1.0)):
        out.append(k.patch("GLASS_DOOR_" + name, mat, side(s), 0.60, 0.955, 0.10, 0.90))
        out.append(k.patch("GLASS_REAR_" + name, mat, side(s), 0.05, 0.56, 0.10, 0.88))
    out.append(k.patch("GLASS_SCREEN", mat, lambda a, b: cabin_point(1.0, a, b), 0.05, 0.95, 0.06, 0.93))
    out.append(k.patch("GLASS_HATCH", mat, lambda a, b: cabin_point(0.0, a, b), 0.08, 0.92, 0.12, 0.90))
    return k.join("GLASS", out)


def trim_parts(mat):
    t = []
    # Bumpers with wrap-round ends.
    for zs, name in ((1, "F"), (-1, "R")):
        z0 = NOSE_Z if zs > 0 else TAIL_Z
        t.append(k.box("BUMPER_" + name, mat, (-0.84, 0.24, z0 - 0.03 * zs), (0.84, 0.42, z0 + 0.08 * zs),
                       bevel=0.03))
        for xs in (-1, 1):
            t.append(k.box("BUMPER_END", mat, (xs * 0.80, 0.24, z0 - 0.25 * zs), (xs * 0.845, 0.42, z0),
                           bevel=0.015))
    # Grille between the headlamps, rubbing strips, door gaps, handles, mirrors, sills.
    gz = nose_z(0.62)
    t.append(k.box("GRILLE", mat, (-0.38, 0.50, gz - 0.02), (0.38, 0.73, gz + 0.012), bevel=0.01))
    for xs in (-1, 1):
        x = xs * HALF_WIDTH
        t.append(k.box("STRIP", mat, (x - 0.008, 0.56, -0.86), (x + 0.008, 0.62, 0.86)))
        for z in (0.87, -0.42):
            t.append(k.box("GAP", mat, (x - 0.004, sill(z) + 0.04, z - 0.005), (x + 0.004, BELT_Y - 0.02, z + 0.005)))
        t.append(k.box("GAP_TOP", mat, (x * 0.985 - 0.004, BELT_Y - 0.012, -0.42), (x * 0.985 + 0.004, BELT_Y - 0.004, 0.87)))
        t.append(k.box("HANDLE", mat, (x - 0.012, 0.80, -0.34), (x + 0.012, 0.83, -0.20), bevel=0.006))
        t.append(k.box("MIRROR_STALK", mat, (x, 0.95, 0.78), (x + xs * 0.08, 0.98, 0.84)))
        t.append(k.box("MIRROR", mat, (x + xs * 0.06, 0.93, 0.76), (x + xs * 0.17, 1.04, 0.86), bevel=0.02))
        t.append(k.box("SILL", mat, (x - 0.015 * xs, 0.20, -0.86), (x + 0.01 * xs, 0.27, 0.86)))
    # Wipers lying at the windscreen's foot, the plate frames.
    for x in (-0.45, 0.05):
        t.append(k.box("WIPER", mat, (x, BELT_Y + 0.005, SCREEN_Z - 0.05), (x + 0.42, BELT_Y + 0.02, SCREEN_Z - 0.035)))
    return k.join("TRIM", t)


def lamps(m):
    """Lenses, each its own part so a crash can break it and a prefab can light it."""
    out = []
    hz = nose_z(0.64)
    for xs, side in ((-1, "L"), (1, "R")):
        out.append(k.box("HEAD_" + side, m["head"], (xs * 0.40, 0.55, hz - 0.02), (xs * 0.715, 0.73, hz + 0.012),
                         bevel=0.008))
        out.append(k.box("TURN_" + side, m["turn"], (xs * 0.72, 0.55, hz - 0.06), (xs * 0.805, 0.73, hz + 0.004),
                         bevel=0.008))
        out.append(k.box("TAIL_" + side, m["tail"], (xs * 0.50, 0.62, TAIL_Z - 0.012), (xs * 0.79, 0.84, TAIL_Z + 0.02),
                         bevel=0.008))
    # The glows a lit lamp shows, a hair in front of its lens (hidden until the lamp is on).
    for xs, side in ((-1, "L"), (1, "R")):
        out.append(k.box("GLOW_HEAD_" + side, m["glow_head"], (xs * 0.41, 0.56, hz + 0.012), (xs * 0.705, 0.72, hz + 0.016)))
        out.append(k.box("GLOW_TAIL_" + side, m["glow_tail"], (xs * 0.51, 0.63, TAIL_Z - 0.016), (xs * 0.78, 0.83, TAIL_Z - 0.012)))
        out.append(k.box("GLOW_TURN_" + side, m["glow_turn"], (xs * 0.725, 0.56, hz + 0.004), (xs * 0.80, 0.72, hz + 0.008)))
    return out


def plates(mat):
    uv = lambda g: ((g[0] + 0.26) / 0.52, (g[1] - 0.255) / 0.12 * 0.25 + 0.375)
    front = k.box("PLATE_F", mat, (-0.26, 0.27, NOSE_Z + 0.08), (0.26, 0.39, NOSE_Z + 0.09), uv=uv)
    uvr = lambda g: ((g[0] + 0.26) / 0.52, (g[1] - 0.45) / 0.12 * 0.25 + 0.375)
    rear = k.box("PLATE_R", mat, (-0.26, 0.465, TAIL_Z - 0.01), (0.26, 0.585, TAIL_Z), uv=uvr)
    return [front, rear]


def wheel(name, x, z, m):
    s = 1 if x > 0 else -1  # the outer face is towards s
    c = (x, WHEEL_R, z)
    tyre = [(0.185, -0.075), (0.235, -0.082), (0.268, -0.074), (0.28, -0.05), (0.282, 0.0), (0.28, 0.05),
            (0.268, 0.074), (0.235, 0.082), (0.185, 0.075)]
    tyre_uv = lambda g: ((math.atan2(g[2] - z, g[1] - WHEEL_R) / (2 * math.pi)) * 8, (g[0] - x) * 6 + 0.5)
    t = k.lathe(name, m["tyre"], tyre + [(0.184, 0.0)] and tyre, c, s, 28, uv=tyre_uv)
    t.data.name = name
    rim = [(0.0, 0.03), (0.05, 0.045), (0.07, 0.05), (0.12, 0.035), (0.135, 0.05), (0.19, 0.058),
           (0.19, 0.07), (0.186, -0.07), (0.0, -0.05)]
    r = k.lathe(name + "_RIM", m["rim"], rim, c, s, 24)
    cap = [(0.0, 0.085), (0.05, 0.08), (0.085, 0.065), (0.095, 0.05), (0.0, 0.045)]
    h = k.lathe(name + "_CAP", m["chrome"], cap, c, s, 20)
    k.parent(r, t)
    k.parent(h, t)
    return t


def plate_image():
    def px(x, y):
        if y < 16 or y >= 48:
            return (0, 0, 0, 0)
        edge = x < 2 or x > 61 or y < 18 or y > 45
        glyph = (x - 4) % 8 < 5 and 22 < y < 42 and 4 < x < 60 and ((x // 8 + y // 5) % 3 != 0)
        v = 0.08 if edge or glyph else 0.93
        return (v, v, v, 1)
    return k.image("PLATE_TEX", 64, px)


def build_outside():
    k.reset()
    m = {
        "paint": k.material("CAR_PAINT", (1, 1, 1), rough=0.35),
        "glass": k.material("CAR_GLASS", (0.10, 0.16, 0.22), rough=0.1, alpha=0.6),
        "trim": k.material("CAR_TRIM", (0.05, 0.05, 0.055), rough=0.8),
        "inside": k.material("CAR_INTERIOR", (0.16, 0.16, 0.17), rough=0.8),
        "head": k.material("CAR_HEADLAMP", (0.85, 0.87, 0.86), rough=0.1),
        "turn": k.material("CAR_TURN_LENS", (0.95, 0.55, 0.08), rough=0.1),
        "tail": k.material("CAR_TAIL_LENS", (0.60, 0.04, 0.04), rough=0.1),
        "glow_head": k.material("CAR_LIGHT_WHITE", (1.0, 0.97, 0.88), emissive=(1.0, 0.97, 0.88)),
        "glow_tail": k.material("CAR_LIGHT_RED", (1.0, 0.13, 0.13), emissive=(1.0, 0.13, 0.13)),
        "glow_turn": k.material("CAR_TURN", (1.0, 0.69, 0.0), emissive=(1.0, 0.69, 0.0)),
        "tyre": k.material("WHEEL", (0.12, 0.12, 0.12), rough=0.9),
        "rim": k.material("DISKI", (0.4, 0.4, 0.4), rough=0.5, metal=0.3),
        "chrome": k.material("CAR_CHROME", (0.8, 0.8, 0.82), rough=0.2, metal=1.0),
        "plate": k.material("CAR_PLATE", (1, 1, 1), rough=0.5, image=plate_image()),
    }
    k.morph_box("BODY", m["paint"], body_point, 48, 10, 8, smooth_angle=40)
    k.morph_box("CABIN", m["paint"], cabin_point, 24, 10, 5, smooth_angle=40)
    glass_parts(m["glass"])
    # A dark inside behind the glass, so the windows read as windows and not as holes.
    inside = lambda u, v, w: (lambda p: (p[0] * 0.94, p[1] - 0.03, p[2] * 0.97))(cabin_point(u, v, w))
    k.morph_box("CABIN_INSIDE", m["inside"], lambda u, v, w: inside(u, v, w) if w > 0 else
                (inside(u, v, 0)[0], 0.45, inside(u, v, 0)[2]), 6, 2, 1)
    trim_parts(m["trim"])
    lamps(m)
    plates(m["plate"])
    for name, x, z in (("WHEEL_FL", -WHEEL_X, WHEEL_Z), ("WHEEL_FR", WHEEL_X, WHEEL_Z),
                       ("WHEEL_RL", -WHEEL_X, -WHEEL_Z), ("WHEEL_RR", WHEEL_X, -WHEEL_Z)):
        wheel(name, x, z, m)
    k.export(OUT / "velkor.glb")


def dial_image():
    def px(x, y):
        dx, dy = x - 31.5, y - 31.5
        r = math.hypot(dx, dy)
        if r > 31:
            return (0, 0, 0, 0)
        if r > 29:
            return (0.55, 0.55, 0.58, 1)
        a = math.degrees(math.atan2(dy, dx))
        tick = 22 < r < 28 and (a % 22.5 < 3.0) and not (-130 < a < -50)
        red = 22 < r < 28 and -50 < a < -5 and a % 22.5 < 6
        if red:
            return (0.9, 0.15, 0.1, 1)
        v = 0.92 if tick else 0.06
        return (v, v, v, 1)
    return k.image("GAUGE_TEX", 64, px)


def fabric_image():
    def px(x, y):
        band = (y // 4) % 2
        v = 0.22 + 0.06 * band + 0.03 * ((x * 7 + y * 3) % 5) / 4
        return (v, v * 0.9, v * 0.8, 1)
    return k.image("SEAT_TEX", 32, px)


DRIVER_X = -0.35


def build_cabin():
    k.reset()
    m = {
        "dash": k.material("CAR_INTERIOR", (0.16, 0.16, 0.17), rough=0.8),
        "seat": k.material("CAR_SEAT", (1, 1, 1), rough=0.9, image=fabric_image()),
        "dial": k.material("CAR_DIAL", (1, 1, 1), rough=0.4, image=dial_image()),
        "skin": k.material("CAR_HANDS", (0.80, 0.62, 0.50), rough=0.7),
        "trim": k.material("CAR_TRIM", (0.05, 0.05, 0.055), rough=0.8),
    }
    dash = [k.box("DASH_MAIN", m["dash"], (-0.74, 0.72, 0.50), (0.74, 0.92, 0.80), bevel=0.04),
            k.box("DASH_HOOD", m["dash"], (DRIVER_X - 0.22, 0.90, 0.50), (DRIVER_X + 0.22, 1.03, 0.66), bevel=0.03),
            k.box("DASH_CONSOLE", m["dash"], (-0.12, 0.35, 0.35), (0.12, 0.78, 0.62), bevel=0.03),
            k.box("DASH_VENT", m["trim"], (0.05, 0.80, 0.495), (0.40, 0.86, 0.50))]
    k.join("DASHBOARD", dash)
    dial_uv = lambda cx: (lambda g: ((g[0] - cx) / 0.15 + 0.5, (g[1] - 0.965) / 0.15 + 0.5))
    for name, cx in (("GAUGE_L", DRIVER_X - 0.09), ("GAUGE_R", DRIVER_X + 0.09)):
        k.box(name, m["dial"], (cx - 0.075, 0.89, 0.495), (cx + 0.075, 1.04, 0.50), uv=dial_uv(cx))
    seat_uv = lambda g: (g[0] * 3, g[1] * 3 + g[2] * 3)
    for name, x in (("SEAT_L", DRIVER_X), ("SEAT_R", -DRIVER_X)):
        k.join(name, [k.box(name + "_CUSHION", m["seat"], (x - 0.25, 0.36, -0.45), (x + 0.25, 0.50, 0.05), bevel=0.05, uv=seat_uv),
                      k.box(name + "_BACK", m["seat"], (x - 0.24, 0.48, -0.55), (x + 0.24, 1.10, -0.42), bevel=0.05, uv=seat_uv),
                      k.box(name + "_HEAD", m["seat"], (x - 0.12, 1.12, -0.55), (x + 0.12, 1.26, -0.46), bevel=0.03, uv=seat_uv)])
    # The steering wheel in its own frame: hub at the origin, rim in the x-y plane.
    # A thin two-spoke rim and no column in sight: the road shows through the wheel from the
    # driver's seat however far it turns.
    ring = [k.torus("RIM_RING", m["trim"], (0, 0, 0), 0.185, 0.013, origin=(0, 0, 0))]
    ring.append(k.box("SPOKES", m["trim"], (-0.18, -0.035, -0.008), (0.18, -0.005, 0.008), bevel=0.006))
    ring.append(k.box("HUB", m["trim"], (-0.055, -0.06, -0.012), (0.055, 0.03, 0.03), bevel=0.02))
    k.join("STEERING_WHEEL", ring)
    hands = []
    for xs in (-1, 1):
        hands.append(k.box("HAND", m["skin"], (DRIVER_X + xs * 0.19 - 0.04, 0.90, 0.31), (DRIVER_X + xs * 0.19 + 0.04, 1.0, 0.37), bevel=0.02))
        hands.append(k.box("ARM", m["skin"], (DRIVER_X + xs * 0.24 - 0.035, 0.85, 0.0), (DRIVER_X + xs * 0.24 + 0.035, 0.93, 0.32), bevel=0.02))
    k.join("HANDS", hands)
    k.join("TRIMS", [k.box("DOOR_L", m["dash"], (-0.80, 0.35, -0.45), (-0.74, 0.92, 0.60), bevel=0.02),
                     k.box("DOOR_R", m["dash"], (0.74, 0.35, -0.45), (0.80, 0.92, 0.60), bevel=0.02),
                     k.box("FLOOR", m["trim"], (-0.74, 0.28, -1.5), (0.74, 0.33, 0.80)),
                     k.box("HEADLINER", m["dash"], (-0.66, 1.33, -1.55), (0.66, 1.36, 0.30)),
                     k.box("PARCEL", m["dash"], (-0.74, 0.85, -1.75), (0.74, 0.88, -1.20))])
    k.export(OUT / "velkor_cabin.glb")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    build_cabin()
    build_outside()
