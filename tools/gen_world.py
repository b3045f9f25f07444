#!/usr/bin/env python3
"""Generates the free-ride world (scene 1) from its authored inputs in assets/world/ (spawns.json,
map0.json, map1.json, map2.json):

- assets/scenes/1_world.json: the scene with map 0 (the summer map: OLD_MAP, OLD_MAP2, SUMMER_ROAD,
  WAYPOINT_SUMMER) and map 2's roads and routes (SNOW_ROAD, WAYPOINT_SNOW, WAYPOINT_SNOW2);
- assets/prefabs/NEW_MAP.json, NEW_MAP2.json: the templates of map 1 and map 2;
- assets/prefabs/WORLD_*.json: the stand-ins of houses, trees and props (models replace them);
- assets/meshes/W*.json: terrains and road meshes, read when a map is built;
- assets/world.json: the world's materials;
- assets/world/sites.json: the named sites later systems place things at;
- assets/world/graph.json: the road graph path agents route along.

    python3 tools/gen_world.py [--plot FILE.ppm]

Other systems put their own content into the world through a module of theirs named in EXTENSIONS:
it has extend(world), called with a World once the maps are laid out.
"""
import importlib
import json
import math
import random
import sys
from pathlib import Path

import world_numpy  # noqa: F401
import numpy as np

import world_ground as wg
import world_life as life
import world_props as props
import world_roads as wr
import world_roadside
import world_splat
import world_textures
import world_tracks
import gen_freeride as freeride
from scenejson import height_map, r, scene_file, vec, write_json

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
WORLD_IN = ASSETS / "world"
CELL = 4.0
MESH_CHUNK = 64  # road samples per road mesh piece (256 m), so far pieces are culled
WAYPOINT_EVERY = 4  # road samples between traffic waypoints (16 m)
SURFACES = {  # physics material, drawn material
    "asphalt": ("ASPHALT", "WORLD_ASPHALT"),
    "dirt": ("GRASS", "WORLD_DIRT"),
    "snow": ("ASPHALT", "WORLD_SNOW_ROAD"),
}
GROUND_MATERIAL = {0: "WORLD_GRASS", 1: "WORLD_GRASS2", 2: "WORLD_SNOW"}
# Modules (in tools/) that add content to the world, one a line: each has extend(world).
EXTENSIONS = [
    "gen_story",
    "world_sliding",
]


def load(name):
    with open(WORLD_IN / name, encoding="utf-8") as f:
        return json.load(f)


# --------------------------------------------------------------------------------------------
# One map: ground, roads, water


class Map:
    def __init__(self, index, layout, spawns):
        self.index = index
        self.layout = layout
        self.spawns = spawns
        pins = [(x, z, y - wr.LIFT, wg.SPAWN_FLAT) for x, y, z, _ in spawns]
        pins += [tuple(p) for p in layout.get("pins", [])]
        self.roads = wr.sample_roads(layout, spawns, pins)
        self.ground = wg.Ground(layout, pins)
        wr.set_heights(self.roads, self.ground, layout.get("fords", []))
        self.check()
        x0, z0, x1, z1 = layout["area"]
        self.origin = (x0, z0)
        self.nx = int((x1 - x0) / CELL) + 1
        self.nz = int((z1 - z0) / CELL) + 1
        gx = x0 + np.arange(self.nx) * CELL
        gz = z0 + np.arange(self.nz) * CELL
        X, Z = np.meshgrid(gx, gz)
        self.heights = wg.flatten_under_roads(self.ground.carved(X, Z), self.origin, CELL, self.roads)
        self.pieces = {}  # road name: its mesh pieces, once written

    def check(self):
        for road in self.roads:
            rad = wr.min_radius(road)
            if rad < (40 if road["loop"] else 10):
                sys.exit("gen_world: map %d road %s bends with a %.0f m radius" % (self.index, road["name"], rad))
        for k, (x, y, z, yaw) in enumerate(self.spawns):
            hx, hz = wr.heading(yaw)
            ok = False
            for road in self.roads:
                i, _ = wr.nearest_on(road["xz"], (x, z))
                t, _ = wr.frames(road["xz"], road["closed"])
                off = float(wg.polyline_distance(np.array(x), np.array(z), road["xz"][max(i - 1, 0):i + 2]))
                along = abs(t[i][0] * hx + t[i][1] * hz)
                ok |= off < 0.5 and abs(road["y"][i] - y) < 0.1 and along > 0.99
            if not ok:
                sys.exit("gen_world: map %d spawn %d is not on a road at its height and heading" % (self.index, k))

    def road(self, name):
        return next(rd for rd in self.roads if rd["name"] == name)

    def ground_at(self, x, z):
        """Height of the final terrain grid (bilinear), for placing things on it."""
        fx = (x - self.origin[0]) / CELL
        fz = (z - self.origin[1]) / CELL
        i = min(max(int(fx), 0), self.nx - 2)
        j = min(max(int(fz), 0), self.nz - 2)
        u, v = min(max(fx - i, 0), 1), min(max(fz - j, 0), 1)
        h = self.heights
        return float((h[j, i] * (1 - u) + h[j, i + 1] * u) * (1 - v) + (h[j + 1, i] * (1 - u) + h[j + 1, i + 1] * u) * v)

    def road_clearance(self, x, z):
        """Distance from a point to the nearest road's edge (negative on a road)."""
        best = math.inf
        for road in self.roads:
            _, d = wr.nearest_on(road["xz"], (x, z))
            best = min(best, d - road["width"] / 2)
        return best

    def on_water(self, x, z):
        wet = False
        for lake in self.layout.get("lakes", []):
            wet |= math.hypot(x - lake["centre"][0], z - lake["centre"][1]) < lake["radius"] + 8
        for river in self.layout.get("rivers", []):
            wet |= float(wg.polyline_distance(np.array(x), np.array(z), river["points"])) < river["width"] / 2 + 30
        return wet

    def point_on(self, road_name, near):
        rd = self.road(road_name)
        k, _ = wr.nearest_on(rd["xz"], near)
        t, _ = wr.frames(rd["xz"], rd["closed"])
        return rd, k, float(math.degrees(math.atan2(t[k][0], t[k][1])))


# --------------------------------------------------------------------------------------------
# Meshes


def mesh_name(m, what):
    return "W%d_%s" % (m.index, what)


def write_mesh(name, doc):
    write_json(ASSETS / "meshes" / (name + ".json"), doc, compact=True)


def terrain_mesh(m):
    """The map's height field as a 16-bit height map file, and its catalogue entry."""
    name = mesh_name(m, "TERRAIN")
    lo, hi = r(float(m.heights.min()) - 0.5), r(float(m.heights.max()) + 0.5)
    return name, {"heightfield": height_map(ASSETS, name, ((m.nx - 1) * CELL, (m.nz - 1) * CELL), (m.nx, m.nz),
                                            m.heights.ravel().tolist(), lo, hi)}


def strip(xz, y, right, offsets, run, lift=0.0):
    """A ribbon between two lateral offsets along the samples: vertices, uvs, triangles facing up."""
    verts, uvs, tris = [], [], []
    for k in range(len(xz)):
        for side, off in enumerate(offsets):
            verts.append(vec(xz[k][0] + right[k][0] * off, y[k] + lift, xz[k][1] + right[k][1] * off))
            uvs.append([side, r(run[k])])
    for k in range(len(xz) - 1):
        i = 2 * k
        # Left edge first: with +x right and +z forward, (b - a) x (c - a) points up.
        tris += [i, i + 2, i + 1, i + 1, i + 2, i + 3]
    return verts, uvs, tris


def merge(parts):
    verts, uvs, tris = [], [], []
    for v, u, t in parts:
        base = len(verts)
        verts += v
        uvs += u
        tris += [base + i for i in t]
    return {"vertices": verts, "triangles": tris, "uvs": uvs}


def road_pieces(m, road):
    """(surface mesh, marking mesh or None) names for each piece of a road, its meshes written the
    first time a road is asked for (the surface and the markings objects both ask)."""
    done = m.pieces.get(road["name"])
    if done is None:
        done = m.pieces[road["name"]] = write_road_pieces(m, road)
    return done


def write_road_pieces(m, road):
    xz, y = road["xz"], road["y"]
    _, right = wr.frames(xz, road["closed"])
    hw = road["width"] / 2
    pieces = []
    # Markings are drawn on asphalt roads only, whose junctions with earlier roads keep them above.
    for n, a in enumerate(range(0, len(xz) - 1, MESH_CHUNK)):
        b = min(a + MESH_CHUNK + 1, len(xz))
        sl = slice(a, b)
        run = road["s"][sl] / road["width"]
        surface = merge([strip(xz[sl], y[sl], right[sl], (-hw, hw), run)])
        surface["vertices"] = [vec(*v) for v in wr.under_earlier_roads(m.roads, road, np.array(surface["vertices"]))]
        sname = mesh_name(m, "%s_%d" % (road["name"], n))
        write_mesh(sname, surface)
        mname = None
        if road["surface"] == "asphalt":
            parts = [strip(xz[sl], y[sl], right[sl], (e - 0.06, e + 0.06), run, 0.012) for e in (-hw + 0.3, hw - 0.3)]
            for k in range(a, b - 1, 2):  # 4 m dashes, 4 m gaps along the centre
                parts.append(strip(xz[k:k + 2], y[k:k + 2], right[k:k + 2], (-0.07, 0.07), road["s"][k:k + 2], 0.014))
            mname = sname + "_MARKS"
            write_mesh(mname, merge(parts))
        pieces.append((sname, mname))
    return pieces


def roads_object(m, name, surfaces, active=True, markings=True):
    """The roads of the given surfaces: what the weather retextures are the paved ones, so dirt
    tracks are kept in an object of their own."""
    surface, marks = [], []
    for road in (rd for rd in m.roads if rd["surface"] in surfaces):
        phys, mat = SURFACES[road["surface"]]
        for sname, mname in road_pieces(m, road):
            surface.append({"name": sname, "components": [
                {"type": "MeshCollider", "fields": {"mesh": sname, "material": phys}},
                {"type": "MeshRenderer", "fields": {"mesh": sname, "material": mat, "cast_shadows": False}}]})
            if mname:
                marks.append({"name": mname, "components": [
                    {"type": "MeshRenderer", "fields": {"mesh": mname, "material": "WORLD_MARKING", "cast_shadows": False}}]})
    o = {"name": name, "children": [{"name": "SURFACE", "children": surface}]}
    if markings:
        o["children"].append({"name": "MARKINGS", "children": marks})
    if not active:
        o["active"] = False
    return o


def markings_object(m):
    return {"name": "MARKINGS", "children": [
        {"name": mname, "components": [{"type": "MeshRenderer", "fields": {
            "mesh": mname, "material": "WORLD_MARKING", "cast_shadows": False}}]}
        for road in m.roads for _, mname in road_pieces(m, road) if mname]}


# --------------------------------------------------------------------------------------------
# Traffic loops and the road graph


def lane_points(road, side, every=WAYPOINT_EVERY):
    """Points along the right-hand lane (side 1) or the opposite lane in reverse (side -1)."""
    xz, y = road["xz"], road["y"]
    _, right = wr.frames(xz, road["closed"])
    off = road["width"] / 4
    idx = list(range(0, len(xz) - 1, every))
    pts = [vec(xz[k][0] + right[k][0] * off * side, y[k] + 0.3, xz[k][1] + right[k][1] * off * side) for k in idx]
    return pts if side > 0 else pts[::-1]


def route(name, points, active=True):
    o = {"name": name, "children": [{"name": "WP%03d" % k, "position": p} for k, p in enumerate(points)]}
    if not active:
        o["active"] = False
    return o


def routes(m):
    loop = next(rd for rd in m.roads if rd["loop"])
    return route("WAYpoints", lane_points(loop, 1)), route("WAYpoints_INVER", lane_points(loop, -1))


def graph(m, every=3):
    """Nodes every few samples along every road, edges along roads both ways, and a junction edge
    wherever a node of one road lies within its half-width of another road's node."""
    nodes, edges = [], []
    per_road = []
    for road in m.roads:
        idx = list(range(0, len(road["xz"]), every))
        if idx[-1] != len(road["xz"]) - 1:
            idx.append(len(road["xz"]) - 1)
        first = len(nodes)
        for k in idx:
            nodes.append(vec(road["xz"][k][0], road["y"][k], road["xz"][k][1]))
        ids = list(range(first, len(nodes)))
        edges += [[a, b] for a, b in zip(ids, ids[1:])]
        if road["closed"]:
            edges.append([ids[-1], ids[0]])
        per_road.append((road, ids))
    pts = np.array([[n[0], n[2]] for n in nodes])
    for i, (road, ids) in enumerate(per_road):
        for j, (other, oids) in enumerate(per_road):
            if j <= i:
                continue
            reach = max(road["width"], other["width"]) / 2 + wr.SPACING * every / 2
            a = pts[ids]
            b = pts[oids]
            d = np.hypot(a[:, None, 0] - b[None, :, 0], a[:, None, 1] - b[None, :, 1])
            for ka, kb in zip(*np.nonzero(d < reach)):
                edges.append([ids[ka], oids[kb]])
    return {"nodes": nodes, "edges": edges, "roads": [{"name": rd["name"], "surface": rd["surface"],
                                                        "nodes": [ids[0], ids[-1]]} for rd, ids in per_road]}


# --------------------------------------------------------------------------------------------
# Named sites


def sites(m):
    out = {}
    for k, (x, y, z, yaw) in enumerate(m.spawns):
        out["SPAWN_%d" % k] = {"kind": "spawn", "position": [x, y, z], "yaw": yaw}
    for name, s in m.layout.get("sites", {}).items():
        if "road" in s:
            rd, k, yaw = m.point_on(s["road"], s["near"])
            pos = vec(rd["xz"][k][0], rd["y"][k], rd["xz"][k][1])
            yaw += 180 if s.get("reverse") else 0
        else:
            x, z = s["at"]
            pos, yaw = vec(x, m.ground_at(x, z), z), s.get("yaw", 0)
        out[name] = {"kind": s["kind"], "position": pos, "yaw": r(yaw % 360)}
        if "size" in s:
            out[name]["size"] = s["size"]
    for f in m.layout.get("fords", []):
        x, z = f["at"]
        out[f["name"]] = {"kind": "ford", "position": vec(x, f["road_height"], z), "yaw": 0}
    if "drift" in m.layout:
        d = m.layout["drift"]
        x, y, z, yaw = d["start"]
        out["DRIFT_ZONE"] = {"kind": "drift", "position": [x, y, z], "yaw": yaw, "size": d["size"]}
    if "rally" in m.layout:
        ra = m.layout["rally"]
        x, y, z, yaw = ra["start"]
        out["RALLY_START"] = {"kind": "rally", "position": [x, y, z], "yaw": yaw}
        rd = m.road(ra["road"])
        for g, frac in enumerate(ra["gates"]):
            k = int(frac * (len(rd["xz"]) - 1))
            t, _ = wr.frames(rd["xz"], True)
            out["RALLY_GATE_%d" % (g + 1)] = {"kind": "rally_gate", "position": vec(rd["xz"][k][0], rd["y"][k], rd["xz"][k][1]),
                                              "yaw": r(math.degrees(math.atan2(t[k][0], t[k][1]))), "width": rd["width"]}
        out["RALLY_FINISH"] = {"kind": "rally_finish", "position": [x, y, z], "yaw": yaw, "width": rd["width"]}
        lo, hi = rd["xz"].min(axis=0) - 40, rd["xz"].max(axis=0) + 40
        out["RALLY_TRACK"] = {"kind": "rally_track", "position": vec((lo[0] + hi[0]) / 2, y, (lo[1] + hi[1]) / 2),
                              "yaw": 0, "size": vec(hi[0] - lo[0], 40, hi[1] - lo[1])}
    return out


# --------------------------------------------------------------------------------------------
# Map content


def terrain_object(m):
    name = mesh_name(m, "TERRAIN")
    return {"name": "TERRAIN", "position": [m.origin[0], 0, m.origin[1]], "components": [
        {"type": "TerrainCollider", "fields": {"terrain": name, "material": "GRASS"}},
        {"type": "Terrain", "fields": {"terrain": name, "material": GROUND_MATERIAL[m.index]}}]}


def map_content(m, rng):
    """Terrain, water, bridges, tunnel, buildings and trees of one map."""
    water = props.water(m)
    kids = [terrain_object(m)]
    if water:
        kids.append({"name": "WATER", "children": water})
    bridges = props.bridges(m, mesh_name, write_mesh)
    if bridges:
        kids.append({"name": "BRIDGES", "children": bridges})
    if "tunnel" in m.layout:
        kids.append(props.tunnel(m))
    placed = props.areas(m, rng) + world_roadside.roadside(m, rng, mesh_name, write_mesh)
    placed += world_tracks.track_props(m, sites(m))
    placed.append({"name": "BUSHES", "children": world_roadside.bushes(m, [o for a in placed for o in a["children"]])})
    for o in placed:
        o["children"] = props.compact(o["children"])
    kids += placed
    kids += props.site_props(m, sites(m))
    kids += props.lake_haze(m)
    kids += [props.windmill(m, *w) for w in m.layout.get("windmills", [])]
    kids += [props.belt(m, *b) for b in m.layout.get("conveyors", [])]
    kids += [props.yard_sign(m, *s) for s in m.layout.get("signs", [])]
    kids += [props.windsock(m, x + 8, z) for x, z in m.layout.get("signs", [])]
    kids += life.map_life(m, sites(m), *routes(m))
    kids += freeride.map_objects(m, sites(m))
    return kids


# --------------------------------------------------------------------------------------------
# Scene and templates


def scene(maps, spawns):
    m0, m1, m2 = maps
    rng = random.Random(1)
    content0 = map_content(m0, rng)
    # OLD_MAP holds the ground and what a car meets; OLD_MAP2 the scenery around it. Both lie
    # hidden in the file and the location manager shows them on map 0: on maps 1 and 2, which
    # remove them, their scatters and colliders are never built.
    solid = [o for o in content0 if o["name"] in ("TERRAIN", "WATER", "BRIDGES", "TUNNEL", "SITES")]
    scenery = [o for o in content0 if o not in solid]
    objects = props.world_rig(spawns)
    objects += [
        # The weather retextures every road surface under ROADS; map 0's lane markings stay white
        # with the rest of map 0 (the snow roads have none).
        {"name": "OLD_MAP", "active": False,
         "children": solid + [markings_object(m0), roads_object(m0, "DIRT_ROADS", ("dirt",))]},
        {"name": "OLD_MAP2", "active": False, "children": scenery},
        {"name": "ROADS", "children": [roads_object(m0, "SUMMER_ROAD", ("asphalt",), markings=False),
                                       roads_object(m2, "SNOW_ROAD", ("snow",), active=False, markings=False)]},
        {"name": "WAYPOINT_SUMMER", "children": list(routes(m0))},
        {"name": "WAYPOINT_SNOW", "active": False, "children": [routes(m2)[0]]},
        {"name": "WAYPOINT_SNOW2", "active": False, "children": [routes(m2)[1]]},
    ]
    objects += [{"name": "MISSION_NMANAGER" + s, "active": False} for s in ("", "2", "3", "4", "5", "6")]
    objects += props.screen_effects()
    objects.append(props.location_manager())
    life.dress_world(objects, maps, sites)
    return {"name": "world", "objects": freeride.add_to_world(objects)}


def new_map(m, name, roads_name):
    rng = random.Random(10 + m.index)
    loop, inver = routes(m)
    kids = map_content(m, rng) + [roads_object(m, roads_name, ("asphalt",), markings=False),
                                  markings_object(m), roads_object(m, "DIRT_ROADS", ("dirt",)),
                                  {"name": "ROUTES", "children": [loop, inver]}]
    return {"name": name, "children": kids}


def new_map2(m):
    rng = random.Random(12)
    return {"name": "NEW_MAP2", "children": map_content(m, rng)}


# --------------------------------------------------------------------------------------------
# Plot for looking at the layout by eye


def plot(maps, path, scale=2.0):
    w, h = int(3900 / scale), int(4000 / scale)
    img = np.zeros((h, w, 3), dtype=np.uint8)
    for m in maps:
        lo, hi = m.heights.min(), m.heights.max()
        for j in range(0, m.nz, 1):
            for i in range(0, m.nx, 1):
                x, z = m.origin[0] + i * CELL, m.origin[1] + j * CELL
                px, pz = int(x / scale), h - 1 - int(z / scale)
                if 0 <= px < w and 0 <= pz < h:
                    v = m.heights[j, i]
                    g = int(60 + 150 * (v - 8) / 25)
                    img[pz, px] = (0, 0, 160) if v < 11.4 else (g // 2, min(g, 255), g // 3)
        for road in m.roads:
            col = {"asphalt": (255, 255, 255), "dirt": (200, 140, 60), "snow": (160, 220, 255)}[road["surface"]]
            for k, (x, z) in enumerate(road["xz"]):
                px, pz = int(x / scale), h - 1 - int(z / scale)
                if 0 <= px < w and 0 <= pz < h:
                    img[pz, px] = (255, 0, 0) if road["bridge"][k] else ((0, 255, 255) if road["ford"][k] else col)
        for x, y, z, yaw in m.spawns:
            px, pz = int(x / scale), h - 1 - int(z / scale)
            img[max(pz - 3, 0):pz + 4, max(px - 3, 0):px + 4] = (255, 0, 255)
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h))
        f.write(img.tobytes())


class World:
    """What an extension sees and adds to: the three maps (Map, with roads, ground_at, road_clearance),
    their named sites, the scene and the two map templates."""

    def __init__(self, maps, scene_doc, templates):
        self.maps = maps
        self.sites = {m.index: sites(m) for m in maps}
        self.scene = scene_doc
        self.templates = templates

    def add(self, map_index, obj):
        """Adds an object that belongs to one map: it is shown only while that map is."""
        if map_index == 0:
            holder = next(o for o in self.scene["objects"] if o["name"] == "OLD_MAP2")
        else:
            holder = self.templates["NEW_MAP" if map_index == 1 else "NEW_MAP2"]
        holder["children"].append(obj)

    def add_to_scene(self, obj):
        """Adds an object of every map, before the location manager (which stays last)."""
        objects = self.scene["objects"]
        objects.insert(len(objects) - 1, obj)


def main():
    spawns = load("spawns.json")
    maps = [Map(k, load("map%d.json" % k), spawns[str(k)]) for k in range(3)]
    if "--plot" in sys.argv:
        plot(maps, sys.argv[sys.argv.index("--plot") + 1])
        return
    meshes = ASSETS / "meshes"
    for old in list(meshes.glob("W*.json")) + list((ASSETS / "terrain").glob("W*.r16")) + \
            list((ASSETS / "textures").glob("WORLD_*.rgba")):
        old.unlink()
    for name, doc in {**props.stand_in_prefabs(), **world_roadside.prefabs()}.items():
        write_json(ASSETS / "prefabs" / (name + ".json"), doc)
    catalogue = props.catalogue(maps, {**world_textures.textures(ASSETS), **world_splat.masks(maps, ASSETS)})
    catalogue["materials"].update(world_roadside.MATERIALS)
    catalogue["meshes"] = dict(terrain_mesh(m) for m in maps)
    write_json(ASSETS / "world.json", catalogue, compact=True)
    world = World(maps, scene(maps, spawns), {"NEW_MAP": new_map(maps[1], "NEW_MAP", "ROADS"), "NEW_MAP2": new_map2(maps[2])})
    for name in EXTENSIONS:
        importlib.import_module(name).extend(world)
    for name, doc in world.templates.items():
        write_json(ASSETS / "prefabs" / (name + ".json"), doc, compact=True)
    write_json(scene_file("world"), world.scene, compact=True)
    write_json(WORLD_IN / "sites.json", {str(k): v for k, v in world.sites.items()})
    write_json(WORLD_IN / "graph.json", {str(m.index): graph(m) for m in maps}, compact=True)


if __name__ == "__main__":
    main()
