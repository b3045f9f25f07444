"""The free-ride world's kit: trees, bushes, buildings, street furniture and road props (signs, a
bus stop, a billboard, barriers, cones, tyres, the tunnel portal, a bridge) of a late-Soviet town
and its villages, one model file each family, named for the world's stand-in prefabs.

    blender -b -P tools/art/world.py

writes assets/models/world_kit.glb. Each kit piece is a top-level part (BIRCH, PANEL_BLOCK, ...)
whose children are its meshes, one material each; its origin is on the ground at its middle.
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import artkit as k  # noqa: E402

OUT = Path(__file__).resolve().parents[2] / "assets" / "models"


def group(name, parts):
    root = k.empty(name)
    for p in parts:
        k.parent(p, root)
    return root


def facade_uv(cell_w, cell_h):
    """Walls mapped so that one window panel (cell_w × cell_h metres) is one texture tile."""
    def uv(g):
        return ((g[0] + g[2]) / cell_w, g[1] / cell_h)
    return uv


def windows_image(name, frame, wall, glass, seed):
    rnd = random.Random(seed)
    lit = [rnd.random() < 0.15 for _ in range(4)]

    def px(x, y):
        if 14 <= x < 50 and 18 <= y < 52:
            if x in (31, 32) or y in (34, 35) or x < 16 or x >= 48 or y < 20 or y >= 50:
                return frame + (1,)
            return glass + (1,)
        seam = x < 1 or y < 1
        v = 0.9 if seam else 1.0
        return (wall[0] * v, wall[1] * v, wall[2] * v, 1)
    return k.image(name, 64, px)


def tree_birch(m):
    parts = [k.lathe("BIRCH_TRUNK", m["birch_bark"], [(0.0, 0.0), (0.16, 0.0), (0.12, 4.0), (0.07, 9.5), (0.0, 10.0)],
                     (0, 0, 0), 1, 7, axis="y", uv=lambda g: (math.atan2(g[2], g[0]), g[1] / 2.0))]
    crown = []
    rnd = random.Random(3)
    for i in range(6):
        a = i * 1.05
        crown.append(k.blob("BIRCH_LEAF_%d" % i, m["leaves"], (math.cos(a) * 1.3, 6.0 + 0.8 * i, math.sin(a) * 1.3),
                            1.9 - 0.1 * i, rnd))
    parts.append(k.join("BIRCH_CROWN", crown))
    return group("BIRCH", parts)


def tree_pine(name, m, needles):
    parts = [k.lathe(name + "_TRUNK", m["bark"], [(0.0, 0.0), (0.22, 0.0), (0.1, 12.0), (0.0, 13.0)], (0, 0, 0), 1, 7,
                     axis="y")]
    cones = []
    for i, (y, r, h) in enumerate(((3.5, 2.4, 4.0), (6.0, 2.0, 3.6), (8.4, 1.5, 3.2), (10.6, 1.0, 2.8))):
        cones.append(k.lathe(name + "_CONE_%d" % i, needles, [(0.0, y - 0.4), (r, y), (0.0, y + h)], (0, 0, 0), 1, 9,
                             axis="y"))
    parts.append(k.join(name + "_CROWN", cones))
    return group(name, parts)


def slab(name, mat, w, h, d, below=6.0, uv=k.side_uv, bevel=0.0):
    return k.box(name, mat, (-w / 2, -below, -d / 2), (w / 2, h, d / 2), uv=uv, bevel=bevel)


def panel_block(name, m, w, h, d, floors):
    cell = h / floors
    walls = slab(name + "_WALLS", m["panel"], w, h, d, uv=facade_uv(3.0, cell))
    roof = k.box(name + "_ROOF", m["roof"], (-w / 2 - 0.2, h, -d / 2 - 0.2), (w / 2 + 0.2, h + 0.5, d / 2 + 0.2))
    canopies = []
    for i in range(max(1, int(w // 15))):
        x = -w / 2 + 15 * (i + 0.5)
        canopies.append(k.box("CANOPY", m["concrete"], (x - 1.4, 2.6, d / 2), (x + 1.4, 2.8, d / 2 + 1.4)))
        canopies.append(k.box("DOOR", m["door"], (x - 0.7, 0.0, d / 2), (x + 0.7, 2.2, d / 2 + 0.05)))
    base = k.box(name + "_BASE", m["concrete"], (-w / 2 - 0.05, -6.0, -d / 2 - 0.05), (w / 2 + 0.05, 0.6, d / 2 + 0.05))
    return group(name, [walls, roof, base, k.join(name + "_ENTRANCES", canopies)])


def gable_house(name, m, roof_mat, w, h, d):
    walls = slab(name + "_WALLS", m["logs"], w, h, d, below=1.5, uv=lambda g: ((g[0] + g[2]) / 4, g[1] / 0.6))
    ridge = h + w * 0.45
    roof = k.morph_box(name + "_ROOF", roof_mat, lambda u, v, q: (
        (u - 0.5) * (w + 0.8) * (1 - q) * 1.0 + (u - 0.5) * 0.05 * q, h - 0.1 + (ridge - h) * q + 0.15 * v,
        (v - 0.5) * (d + 0.8)), 2, 1, 1)
    gables = []
    for s in (-1, 1):
        gables.append(k.morph_box("GABLE", m["logs"], lambda u, v, q, s=s: (
            (u - 0.5) * w * (1 - q), h + (ridge - h - 0.1) * q, s * (d / 2) + (v - 0.5) * 0.1), 1, 1, 1))
    frames, glass = [], []
    for x in (-w / 4, w / 4):
        for s in (-1, 1):
            frames.append(k.box("FRAME", m["frame"], (x - 0.55, 1.0, s * d / 2 - 0.06), (x + 0.55, 2.3, s * d / 2 + 0.06)))
            glass.append(k.box("PANE", m["glass"], (x - 0.42, 1.12, s * d / 2 - 0.08), (x + 0.42, 2.18, s * d / 2 + 0.08)))
    porch = k.box("PORCH", m["wood"], (-0.9, 0.0, d / 2), (0.9, 0.4, d / 2 + 1.2))
    door = k.box("DOOR", m["wood"], (-0.5, 0.4, d / 2), (0.5, 2.3, d / 2 + 0.04))
    chimney = k.box("CHIMNEY", m["brick"], (w * 0.2, h, -0.3), (w * 0.2 + 0.6, ridge + 0.6, 0.3))
    return group(name, [walls, k.join(name + "_ROOF", [roof] + gables[:0]), k.join(name + "_GABLES", gables),
                        k.join(name + "_TRIM", frames + [porch, door]), k.join(name + "_PANES", glass),
                        k.join(name + "_CHIMNEY", [chimney])])


def shed(name, wall_mat, roof_mat, door_mat, w, h, d, door_w):
    body = slab(name + "_WALLS", wall_mat, w, h, d, below=1.0, uv=lambda g: ((g[0] + g[2]) / 0.5, g[1] / 3))
    roof = k.box(name + "_ROOF", roof_mat, (-w / 2 - 0.15, h, -d / 2 - 0.3), (w / 2 + 0.15, h + 0.2, d / 2 + 0.3))
    door = k.box(name + "_DOOR", door_mat, (-door_w / 2, 0, d / 2), (door_w / 2, min(h - 0.3, 4.5), d / 2 + 0.05))
    return group(name, [body, roof, door])


def factory(m):
    w, h, d = 40, 14, 25
    walls = slab("FACTORY_WALLS", m["brick"], w, h * 0.55, d, uv=lambda g: ((g[0] + g[2]) / 1.0, g[1] / 0.5))
    band = k.box("FACTORY_WINDOWS", m["strip"], (-w / 2 - 0.05, 4.0, -d / 2 - 0.05), (w / 2 + 0.05, 6.5, d / 2 + 0.05),
                 uv=lambda g: ((g[0] + g[2]) / 3, (g[1] - 4) / 2.5))
    teeth = []
    for i in range(5):  # a saw-tooth roof
        x0 = -w / 2 + i * w / 5
        teeth.append(k.morph_box("TOOTH", m["roof"], lambda u, v, q, x0=x0: (
            x0 + u * w / 5, h * 0.55 + q * (1 - u) * 3.5, (v - 0.5) * d), 1, 1, 1))
    return group("FACTORY", [walls, band, k.join("FACTORY_ROOF", teeth)])


def chimney(m):
    bands = []
    for i in range(8):
        mat = m["red"] if i % 2 == 0 else m["white"]
        r0, r1 = 1.5 - i * 0.1, 1.5 - (i + 1) * 0.1
        bands.append((mat, k.lathe("BAND_%d" % i, mat, [(0, i * 5.0), (r0, i * 5.0), (r1, (i + 1) * 5.0), (0, (i + 1) * 5.0)],
                                   (0, 0, 0), 1, 12, axis="y")))
    red = k.join("CHIMNEY_RED", [b for mat, b in bands if mat is m["red"]])
    white = k.join("CHIMNEY_WHITE", [b for mat, b in bands if mat is m["white"]])
    return group("CHIMNEY", [red, white])


def street_light(m):
    # The arm reaches 2.7 m towards +z so that, the post standing just off the kerb, the head
    # hangs over the near lane (world_props.STREET_LIGHT_REACH).
    pole = k.lathe("STREET_LIGHT_POLE", m["metal"], [(0, 0), (0.12, 0), (0.07, 7.0), (0, 7.05)], (0, 0, 0), 1, 8, axis="y")
    arm = k.box("ARM", m["metal"], (-0.05, 6.9, 0), (0.05, 7.0, 2.5))
    head = k.box("STREET_LIGHT_HEAD", m["metal"], (-0.22, 6.8, 2.15), (0.22, 6.98, 2.7), bevel=0.05)
    lamp = k.box("STREET_LIGHT_LAMP", m["lamp"], (-0.16, 6.76, 2.2), (0.16, 6.8, 2.65))
    return group("STREET_LIGHT", [k.join("STREET_LIGHT_POLE", [pole, arm, head]), lamp])


def fence(m):
    boards = [k.box("BOARD", m["wood"], (-2 + i * 0.2, 0, -0.02), (-2 + i * 0.2 + 0.15, 1.1 + 0.08 * (i % 2), 0.02))
              for i in range(20)]
    rails = [k.box("RAIL", m["wood"], (-2, y, -0.06), (2, y + 0.08, -0.02)) for y in (0.25, 0.85)]
    return group("FENCE", [k.join("FENCE_BOARDS", boards + rails)])


def small_props(m):
    hay = group("HAYSTACK", [k.lathe("HAYSTACK_HAY", m["hay"], [(0, 0), (1.2, 0), (1.25, 0.8), (0.9, 1.6), (0, 2.1)],
                                     (0, 0, 0), 1, 12, axis="y")])
    bench = group("BENCH", [k.join("BENCH_WOOD", [
        k.box("SEAT", m["wood"], (-1, 0.42, -0.25), (1, 0.48, 0.25)),
        k.box("BACK", m["wood"], (-1, 0.55, -0.28), (1, 0.85, -0.22)),
        k.box("LEG1", m["metal"], (-0.9, 0, -0.2), (-0.85, 0.45, 0.2)),
        k.box("LEG2", m["metal"], (0.85, 0, -0.2), (0.9, 0.45, 0.2))])])
    kiosk = shed("KIOSK", m["kiosk"], m["roof"], m["glass"], 3, 2.6, 2.5, 2.0)
    return [hay, bench, kiosk]


def road_props(m):
    """What stands along the roads: bushes, a road sign, a bus stop, a billboard, a striped
    barrier, cones, a tyre wall, the tunnel's portal and a bridge span."""
    rnd = random.Random(11)
    bush = group("BUSH", [k.join("BUSH_LEAVES", [k.blob("BUSH_%d" % i, m["leaves"], (x, 0.55, z), r, rnd)
                                                   for i, (x, z, r) in enumerate([(0, 0, 0.8), (0.7, 0.2, 0.6),
                                                                                  (-0.6, -0.1, 0.65)])])])
    sign_pole = k.lathe("SIGN_POLE", m["metal"], [(0, 0), (0.04, 0), (0.04, 2.2), (0, 2.2)], (0, 0, 0), 1, 8, axis="y")
    sign = group("ROAD_SIGN", [sign_pole,
                               k.torus("SIGN_RIM", m["sign_red"], (0, 2.4, -0.06), 0.3, 0.05, 24, 6),
                               k.box("SIGN_FACE", m["sign_white"], (-0.2, 2.2, -0.07), (0.2, 2.6, -0.05)),
                               k.box("SIGN_BAR", m["sign_red"], (-0.17, 2.37, -0.08), (0.17, 2.43, -0.07))])
    stop = group("BUS_STOP", [
        k.join("BUS_STOP_CONCRETE", [k.box("BACK", m["concrete"], (-2, 0, 0.6), (2, 2.4, 0.75)),
                                     k.box("SIDE_L", m["concrete"], (-2, 0, -0.6), (-1.85, 2.4, 0.75)),
                                     k.box("SIDE_R", m["concrete"], (1.85, 0, -0.6), (2, 2.4, 0.75)),
                                     k.box("ROOF", m["concrete"], (-2.2, 2.4, -0.9), (2.2, 2.6, 0.85), bevel=0.05)]),
        k.box("BUS_STOP_BENCH", m["wood"], (-1.5, 0.42, 0.2), (1.5, 0.48, 0.55)),
        k.box("BUS_STOP_SIGN", m["sign_yellow"], (2.3, 2.0, -0.9), (2.8, 2.5, -0.86)),
        k.lathe("BUS_STOP_POLE", m["metal"], [(0, 0), (0.04, 0), (0.04, 2.5), (0, 2.5)], (2.55, 0, -0.88), 1, 8,
                axis="y")])
    board = group("BILLBOARD", [
        k.join("BILLBOARD_LEGS", [k.box("LEG", m["metal"], (x - 0.12, 0, -0.1), (x + 0.12, 3.2, 0.1)) for x in (-2.2, 2.2)]),
        k.box("BILLBOARD_BOARD", m["billboard"], (-3.2, 3.0, -0.25), (3.2, 6.0, -0.1),
              uv=lambda g: ((g[0] + 3.2) / 6.4, (g[1] - 3.0) / 3.0))])
    barrier = group("BARRIER", [
        k.join("BARRIER_POSTS", [k.box("POST", m["metal"], (x - 0.05, 0, -0.05), (x + 0.05, 0.8, 0.05)) for x in (-1.8, 1.8)]),
        k.box("BARRIER_RAIL", m["stripes"], (-2, 0.8, -0.08), (2, 1.05, 0.08), uv=lambda g: ((g[0] + 2) / 1.0, 0.5))])
    cone = group("CONE", [k.lathe("CONE_ORANGE", m["orange"], [(0, 0), (0.2, 0), (0.16, 0.2), (0.11, 0.36), (0, 0.36)],
                                  (0, 0, 0), 1, 12, axis="y"),
                          k.lathe("CONE_BAND", m["sign_white"], [(0, 0.36), (0.11, 0.36), (0.07, 0.5), (0.03, 0.62),
                                                                 (0, 0.62)], (0, 0, 0), 1, 12, axis="y")])
    tyres = group("TYRES", [k.join("TYRES_RUBBER", [k.torus("TYRE_%d" % i, m["rubber"], (x, y, 0), 0.24, 0.11, 18, 6)
                                                    for i, (x, y) in enumerate([(-0.5, 0.35), (0, 0.35), (0.5, 0.35),
                                                                                (-0.25, 0.8), (0.25, 0.8)])])])
    w, h = 12, 7
    portal = group("TUNNEL_PORTAL", [
        k.join("TUNNEL_PORTAL_CONCRETE", [k.box("PILLAR_L", m["concrete"], (-w / 2, 0, -0.5), (-w / 2 + 2, h, 0.5)),
                                          k.box("PILLAR_R", m["concrete"], (w / 2 - 2, 0, -0.5), (w / 2, h, 0.5)),
                                          k.box("LINTEL", m["concrete"], (-w / 2, h - 2, -0.5), (w / 2, h, 0.5)),
                                          k.box("CAP", m["concrete"], (-w / 2 - 0.3, h, -0.7), (w / 2 + 0.3, h + 0.4, 0.7))]),
        k.box("TUNNEL_PORTAL_DARK", m["dark"], (-w / 2 + 2, 0, 0.4), (w / 2 - 2, h - 2, 6))])
    span, width = 24, 10
    bridge = group("BRIDGE", [
        k.join("BRIDGE_CONCRETE", [k.box("DECK", m["concrete"], (-span / 2, -0.8, -width / 2), (span / 2, 0, width / 2)),
                                   k.box("PIER_A", m["concrete"], (-span / 4 - 0.6, -8, -width / 2 + 1), (-span / 4 + 0.6, -0.8, width / 2 - 1)),
                                   k.box("PIER_B", m["concrete"], (span / 4 - 0.6, -8, -width / 2 + 1), (span / 4 + 0.6, -0.8, width / 2 - 1))]),
        k.join("BRIDGE_RAILINGS", [k.box("RAIL", m["metal"], (-span / 2, 0.9, z - 0.05), (span / 2, 1.0, z + 0.05))
                                   for z in (-width / 2 + 0.2, width / 2 - 0.2)] +
               [k.box("POST", m["metal"], (x - 0.05, 0, z - 0.05), (x + 0.05, 0.9, z + 0.05))
                for x in range(-span // 2, span // 2 + 1, 2) for z in (-width / 2 + 0.2, width / 2 - 0.2)])])
    return [bush, sign, stop, board, barrier, cone, tyres, portal, bridge]


def billboard_image():
    """A faded poster: sky, a red band with white letters' blocks, a yellow sun."""
    def px(x, y):
        if (x - 48) ** 2 + (y - 44) ** 2 < 64:
            return (0.98, 0.80, 0.25, 1)
        if 10 <= y < 26:
            letter = 6 <= x < 58 and (x // 5) % 2 == 0 and 14 <= y < 22
            return (0.95, 0.95, 0.92, 1) if letter else (0.78, 0.18, 0.14, 1)
        return (0.45, 0.66, 0.82, 1) if y >= 26 else (0.92, 0.90, 0.84, 1)
    return k.image("BILLBOARD_TEX", 64, px)


def build():
    k.reset()
    m = {
        "birch_bark": k.material("KIT_BIRCH_BARK", (1, 1, 1), image=k.image("BIRCH_TEX", 32, lambda x, y: (
            (0.12, 0.12, 0.1, 1) if (y % 11 < 2 and (x * 7 + y) % 5 < 3) else (0.92, 0.91, 0.86, 1)))),
        "bark": k.material("KIT_BARK", (0.36, 0.26, 0.18), rough=0.9),
        "leaves": k.material("KIT_LEAVES", (0.30, 0.50, 0.20), rough=0.9),
        "needles": k.material("KIT_NEEDLES", (0.16, 0.32, 0.17), rough=0.9),
        "snow_needles": k.material("KIT_SNOW_NEEDLES", (0.72, 0.80, 0.78), rough=0.9),
        "panel": k.material("KIT_PANEL", (1, 1, 1), image=windows_image("PANEL_TEX", (0.55, 0.55, 0.52),
                                                                        (0.74, 0.72, 0.66), (0.20, 0.26, 0.32), 1)),
        "roof": k.material("KIT_ROOF", (0.33, 0.33, 0.35), rough=0.8),
        "concrete": k.material("KIT_CONCRETE", (0.58, 0.58, 0.56), rough=0.9),
        "door": k.material("KIT_DOOR", (0.30, 0.22, 0.16)),
        "logs": k.material("KIT_LOGS", (1, 1, 1), image=k.image("LOGS_TEX", 32, lambda x, y: (
            (0.36, 0.24, 0.14, 1) if y % 16 < 2 else (0.55 + 0.04 * ((x // 4) % 2), 0.38, 0.22, 1)))),
        "wood": k.material("KIT_WOOD", (0.45, 0.31, 0.19), rough=0.8),
        "frame": k.material("KIT_FRAME", (0.85, 0.85, 0.80)),
        "glass": k.material("KIT_GLASS", (0.16, 0.22, 0.28), rough=0.1),
        "house_roof": k.material("KIT_HOUSE_ROOF", (0.42, 0.24, 0.18), rough=0.8),
        "snow_roof": k.material("KIT_SNOW_ROOF", (0.92, 0.94, 0.97), rough=0.7),
        "brick": k.material("KIT_BRICK", (1, 1, 1), image=k.image("BRICK_TEX", 32, lambda x, y: (
            (0.62, 0.60, 0.55, 1) if (y % 8 == 0 or (x + (8 if (y // 8) % 2 else 0)) % 16 == 0)
            else (0.55, 0.27, 0.20, 1)))),
        "strip": k.material("KIT_STRIP", (1, 1, 1), image=windows_image("STRIP_TEX", (0.3, 0.3, 0.3),
                                                                        (0.35, 0.35, 0.35), (0.28, 0.34, 0.38), 2)),
        "metal": k.material("KIT_METAL", (0.46, 0.50, 0.52), rough=0.5, metal=0.5),
        "garage": k.material("KIT_GARAGE", (1, 1, 1), image=k.image("CORRUGATED_TEX", 16, lambda x, y: (
            (0.48 + 0.08 * math.sin(x / 16 * 2 * math.pi),) * 3 + (1,)))),
        "garage_door": k.material("KIT_GARAGE_DOOR", (0.26, 0.36, 0.30), rough=0.6),
        "kiosk": k.material("KIT_KIOSK", (0.70, 0.20, 0.16)),
        "red": k.material("KIT_RED", (0.70, 0.16, 0.12)),
        "white": k.material("KIT_WHITE", (0.90, 0.90, 0.88)),
        "hay": k.material("KIT_HAY", (0.80, 0.68, 0.38), rough=1.0),
        "lamp": k.material("WORLD_LAMP", (1.0, 0.94, 0.75), emissive=(1.0, 0.94, 0.75)),
        "sign_red": k.material("KIT_SIGN_RED", (0.80, 0.10, 0.08), rough=0.4),
        "sign_white": k.material("KIT_SIGN_WHITE", (0.95, 0.95, 0.93), rough=0.4),
        "sign_yellow": k.material("KIT_SIGN_YELLOW", (0.95, 0.78, 0.15), rough=0.4),
        "orange": k.material("KIT_ORANGE", (0.95, 0.42, 0.08), rough=0.5),
        "rubber": k.material("KIT_RUBBER", (0.08, 0.08, 0.08), rough=0.9),
        "dark": k.material("KIT_TUNNEL_DARK", (0.03, 0.03, 0.035), rough=1.0),
        "billboard": k.material("KIT_BILLBOARD", (1, 1, 1), image=billboard_image()),
        "stripes": k.material("KIT_STRIPES", (1, 1, 1), image=k.image("STRIPES_TEX", 16, lambda x, y: (
            (0.85, 0.12, 0.10, 1) if (x // 4) % 2 == 0 else (0.95, 0.95, 0.93, 1)))),
    }
    tree_birch(m)
    tree_pine("PINE", m, m["needles"])
    tree_pine("SNOW_PINE", m, m["snow_needles"])
    panel_block("PANEL_BLOCK", m, 60, 15, 12, 5)
    panel_block("TOWER_BLOCK", m, 24, 27, 14, 9)
    gable_house("WOOD_HOUSE", m, m["house_roof"], 8, 4, 7)
    gable_house("WINTER_HOUSE", m, m["snow_roof"], 8, 4, 7)
    shed("GARAGE", m["garage"], m["roof"], m["garage_door"], 3.6, 2.6, 6, 2.6)
    shed("WAREHOUSE", m["garage"], m["roof"], m["garage_door"], 30, 8, 18, 6)
    factory(m)
    chimney(m)
    street_light(m)
    fence(m)
    small_props(m)
    road_props(m)
    k.export(OUT / "world_kit.glb")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    build()
