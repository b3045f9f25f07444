"""The free-ride world's people and animals, low-poly: a man and a woman (walkers, sitters and
bandits wear them, in other clothes), a cow, a goat, a dog and a bird.

    blender -b -P tools/art/life.py

writes assets/models/life.glb. Each figure is a top-level part (MAN, WOMAN, COW, GOAT, DOG, BIRD)
whose limbs are parts with their origin at the joint the clips turn (hips, knees, shoulders,
neck, wings), nested as they move: <FIGURE>_LEG_L holds <FIGURE>_SHIN_L holds <FIGURE>_SHOE_L.
Feet on the ground at the origin, facing +z.
"""
import math
import sys
from pathlib import Path

import bpy

sys.path.insert(0, str(Path(__file__).resolve().parent))
import artkit as k  # noqa: E402

OUT = Path(__file__).resolve().parents[2] / "assets" / "models"


def limb(name, mat, top, bottom, r_top, r_bottom, segments=7):
    """A tapered round limb hanging from top (its origin) to bottom, both game points."""
    profile = [(0.0, 0.0), (r_top, 0.0), (r_top, -0.02), (r_bottom, -(top[1] - bottom[1]) + 0.02),
               (r_bottom * 0.7, -(top[1] - bottom[1])), (0.0, -(top[1] - bottom[1]))]
    return k.lathe(name, mat, profile, top, 1, segments, origin=top, axis="y", smooth_angle=50)


def ball(name, mat, centre, radius, squash=1.0, segments=8, origin=None):
    rings = 6
    profile = [(radius * math.sin(math.pi * i / rings), -radius * squash * math.cos(math.pi * i / rings))
               for i in range(rings + 1)]
    profile[0], profile[-1] = (0.0, profile[0][1]), (0.0, profile[-1][1])
    return k.lathe(name, mat, profile, centre, 1, segments, origin=origin or centre, axis="y", smooth_angle=60)


def person(name, m, skirt=False, long_hair=False):
    """1.8 m tall. m: materials shirt, trousers, skin, hair, shoes (and skirt)."""
    parts = {}
    root = k.empty(name)
    body = k.box(name + "_BODY", m["shirt"], (-0.19, 0.9, -0.11), (0.19, 1.5, 0.11), bevel=0.05)
    parts[body] = root
    if skirt:
        parts[k.lathe(name + "_SKIRT", m["skirt"], [(0.0, 0.0), (0.19, 0.0), (0.27, -0.42), (0.0, -0.42)],
                      (0, 0.95, 0), 1, 10, origin=(0, 0, 0), axis="y", smooth_angle=50)] = body
    neck = (0, 1.5, 0)
    head = ball(name + "_HEAD", m["skin"], (0, 1.66, 0.01), 0.11, 1.15, origin=neck)
    parts[head] = root
    hair = ball(name + "_HAIR", m["hair"], (0, 1.69, -0.005), 0.118, 1.0 if not long_hair else 1.35, origin=neck)
    parts[hair] = head
    for side, x in (("L", -1), ("R", 1)):
        shoulder = (x * 0.245, 1.46, 0)
        arm = limb("%s_ARM_%s" % (name, side), m["shirt"], shoulder, (x * 0.26, 0.9, 0), 0.058, 0.045)
        parts[arm] = root
        parts[ball("%s_HAND_%s" % (name, side), m["skin"], (x * 0.26, 0.86, 0.0), 0.045, 1.3,
                   origin=shoulder)] = arm
        hip = (x * 0.1, 0.92, 0)
        knee = (x * 0.1, 0.5, 0)
        leg = limb("%s_LEG_%s" % (name, side), m["trousers"], hip, knee, 0.085, 0.065)
        parts[leg] = root
        shin = limb("%s_SHIN_%s" % (name, side), m["skin"] if skirt else m["trousers"], knee, (x * 0.1, 0.07, 0),
                    0.062 if not skirt else 0.05, 0.05 if not skirt else 0.04)
        parts[shin] = leg
        parts[k.box("%s_SHOE_%s" % (name, side), m["shoes"], (x * 0.1 - 0.055, 0.0, -0.06),
                    (x * 0.1 + 0.055, 0.08, 0.15), origin=knee, bevel=0.02)] = shin
    return parts


def beast(name, m, length, height, width, leg, head_len, extra=()):
    """A four-legged animal, nose to +z: body, head on its neck, four legs with hooves or paws, tail."""
    parts = {}
    root = k.empty(name)
    top = height * 0.82
    body = k.box(name + "_BODY", m["coat"], (-width / 2, leg - 0.04, -length * 0.42), (width / 2, top, length * 0.36),
                 bevel=min(width, top - leg) * 0.3)
    parts[body] = root
    neck = (0, top - 0.05, length * 0.34)
    head = k.box(name + "_HEAD", m["coat"], (-width * 0.28, top - head_len * 0.55, length * 0.36),
                 (width * 0.28, top + head_len * 0.1, length * 0.36 + head_len), origin=neck, bevel=width * 0.08)
    parts[head] = root
    parts[k.box(name + "_NOSE", m["nose"], (-width * 0.2, top - head_len * 0.55, length * 0.36 + head_len * 0.85),
                (width * 0.2, top - head_len * 0.2, length * 0.36 + head_len + 0.02), origin=neck)] = head
    for side, x in (("L", -1), ("R", 1)):
        for end, z in (("F", length * 0.26), ("R", -length * 0.32)):
            hip = (x * width * 0.3, leg, z)
            lg = limb("%s_LEG_%s%s" % (name, end, side), m["coat"], hip, (x * width * 0.3, 0.06, z),
                      width * 0.11, width * 0.08, 6)
            parts[lg] = root
            parts[k.box("%s_FOOT_%s%s" % (name, end, side), m["hoof"], (x * width * 0.3 - width * 0.08, 0.0, z - width * 0.08),
                        (x * width * 0.3 + width * 0.08, 0.07, z + width * 0.1), origin=hip)] = lg
    tail = limb(name + "_TAIL", m["coat"], (0, top - 0.04, -length * 0.42), (0, leg * 0.8, -length * 0.47),
                width * 0.05, width * 0.03, 5)
    parts[tail] = root
    for make, parent_name in extra:
        parts[make(neck)] = {"head": head, "body": body}[parent_name]
    return parts


def bird(name, m):
    parts = {}
    root = k.empty(name)
    body = k.box(name + "_BODY", m["feather"], (-0.06, -0.05, -0.17), (0.06, 0.05, 0.17), bevel=0.04)
    parts[body] = root
    parts[k.box(name + "_HEAD", m["feather"], (-0.04, 0.0, 0.13), (0.04, 0.08, 0.23), bevel=0.03)] = body
    for side, x in (("L", -1), ("R", 1)):
        parts[k.box("%s_WING_%s" % (name, side), m["feather"], (min(0, x * 0.45), -0.01, -0.08),
                    (max(0, x * 0.45), 0.01, 0.1), origin=(x * 0.04, 0, 0))] = root
    return parts


def build():
    k.reset()
    mat = lambda n, c, rough=0.8: k.material(n, c, rough=rough)
    skin, hair, shoes = mat("PEOPLE_SKIN", (0.85, 0.66, 0.53)), mat("PEOPLE_HAIR", (0.22, 0.15, 0.1)), \
        mat("PEOPLE_SHOES", (0.08, 0.07, 0.06))
    everyone = {}
    everyone.update(person("MAN", dict(shirt=mat("PEOPLE_SHIRT_BLUE", (0.25, 0.37, 0.63)),
                                       trousers=mat("PEOPLE_TROUSERS", (0.16, 0.19, 0.25)), skin=skin, hair=hair,
                                       shoes=shoes)))
    everyone.update(person("WOMAN", dict(shirt=mat("PEOPLE_SHIRT_RED", (0.63, 0.19, 0.19)),
                                         trousers=mat("PEOPLE_SHIRT_RED", (0.63, 0.19, 0.19)),
                                         skirt=mat("PEOPLE_SKIRT", (0.2, 0.22, 0.35)), skin=skin,
                                         hair=mat("PEOPLE_HAIR_FAIR", (0.62, 0.48, 0.28)), shoes=shoes),
                           skirt=True, long_hair=True))
    horn = mat("ANIMAL_HORN", (0.85, 0.8, 0.7))
    hoof = mat("ANIMAL_HOOF", (0.12, 0.1, 0.08))

    def horns(name, top, spread, size):
        return lambda neck: k.box(name, horn, (-spread, top, neck[2] + 0.02), (spread, top + size, neck[2] + 0.06), origin=neck)

    everyone.update(beast("COW", dict(coat=mat("ANIMAL_COW", (0.42, 0.29, 0.18)), nose=mat("ANIMAL_MUZZLE", (0.75, 0.55, 0.5)),
                                      hoof=hoof), 2.2, 1.45, 0.8, 0.7, 0.5,
                          [(horns("COW_HORNS", 1.26, 0.26, 0.06), "head"),
                           (lambda neck: k.box("COW_UDDER", mat("ANIMAL_UDDER", (0.9, 0.65, 0.62)), (-0.14, 0.6, -0.55),
                                               (0.14, 0.72, -0.25), bevel=0.04), "body")]))
    everyone.update(beast("GOAT", dict(coat=mat("ANIMAL_GOAT", (0.85, 0.82, 0.75)), nose=mat("ANIMAL_MUZZLE_DARK", (0.3, 0.26, 0.22)),
                                       hoof=hoof), 1.1, 0.85, 0.4, 0.45, 0.3,
                          [(horns("GOAT_HORNS", 0.74, 0.08, 0.14), "head")]))
    everyone.update(beast("DOG", dict(coat=mat("ANIMAL_DOG", (0.54, 0.42, 0.25)), nose=mat("ANIMAL_MUZZLE_DARK", (0.3, 0.26, 0.22)),
                                      hoof=mat("ANIMAL_DOG_PAW", (0.3, 0.24, 0.16))), 0.8, 0.6, 0.3, 0.3, 0.24,
                          [(lambda neck: k.box("DOG_EARS", mat("ANIMAL_DOG_EAR", (0.3, 0.22, 0.14)), (-0.1, 0.52, neck[2] + 0.02),
                                               (0.1, 0.6, neck[2] + 0.07), origin=neck), "head")]))
    everyone.update(bird("BIRD", dict(feather=mat("BIRD", (0.12, 0.12, 0.12)))))
    # Parent once every object's world place is known (a new object's matrix is only its identity).
    bpy.context.view_layer.update()
    for child, parent_obj in everyone.items():
        k.parent(child, parent_obj)
    k.export(OUT / "life.glb")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    build()
