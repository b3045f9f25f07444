#!/usr/bin/env python3
"""The story missions as content: each map's mission manager with its phone messages, progress
bars, mission title, completion picture and flash, and the stage groups filled with the mission
triggers at the map's sites. A map's story is data (tools/story_map<N>.py: its manager, panels,
bars and missions); this module turns it into scene objects. Run by the world generator
(gen_world.EXTENSIONS) once the maps are laid out:

    extend(world)   fills the map's manager objects (MISSION_NMANAGER...), writes assets/story.json

A story table (STORY in story_map<N>.py) holds:
    manager     (component, object, groups object, handler target)
    stop        the stop zone that raises this map's completion flag (finish_check1 by default)
    clips       further clip fields of the manager, if any: field -> clip
    start       the free-ride start message of the map: (screen, sender, English, Russian)
    bars        bar -> (counter component, English caption, Russian caption)
    missions    one entry per mission, in order: offer / between / final panels, each
                (panel, handler, sender, English, Russian, button English, button Russian),
                and its stages: (group, content[, extras]), content as in stage_objects below,
                extras a dict: "resets" (counters the stage starts afresh), "bandits" (as in
                bandits below)
"""
import importlib
import math

import gen_driving_ui as ui
import ui_style
import world_roads as wr
from gen_driving_ui import obj, rect, stretch, label, image, panel
from scenejson import ROOT, r, vec, write_json

MAPS = [0, 1, 2]  # maps whose story is written as data (story_map<N>.py)
CANVAS_ORDER = 25  # above the free-ride screens (20): a message covers everything
GOLD = "#ffc83a"
SENDER = "#ffd27a"
MESSAGE = "#22303ff2"
BEAM_HEIGHT = 60.0  # the marker column is seen over houses and trees
SEARCH_RUNUP = 10.0  # metres before a search spot where a driver sets off for it


# ------------------------------------------------------------------ the manager's screens


def panel(name, handler, sender, en, ru, button=("Got it", "Понял")):
    """One message of a story table: its panel, the handler its button calls, who sends it, the
    text and the button's words, each in English and Russian."""
    return (name, handler, sender, en, ru, button[0], button[1])


def button(name, en, ru, handler, layout, target, component, color=ui_style.ACCENT):
    binding = {"target": target, "component": component, "handler": handler}
    return obj(name, layout, [image(color), {"type": "Button", "fields": {"on_click": [binding]}}],
               [label("LABEL", en, ru, stretch(), size=26)])


def message_panel(p, target, component):
    """A text message on the phone: who sends it, what it says, the one button that answers."""
    name, handler, sender, en, ru, ok_en, ok_ru = p
    return ui.phone(name, [
        obj("HEAD", rect((0.5, 1), pos=(0, -40), size=(380, 64)), [image(MESSAGE)], [
            label("SENDER", sender[0], sender[1], stretch(), size=26)]),
        obj("BUBBLE", rect((0.5, 1), pos=(0, -250), size=(390, 290)), [image(MESSAGE)], [
            label("TEXT", en, ru, rect((0, 0), (1, 1), size=(-30, -30)), size=25, align=0)]),
        button(handler, ok_en, ok_ru, handler, rect((0.5, 0), pos=(0, 75), size=(320, 90)), target, component),
    ])


def bar(name, component, en, ru):
    """A counter bar at the top of the screen: a caption over a track that fills."""
    return obj(name, rect((0.5, 1), pos=(0, -290), size=(420, 74)), [image("#00000099")], [
        label("CAPTION", en, ru, rect((0.5, 1), pos=(0, -18), size=(400, 30)), size=20),
        obj("TRACK", rect((0.5, 0), pos=(0, 14), size=(396, 22)), [image("#ffffff30")], [
            obj("FILL", stretch(), [image(GOLD, fill_method=1, fill_amount=0, fill_origin=0),
                                    {"type": component}])]),
    ], active=False)


def title_line():
    """The mission title, shown for ten seconds when a mission is accepted."""
    return obj("MISSION_TEXT_OBJ", rect((0.5, 1), pos=(0, -205), size=(560, 64)), [image("#00000080")], [
        obj("MISSION_TEXT", stretch(), [{"type": "Text", "fields": {
            "text": "", "font_size": 34, "alignment": 4, "color": GOLD, "shadow": ui_style.TEXT_SHADOW,
            "raycast_target": False}}])], active=False)


def completion_image():
    return obj("MISSION_COM_IMG", rect((0.5, 0.5), pos=(0, 120), size=(620, 150)), [image("#1c2838e0")], [
        obj("STAR", rect((0, 0.5), pos=(80, 0), size=(96, 96)), [image(GOLD, ui_style.ROUND_SPRITE)]),
        label("TEXT", "Mission complete!", "Задание выполнено!", rect((0.5, 0.5), pos=(50, 0), size=(460, 90)),
              size=42),
    ], active=False)


def screens(story):
    _, _, _, target = story["manager"]
    component = story["manager"][0]
    kids = [message_panel(p, target, component) for m in story["missions"] for p in panels(m)]
    kids += [bar(name, *b) for name, b in story["bars"].items()]
    kids += [title_line(), completion_image()]
    return {"name": "STORY_UI", "components": [
        {"type": "Canvas", "fields": {"reference_resolution": [1280, 720], "match_width_or_height": 0.5,
                                      "sort_order": CANVAS_ORDER}}], "children": kids}


def panels(m):
    return [m["offer"], *m.get("between", []), m["final"]]


# ------------------------------------------------------------------ what stands in a stage


class Place:
    """Where stage content goes on a map: sites from the catalogue and runs along its roads."""

    def __init__(self, m, sites):
        self.m, self.sites = m, sites

    def site(self, name):
        return tuple(self.sites[name]["position"]), self.sites[name]["yaw"]

    def on_road(self, road, near):
        rd, k, yaw = self.m.point_on(road, near)
        return (float(rd["xz"][k][0]), float(rd["y"][k]), float(rd["xz"][k][1])), yaw

    def run(self, road, start, towards, first, step, count):
        """count points along a road from its point nearest start, heading for towards: the first
        one first metres on, then every step metres. Each is (position, yaw, road width); the run
        begins with its own start point, where a driver sets off."""
        rd = self.m.road(road)
        xz, ys = rd["xz"], rd["y"]
        k, _ = wr.nearest_on(xz, start)
        j, _ = wr.nearest_on(xz, towards)
        n = len(xz)
        d = 1 if (j - k) % n < (k - j) % n or not rd["closed"] else -1
        if not rd["closed"]:
            d = 1 if j > k else -1
        out, run, want = [], 0.0, [first + step * i for i in range(count)]
        i = k
        while want:
            a = i
            i = (i + d) % n if rd["closed"] else i + d
            if not 0 <= i < n:
                raise SystemExit("gen_story: road %s ends before %d points from %s" % (road, count, start))
            run += math.hypot(xz[i][0] - xz[a][0], xz[i][1] - xz[a][1])
            if run >= want[0]:
                want.pop(0)
                yaw = math.degrees(math.atan2(xz[i][0] - xz[a][0], xz[i][1] - xz[a][1]))
                out.append(((float(xz[i][0]), float(ys[i]), float(xz[i][1])), yaw, rd["width"]))
        # Set off along the chord to the last point: a car driven straight from here meets them all.
        (lx, _, lz), _, _ = out[-1]
        yaw0 = math.degrees(math.atan2(lx - xz[k][0], lz - xz[k][1]))
        return ((float(xz[k][0]), float(ys[k]), float(xz[k][1])), yaw0), out


def part(name, pos, scale, material, mesh="box", rot=None):
    o = {"name": name, "position": vec(*pos), "scale": vec(*scale),
         "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material, "cast_shadows": False}}]}
    if rot:
        o["rotation"] = vec(*rot)
    return o


def trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "fields": {"is_trigger": True, "size": vec(*size), "center": vec(*center)}}


def placed(name, pos, yaw, components=(), children=()):
    o = {"name": name, "position": vec(*pos), "rotation": [0, r(yaw % 360), 0], "components": list(components)}
    if children:
        o["children"] = list(children)
    return o


def marker(pos, caption):
    """The stage's goal seen from afar: a column of light with a turning arrow over it, and an
    on-screen marker with the goal's name."""
    x, y, z = pos
    return {"name": "MARKER", "position": vec(x, y, z), "components": [
        {"type": "WaypointMarker", "fields": {"target": ".", "label": caption[0], "color": GOLD}},
        {"type": "LANG_CHANGE2", "fields": {"ENG": caption[0], "RUS": caption[1]}}], "children": [
        part("BEAM", (0, BEAM_HEIGHT / 2, 0), (3, BEAM_HEIGHT / 2, 3), "STORY_BEAM", "cylinder"),
        {"name": "ARROW", "position": [0, 10, 0], "components": [{"type": "rotate", "fields": {"rotation_y": 90}}],
         "children": [part("HEAD", (0, 0, 0), (3.4, 3.4, 0.6), "STORY_ARROW", rot=(0, 0, 45)),
                      part("SHAFT", (0, 3.6, 0), (1.3, 4.2, 0.6), "STORY_ARROW")]}]}


def runup(pos, yaw):
    """Where a driver (or a test script) sets off for a run of the stage's targets."""
    return placed("RUNUP", pos, yaw)


def stop_zone(name, pos, yaw, component="finish_check1", fields=None, show=None):
    """Stop the car on the pad: the stage is done (or, as finish_check3, a share is collected)."""
    c = {"type": component}
    if fields:
        c["fields"] = fields
    kids = [part("PAD", (0, 0.05, 0), (9, 1, 9), "STORY_PAD", "plane")]
    if show:
        kids.append(show)
    return placed(name, pos, yaw, [trigger((9, 4, 9), (0, 2, 0)), c], kids)


def gate(name, pos, yaw, width, component):
    """A speed checkpoint across the road: two posts and a banner, driven through."""
    w = width + 4
    return placed(name, pos, yaw, [trigger((w, 5, 3), (0, 2.5, 0)), {"type": component, "fields": {"FIND": "STORY_FIND"}}], [
        part("POST_L", (-w / 2, 2.5, 0), (0.4, 5, 0.4), "STORY_GATE"),
        part("POST_R", (w / 2, 2.5, 0), (0.4, 5, 0.4), "STORY_GATE"),
        part("BANNER", (0, 5, 0), (w + 0.4, 0.7, 0.3), "STORY_GATE_BANNER")])


def billboard(name, pos, yaw, width, side):
    """A campaign billboard on two legs beside the road; driving past it on that side knocks it
    down (its trigger reaches over the lane). The poster is what comes off first."""
    off = width / 2 + 2.5
    rad = math.radians(yaw)
    rx, rz = math.cos(rad) * side, -math.sin(rad) * side  # the road's right, times the side
    x, y, z = pos
    at = (x + rx * off, y, z + rz * off)
    return placed(name, at, yaw, [
        trigger((width + 2, 4, 3), (-side * (off - 0.5), 2, 0)),
        {"type": "DESTROY_3", "fields": {"OBJ": "./POSTER"}}], [
        {"name": "BOARD", "position": [0, 3, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [3.4, 2, 0.3]}}], "children": [
            part("FRAME", (0, 0, 0), (3.4, 2, 0.2), "STORY_BOARD")]},
        part("LEG_L", (-1.3, 1, 0), (0.15, 2, 0.15), "STORY_BOARD"),
        part("LEG_R", (1.3, 1, 0), (0.15, 2, 0.15), "STORY_BOARD"),
        part("POSTER", (0, 3, -0.15 * side), (3.1, 1.7, 0.05), "STORY_POSTER")])


def pickup(name, pos, yaw, width, component, material, size=1.0):
    """A box to drive into: it counts, sounds and is gone."""
    return placed(name, pos, yaw, [trigger((width + 3, 3, 3), (0, 1.5, 0)),
                                   {"type": component, "fields": {"SND": "STORY_PICK"}}], [
        {"name": "BOX", "position": [0, 0.5 * size + 0.1, 0], "components": [{"type": "rotate", "fields": {"rotation_y": 45}}],
         "children": [part("CRATE", (0, 0, 0), (size, size, size), material)]}])


def search_point(name, pos, yaw, component):
    """A spot to search: stop the car on it and look around."""
    return placed(name, pos, yaw, [trigger((8, 4, 8), (0, 2, 0)), {"type": component, "fields": {"SND": "STORY_SEARCH"}}], [
        part("RING", (0, 0.05, 0), (7, 1, 7), "STORY_SEARCH_PAD", "plane"),
        {"name": "SIGN", "position": [0, 2.2, 0], "components": [{"type": "rotate", "fields": {"rotation_y": 60}}],
         "children": [part("MARK", (0, 0, 0), (0.8, 0.8, 0.8), "STORY_ARROW", rot=(45, 0, 45))]}])


def stage_objects(place, content, stop):
    """The stage group's children for one kind of stage content, and where its marker stands.
    stop is the map's stop zone component (each map's zones raise that map's flag)."""
    kind, *args = content
    if kind == "stop":  # ("stop", where, caption)
        where, caption = args
        pos, yaw = locate(place, where)
        return [stop_zone("STOP", pos, yaw, stop)], pos, caption
    if kind == "through":  # ("through", where, caption): finish_check6, driven through
        where, caption = args
        pos, yaw = locate(place, where)
        return [stop_zone("THROUGH", pos, yaw, "finish_check6")], pos, caption
    if kind == "note":  # ("note", where, caption): a step another system counts; only its marker
        where, caption = args
        return [], locate(place, where)[0], caption
    if kind == "meter":  # ("meter", road run, caption): the bar does the counting; a road to do it on
        (road, start, towards), caption = args
        (p0, yaw0), _ = place.run(road, start, towards, 0, 1, 1)
        return [runup(p0, yaw0)], p0, caption
    if kind == "gates":  # ("gates", component, road run, first, step, count, caption)
        component, (road, start, towards), first, step, count, caption = args
        (p0, yaw0), pts = place.run(road, start, towards, first, step, count)
        kids = [gate("GATE_%d" % (k + 1), p, yaw, w, component) for k, (p, yaw, w) in enumerate(pts)]
        return [runup(p0, yaw0)] + kids, p0, caption
    if kind == "billboards":  # ("billboards", road run, first, step, count, caption)
        (road, start, towards), first, step, count, caption = args
        (p0, yaw0), pts = place.run(road, start, towards, first, step, count)
        kids = [billboard("BILLBOARD_%d" % (k + 1), p, yaw, w, 1) for k, (p, yaw, w) in enumerate(pts)]
        return [runup(p0, yaw0)] + kids, p0, caption
    if kind == "pickups":  # ("pickups", component, material, road run, first, step, count, caption)
        component, material, (road, start, towards), first, step, count, caption = args
        (p0, yaw0), pts = place.run(road, start, towards, first, step, count)
        kids = [pickup("PICKUP_%d" % (k + 1), p, yaw, w, component, material) for k, (p, yaw, w) in enumerate(pts)]
        return [runup(p0, yaw0)] + kids, p0, caption
    if kind == "search":  # ("search", component, centre site, [(dx, dz)...], caption)
        component, centre, offsets, caption = args
        (cx, _, cz), _ = locate(place, centre)
        kids = []
        for k, (dx, dz) in enumerate(offsets):
            x, z = cx + dx, cz + dz
            p = (x, place.m.ground_at(x, z), z)
            # Each spot with its own run-up south of it, facing it.
            kids.append(search_point("SPOT_%d" % (k + 1), p, 0, component))
            kids[-1]["children"].append(placed("RUNUP", (0, place.m.ground_at(x, z - SEARCH_RUNUP) - p[1], -SEARCH_RUNUP), 0))
        return kids, (cx, place.m.ground_at(cx, cz), cz), caption
    if kind == "search_road":  # ("search_road", component, road run, first, step, count, caption)
        component, (road, start, towards), first, step, count, caption = args
        (p0, _), pts = place.run(road, start, towards, first, step, count)
        kids = []
        for k, (p, yaw, _) in enumerate(pts):
            kids.append(search_point("SPOT_%d" % (k + 1), p, yaw, component))
            kids[-1]["children"].append(placed("RUNUP", (0, 0, -SEARCH_RUNUP), 0))
        return kids, pts[0][0], caption
    if kind == "shares":  # ("shares", [where...], caption): finish_check3 pads, a quarter each
        wheres, caption = args
        kids = []
        for k, where in enumerate(wheres):
            pos, yaw = locate(place, where)
            coin = part("BAG", (0, 1.2, 0), (1, 1, 1), "STORY_SHARE")
            coin["active"] = False
            kids.append(stop_zone("SHARE_%d" % (k + 1), pos, yaw, "finish_check3",
                                  {"SND": "STORY_PICK", "OBJ": "./BAG"}, coin))
        return kids, locate(place, wheres[0])[0], caption
    raise SystemExit("gen_story: unknown stage content %r" % kind)


def locate(place, where):
    """A site by name, a spot on a road as (road, near), or a point on the ground as (x, z)."""
    if isinstance(where, str):
        return place.site(where)
    if isinstance(where[0], str):
        return place.on_road(*where)
    x, z = where
    return (x, place.m.ground_at(x, z), z), 0


def beside(place, where, side):
    """A spot side metres to the right of a road point (left when negative), facing the road."""
    (x, _, z), yaw = locate(place, where)
    rad = math.radians(yaw)
    x, z = x + math.cos(rad) * side, z - math.sin(rad) * side
    return (x, place.m.ground_at(x, z), z), yaw - math.copysign(90, side)


def bandits(place, entries, ui_path):
    """Bandits of a stage, each one of:
    ("group", where, side)  a standing group side metres off the road at where: staying near
                            them fills the bandit meter
    ("car", where, towards, end_ui, zad_ui)  a bandit car on the road at where, facing the point
                            towards, that follows the player; it stands braked while the panel
                            end_ui is shown and leaves once zad_ui (a panel or a screen) is"""
    out = []
    for k, (kind, where, *args) in enumerate(entries):
        name = "BANDITS_%d" % (k + 1)
        if kind == "group":
            pos, yaw = beside(place, where, args[0])
            out.append({"prefab": "BANDIT_GROUP", "name": name, "position": vec(*pos), "rotation": [0, r(yaw % 360), 0]})
        elif kind == "car":
            towards, end_ui, zad_ui = args
            (x, y, z), _ = locate(place, where)
            yaw = math.degrees(math.atan2(towards[0] - x, towards[1] - z))
            screen = lambda o: o if o.startswith("/") else ui_path + o
            out.append({"prefab": "BANDIT_CAR", "name": name, "position": vec(x, y + 0.1, z),
                        "rotation": [0, r(yaw % 360), 0], "override": {"CAR": {"components": {"BANDIT_AI": {
                            "END_UI": screen(end_ui), "ZAD_UI": screen(zad_ui)}}}}})
        else:
            raise SystemExit("gen_story: unknown bandit %r" % kind)
    return out


def stage_group(place, stage, stop, ui_path):
    """A stage: its content, its marker, its bandits and any counters it starts afresh (a bar
    component on a bare object resets its counter when the stage is first shown)."""
    name, content, *extras = stage
    extras = extras[0] if extras else {}
    kids, goal, caption = stage_objects(place, content, stop)
    kids += [{"name": "RESET_" + c, "components": [{"type": c}]} for c in extras.get("resets", [])]
    kids += bandits(place, extras.get("bandits", []), ui_path)
    return {"name": name, "active": False, "children": kids + [marker(goal, caption)]}


# ------------------------------------------------------------------ the manager


def manager_fields(story):
    """Every object field of the machine: panels and the groups of the stage table, in the scene."""
    component, obj_name, groups_name, _ = story["manager"]
    ui_path = "/%s/STORY_UI/" % obj_name
    f = {**story.get("clips", {}), "EFFFECT1": "/DRIVING_UI/Main Camera", "UI": "/DRIVING_UI/UI", "FX": "/DRIVING_UI/Main Camera/FX",
         "MISSION_COM_IMG": ui_path + "MISSION_COM_IMG", "MISSION_TEXT_OBJ": ui_path + "MISSION_TEXT_OBJ",
         "MISSION_TEXT": ui_path + "MISSION_TEXT_OBJ/MISSION_TEXT",
         "SMS": "STORY_SMS", "OK": "STORY_OK", "COMPLETE": "STORY_COMPLETE", "CAR_DOOR": "STORY_DOOR",
         "MUSIC_1": "STORY_MUSIC_1", "MUSIC_2": "STORY_MUSIC_2"}
    for m in story["missions"]:
        for p in panels(m):
            f[p[0]] = ui_path + p[0]
        for group, *_ in m["stages"]:
            f[group] = "/%s/%s" % (groups_name, group)
    for name in story["bars"]:
        f[name] = ui_path + name
    return f


def start_message(story):
    """The map's free-ride start message tells the opening of its story."""
    screen, sender, en, ru = story["start"]
    texts = lambda e, r_: {"components": {"Text": {"text": e}, "LANG_CHANGE": {"ENG": e, "RUS": r_}}}
    return {screen + "/SCREEN/TITLE": texts(*sender), screen + "/SCREEN/BODY": texts(en, ru)}


def build(world, index):
    story = importlib.import_module("story_map%d" % index).STORY
    m = world.maps[index]
    place = Place(m, world.sites[index])
    component, obj_name, groups_name, _ = story["manager"]
    objects = world.scene["objects"]
    holder = next(o for o in objects if o.get("name") == obj_name)
    holder["components"] = [{"type": component, "fields": manager_fields(story)}]
    holder["children"] = [screens(story)]
    groups = next(o for o in objects if o.get("name") == groups_name)
    stop = story.get("stop", "finish_check1")
    ui_path = "/%s/STORY_UI/" % obj_name
    groups["children"] = [stage_group(place, st, stop, ui_path) for ms in story["missions"] for st in ms["stages"]]
    rig = next(o for o in objects if o.get("prefab") == "DRIVING_UI")
    rig["override"].update(start_message(story))
    if "burnt" in story:
        world.add(index, burnt_sheds(place, *story["burnt"]))


def burnt_sheds(place, component, spots):
    """Sheds that take on their burnt look with the story (the component swaps the material)."""
    kids = []
    for k, (x, z) in enumerate(spots):
        y = place.m.ground_at(x, z)
        shed = part("SHED_%d" % (k + 1), (x, y + 1.6, z), (4, 3.2, 5), "STORY_SHED")
        shed["components"][0]["fields"]["cast_shadows"] = True
        shed["components"] += [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                               {"type": component, "fields": {"NORM": "STORY_SHED", "BURB": "STORY_SHED_BURNT"}}]
        kids.append(shed)
    return {"name": "STORY_SHEDS", "children": kids}


def catalogue():
    tone = lambda f, length, decay, volume=0.8: {"synth": "tone", "length": length, "frequency": f, "decay": decay,
                                                  "volume": volume}
    return {
        "clips": {
            "STORY_SMS": tone(1175, 0.5, 0.35), "STORY_OK": tone(990, 0.18, 0.12),
            "STORY_COMPLETE": tone(1320, 0.9, 0.7), "STORY_FIND": tone(1480, 0.3, 0.22),
            "STORY_SEARCH": tone(740, 0.6, 0.45), "STORY_PICK": tone(1245, 0.25, 0.18),
            "STORY_DOOR": {"synth": "noise", "length": 0.35, "frequency": 160, "decay": 0.3, "volume": 0.8},
            "STORY_MOLOTOV": {"synth": "noise", "length": 1.2, "frequency": 600, "decay": 1.0, "volume": 0.9},
            "STORY_MUSIC_1": {"synth": "music", "length": 6, "tempo": 128, "seed": 11, "volume": 0.55},
            "STORY_MUSIC_2": {"synth": "music", "length": 4, "tempo": 104, "seed": 12, "volume": 0.5},
        },
        "materials": {
            "STORY_PAD": {"shader": "transparent", "color": "#ffc83a55"},
            "STORY_SEARCH_PAD": {"shader": "transparent", "color": "#5ad2ff55"},
            "STORY_BEAM": {"shader": "transparent", "color": "#ffb42a8c"},
            "STORY_ARROW": {"color": "#ffc83a"},
            "STORY_GATE": {"color": "#e8e8e8"}, "STORY_GATE_BANNER": {"color": "#2f7de1"},
            "STORY_BOARD": {"color": "#6b6b70"},
            "STORY_POSTER": {"color": "#ffffff", "main_texture": "STORY_POSTER_TEX"},
            "STORY_CRATE": {"color": "#9a6a3a"}, "STORY_MEDKIT": {"color": "#f2f2f2", "main_texture": "STORY_MEDKIT_TEX"},
            "STORY_SHARE": {"color": "#3f9a3a"},
            "STORY_SHED": {"color": "#7a5a3a"}, "STORY_SHED_BURNT": {"color": "#1e1a18"},
        },
        "textures": {
            "STORY_POSTER_TEX": {"kind": "stripes", "color": "#c81e1e", "color2": "#1a2f6b", "size": 64, "cells": 3,
                                 "vertical": False},
            "STORY_MEDKIT_TEX": {"kind": "checker", "color": "#f2f2f2", "color2": "#d02020", "size": 32, "cells": 3},
        },
    }


def extend(world):
    for index in MAPS:
        build(world, index)
    write_json(ROOT / "assets" / "story.json", catalogue())
