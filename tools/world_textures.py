"""The world's ground and road textures, painted from tiling noise at build time and written as raw
RGBA files (assets/textures/W_*.rgba, bottom row first) that the catalogue names as "file" textures.

Roads are mapped with u across the road (0 at the left edge, 1 at the right) and v along it (one
road width per repeat), so the road textures paint their edges, ruts and wheel tracks across u.
"""
import world_numpy  # noqa: F401
import numpy as np

SIZE = 256


def noise(rng, scale, size=SIZE, power=2.0):
    """Tiling noise in [0, 1]: white noise filtered in the frequency domain (so it wraps), features
    about size / scale pixels across; power steepens the fall-off of fine detail."""
    f = np.fft.fftfreq(size) * size
    fx, fy = np.meshgrid(f, f)
    k = np.hypot(fx, fy)
    envelope = np.where(k > 0, 1.0 / np.maximum(k / scale, 1.0) ** power, 0.0)
    field = np.real(np.fft.ifft2(np.fft.fft2(rng.standard_normal((size, size))) * envelope))
    lo, hi = np.percentile(field, 1), np.percentile(field, 99)
    return np.clip((field - lo) / (hi - lo), 0, 1)


def mix(a, b, t):
    t = t[..., None]
    return np.asarray(a, float) * (1 - t) + np.asarray(b, float) * t


def band(u, centre, half, soft):
    """1 inside |u - centre| < half, fading to 0 over soft."""
    return np.clip((half + soft - np.abs(u - centre)) / soft, 0, 1)


def across():
    u = (np.arange(SIZE) + 0.5) / SIZE
    return np.tile(u, (SIZE, 1))


def grass(rng, base, dry, dark, soil, soil_share):
    g = mix(base, dark, noise(rng, 6))
    g = mix(g, dry, np.clip(noise(rng, 24, power=1.2) * 1.6 - 0.7, 0, 1))  # sun-dried tufts
    blades = noise(rng, 90, power=0.6)
    g *= (0.86 + 0.28 * blades)[..., None]
    bare = np.clip((noise(rng, 4) - (1 - soil_share)) * 6, 0, 1)  # bare patches
    return mix(g, soil, bare * (0.6 + 0.4 * noise(rng, 40, power=1)))


def snow(rng):
    # Under the winter sun full white burns out: the drifts stay a little grey-blue so they show.
    s = mix((198, 208, 222), (238, 242, 248), noise(rng, 5))
    s = mix(s, (172, 188, 210), np.clip(noise(rng, 14) * 2 - 1.1, 0, 1))  # blue hollows
    sparkle = noise(rng, 120, power=0.3) > 0.9
    s[sparkle] = (255, 255, 255)
    return s


def asphalt(rng):
    u = across()
    grain = noise(rng, 100, power=0.5)
    a = mix((58, 58, 62), (86, 86, 90), grain)
    a = mix(a, (48, 48, 52), np.clip(noise(rng, 3) * 1.4 - 0.5, 0, 1) * 0.6)  # old patches
    worn = band(u, 0.27, 0.06, 0.06) + band(u, 0.73, 0.06, 0.06)  # wheel tracks, polished lighter
    a = mix(a, (96, 96, 98), worn * 0.35)
    crack = np.abs(noise(rng, 10, power=1.6) - 0.5) < 0.012
    a[crack] *= 0.6
    # Broken edges: gravel and earth eat into the last few per cent of the width.
    ragged = 0.035 + 0.03 * noise(rng, 12, power=1.0)
    edge = np.clip((ragged - np.minimum(u, 1 - u)) * 60, 0, 1)
    gravel = mix((104, 96, 82), (130, 122, 106), noise(rng, 110, power=0.4))
    return mix(a, gravel, edge)


def dirt(rng):
    u = across()
    d = mix((104, 80, 54), (136, 108, 76), noise(rng, 8))
    d *= (0.85 + 0.3 * noise(rng, 100, power=0.5))[..., None]
    ruts = band(u, 0.28, 0.05, 0.05) + band(u, 0.72, 0.05, 0.05)
    d = mix(d, (84, 64, 44), ruts * 0.7)
    middle = band(u, 0.5, 0.06, 0.05) * np.clip(noise(rng, 6) * 1.5 - 0.2, 0, 1)  # grass between the ruts
    d = mix(d, (86, 112, 52), middle * 0.8)
    verge = np.clip((0.07 + 0.04 * noise(rng, 10) - np.minimum(u, 1 - u)) * 30, 0, 1)
    return mix(d, (78, 104, 48), verge)


def snow_road(rng):
    """Packed snow, greyer than the fields, with two brown-grey ruts worn by wheels and fresh snow
    heaped along the edges: the road reads on white ground."""
    u = across()
    s = mix((178, 182, 188), (206, 210, 216), noise(rng, 8))
    s *= (0.9 + 0.2 * noise(rng, 100, power=0.5))[..., None]
    wobble = 0.02 * (noise(rng, 3) - 0.5)
    ruts = band(u + wobble, 0.27, 0.055, 0.05) + band(u + wobble, 0.73, 0.055, 0.05)
    s = mix(s, (128, 120, 110), ruts * (0.55 + 0.35 * noise(rng, 30, power=1)))
    bank = np.clip((0.09 + 0.04 * noise(rng, 10) - np.minimum(u, 1 - u)) * 25, 0, 1)
    return mix(s, (240, 244, 250), bank)


def earth(rng):
    """Bare ground for the splat's second layer: a pale, neutral earth with pebbles, which the
    splat mask tints to sand, dust or mud."""
    e = mix((118, 104, 86), (150, 134, 112), noise(rng, 7))
    e *= (0.88 + 0.24 * noise(rng, 110, power=0.5))[..., None]
    pebbles = noise(rng, 80, power=0.4) > 0.86
    e[pebbles] = e[pebbles] * 1.18
    tufts = np.clip(noise(rng, 20, power=1.2) * 2 - 1.3, 0, 1)  # a little grass left in it
    return mix(e, (88, 110, 58), tufts * 0.5)


def write(path, rgb):
    rgba = np.concatenate([np.clip(rgb, 0, 255), np.full(rgb.shape[:2] + (1,), 255.0)], axis=2)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(rgba.round().astype(np.uint8).tobytes())


def textures(assets):
    """Writes the textures; returns their catalogue entries by name."""
    painters = {
        "WORLD_GRASS_TEX": lambda rng: grass(rng, (70, 112, 46), (150, 150, 80), (46, 84, 34), (104, 86, 60), 0.12),
        "WORLD_GRASS2_TEX": lambda rng: grass(rng, (88, 106, 50), (150, 140, 84), (60, 78, 38), (96, 78, 54), 0.2),
        "WORLD_SNOW_TEX": snow,
        "WORLD_ASPHALT_TEX": asphalt,
        "WORLD_DIRT_TEX": dirt,
        "WORLD_SNOW_ROAD_TEX": snow_road,
        "WORLD_EARTH_TEX": earth,
    }
    out = {}
    for seed, (name, paint) in enumerate(painters.items()):
        rel = "textures/%s.rgba" % name
        write(assets / rel, paint(np.random.default_rng(seed + 1)))
        out[name] = {"kind": "file", "file": rel, "size": SIZE}
    return out
