"""What lives in the free-ride world: traffic (spawn points along each map's loop in both
directions, sliding traffic), and the templates of the traffic cars.

gen_world.py adds map_life(m, loop, inver) to every map's content; gen_life.py writes the
templates and their catalogue.
"""
import math

import gltf_parts
import world_sliding
from scenejson import r, vec

MODEL = "traffic"
# Per model: half width, body height, length ends (tail, nose), axles (front, rear), wheel radius,
# half track, from the Blender script's dimensions (tools/art/traffic.py).
CARS = {
    "SALOON": dict(half=0.84, roof=1.42, tail=-2.2, nose=2.2, axles=(1.25, -1.25), wheel_r=0.3, track=0.72),
    "VAN": dict(half=0.95, roof=2.0, tail=-2.35, nose=2.35, axles=(1.45, -1.45), wheel_r=0.33, track=0.8),
    "BUS": dict(half=1.25, roof=3.0, tail=-5.2, nose=5.2, axles=(3.3, -2.6), wheel_r=0.5, track=1.0),
    "LORRY": dict(half=1.15, roof=2.3, tail=-3.2, nose=3.0, axles=(2.15, -1.9), wheel_r=0.46, track=0.92),
}
TRAFFIC_MODELS = ["SALOON", "VAN", "BUS", "LORRY"]
SUSPENSION = 0.2
SPAWN_EVERY = 20   # waypoints between spawn stretches along a loop (16 m each: 320 m)
AHEAD = 5          # waypoints between a trigger and the car it makes ahead in the same lane
ONCOMING = 10      # ... and the oncoming car it makes in the other lane
APART = 6          # waypoints between those two triggers, more than the cool-down at road speeds
TRIGGER = [4.0, 4.0, 8.0]  # one lane wide, a car's length or two deep


def wheel(name, x, z, radius):
    return {"name": name, "position": vec(x, radius + 0.5 * SUSPENSION, z), "components": [{
        "type": "WheelCollider", "fields": {
            "mass": 15, "radius": radius, "suspension_distance": SUSPENSION,
            # One friction and suspension pass per step: traffic drives slowly and must stay cheap.
            "substeps_below": 1, "substeps_above": 1,
            "suspension_spring": {"spring": 24000, "damper": 2400, "target_position": 0.5}}}]}


def lamp(name, x, y, z):
    return {"name": name, "position": vec(x, y, z), "scale": [0.3, 0.12, 0.04],
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": "CAR_LIGHT_RED",
                                                               "cast_shadows": False}}]}


def model_with_wheels(model, wheels):
    """The model's parts, its wheels taken out and hung under the wheel colliders (named by corner,
    FL ... RR), which turn them: the wheel parts have their origin at the axle."""
    tree = gltf_parts.tree(MODEL, skip=[m for m in gltf_parts_roots() if m != model])
    root = tree[0]
    by_corner = {w["name"]: w for w in wheels}
    for part_obj in [c for c in root["children"] if c["name"].startswith(model + "_WHEEL_")]:
        root["children"].remove(part_obj)
        part_obj["components"] = part_obj.get("components", []) + [{"type": "WheelMesh"}]
        part_obj["position"] = [0, 0, 0]
        by_corner[part_obj["name"][len(model + "_WHEEL_"):]].setdefault("children", []).append(part_obj)
    return tree


def traffic_car(model, inver):
    d = CARS[model]
    front, rear = d["axles"]
    t, rr = d["track"], d["wheel_r"]
    wheels = [wheel("FL", -t, front, rr), wheel("FR", t, front, rr), wheel("RL", -t, rear, rr), wheel("RR", t, rear, rr)]
    parts = model_with_wheels(model, wheels)
    body_low = rr * 0.9
    length = d["nose"] - d["tail"]
    return {
        # Mission props know traffic by these tags: the car by "TrafficCar", its body by "TRAFFIC".
        "name": "TRAFFIC_" + model + ("_INVER" if inver else ""), "tag": "TrafficCar",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 700, "drag": 0.05, "angular_drag": 0.5, "interpolation": 1}},
            {"type": "AI_Traffic_Car_PRO", "fields": {
                "INVER": inver, "F_L_Wheel": "WHEELS/FL", "F_R_Wheel": "WHEELS/FR", "B_L_Wheel": "WHEELS/RL",
                "B_R_Wheel": "WHEELS/RR", "BreakeLight": "BRAKE_LIGHTS", "ENGINE_AUDIO": "ENGINE"}},
            {"type": "TRAFFIC_DESTROYS"},
        ],
        "children": [
            {"name": "COLLIDER", "tag": "TRAFFIC", "components": [{"type": "BoxCollider", "fields": {
                "center": vec(0, body_low + (d["roof"] - body_low) / 2, (d["nose"] + d["tail"]) / 2),
                "size": vec(2 * d["half"], d["roof"] - body_low, length), "material": "CAR_BODY"}}]},
            {"name": "WHEELS", "children": wheels},
            {"name": "MODEL", "children": parts},
            {"name": "BRAKE_LIGHTS", "active": False, "children": [
                lamp("L", -d["half"] * 0.7, 0.75, d["tail"] - 0.03), lamp("R", d["half"] * 0.7, 0.75, d["tail"] - 0.03)]},
            {"name": "ENGINE", "components": [{"type": "AudioSource", "fields": {
                "clip": "CAR_ENGINE", "loop": True, "volume": 0.5, "play_on_awake": True, "spatial_blend": 1,
                "min_distance": 4, "max_distance": 50}}]},
        ],
    }


def gltf_parts_roots():
    return [p[0] for p in gltf_parts.parts(MODEL) if p[1] is None]


def templates():
    body, group = bandit_car()
    out = {"POLICE_CAR": police_car(), "POLICE_BLOCK": police_block(), "BANDIT_CAR_BODY": body, "BANDIT_CAR": group,
           "BANDIT_GROUP": bandit_group()}
    out.update(walkers())
    for model in TRAFFIC_MODELS:
        for inver in (False, True):
            car = traffic_car(model, inver)
            out[car["name"]] = car
    return out


# --------------------------------------------------------------------------------------------
# Spawn points


def yaw_between(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def to_local(origin, yaw, p):
    """p in the frame of an object at origin turned by yaw about +y (x right, z forward)."""
    dx, dy, dz = p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return vec(dx * c - dz * s, dy, dx * s + dz * c)


def spawn_point(name, pts, k, trigger_at, inver):
    """A spawn point at waypoint k of a lane route (pts, without the container), facing the next
    waypoint; its trigger sits on the lane point trigger_at (world)."""
    n = len(pts)
    here, nxt = pts[k % n], pts[(k + 1) % n]
    yaw = yaw_between(here, nxt)
    centre = to_local(here, yaw, trigger_at)
    centre[1] = r(centre[1] + TRIGGER[1] / 2)
    suffix = "_INVER" if inver else ""
    return {"name": name, "position": here, "rotation": [0, r(yaw), 0], "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "center": centre, "size": TRIGGER}},
        {"type": "TRAFFIC_POINT", "fields": {"TRAFFIC_CARS": ["TRAFFIC_" + m + suffix for m in TRAFFIC_MODELS],
                                            # index 0 of the route is its container
                                            "CURRENT_WAYPOINT": k % n + 1}}]}


def spawn_points(loop, inver):
    """Stretches every SPAWN_EVERY waypoints: in each, a car made ahead of a player in the same
    lane and an oncoming one, for players driving either way."""
    fwd = [c["position"] for c in loop["children"]]
    rev = [c["position"] for c in inver["children"]]
    n, m = len(fwd), len(rev)
    out = []
    for s, k in enumerate(range(0, n, SPAWN_EVERY)):
        # The reverse lane's point beside forward waypoint k: the nearest one.
        j = min(range(m), key=lambda i: (rev[i][0] - fwd[k][0]) ** 2 + (rev[i][2] - fwd[k][2]) ** 2)
        out.append(spawn_point("AHEAD_%d" % s, fwd, k + AHEAD, fwd[k], False))
        out.append(spawn_point("ONCOMING_%d" % s, rev, j - ONCOMING - APART, fwd[(k + APART) % n], True))
        # The same for a player on the reverse lane, half a stretch further on.
        j2 = (j + SPAWN_EVERY // 2) % m
        k2 = min(range(n), key=lambda i: (fwd[i][0] - rev[j2][0]) ** 2 + (fwd[i][2] - rev[j2][2]) ** 2)
        out.append(spawn_point("AHEAD_INVER_%d" % s, rev, j2 + AHEAD, rev[j2], True))
        out.append(spawn_point("ONCOMING_INVER_%d" % s, fwd, k2 - ONCOMING - APART, rev[(j2 + APART) % m], False))
    return out


def map_life(m, sites, loop, inver):
    """One map's traffic layers under a TRAFFIC switch, and its police under a POLICE switch."""
    return [police_layer(sites, loop), {"name": "TRAFFIC", "components": [{"type": "TRAFFIC", "fields": {
        "OBJ1": "./TRAFFIC_POINTS", "OBJ2": "./SLIDING_TRAFFIC"}}], "children": [
        {"name": "TRAFFIC_POINTS", "children": spawn_points(loop, inver)},
        {"name": "SLIDING_TRAFFIC", "children": []},
    ]}]


# --------------------------------------------------------------------------------------------
# Police




def chase_car(name, model, driver_fields, extra_components=(), extra_children=(), driver_enabled=True):
    """The player car's body and wheels as an AI car with a chase driver and the traffic model's
    look (its wheels turned by the wheel colliders): no cockpit, cameras, effects or sounds, no
    dents (the model has no editable body)."""
    import gen_events_race as race
    car = race.ai_car("RovakAICarController3", driver_fields)
    car["name"], car["tag"] = name, name
    wheels = next(c for c in car["children"] if c.get("name") == "WHEELS")["children"]
    car["children"] = [c for c in car["children"] if c.get("name") != "CHASSIS"] + [
        {"name": "CHASSIS", "children": [{"name": "MODEL", "children": model_with_wheels(model, wheels)}]}]
    for c in car["components"]:
        if c["type"] == "RovakCarControllerV2":
            c["fields"] = {k: v for k, v in c["fields"].items()
                           if k != "deformableMeshes" and not k.endswith("WheelTransform")}
        if c["type"] == "RovakAICarController3" and not driver_enabled:
            c["enabled"] = False
    car["components"] += list(extra_components)
    car["children"] += list(extra_children)
    return car


def flash(name, pos, color, active=False):
    return {"name": name, "position": vec(*pos), "active": active, "components": [
        {"type": "Light", "fields": {"type": 1, "color": color, "intensity": 2.0, "range": 12}}]}


def police_car():
    d = CARS["SALOON"]
    return chase_car("POLICE_CAR", "POLICE", {"obstacleLayers": 0, "CUSTOM_WAYPOINTS": "../ROUTE"}, [
        {"type": "POLICE_AI", "fields": {"UI": "/DRIVING_UI/UI/POLICE_METER", "LIGHT": "LIGHTBAR",
                                         "LIGHTS1": "FLASH_BLUE", "LIGHTS2": "FLASH_RED"}},
        {"type": "RoadPursuit", "fields": {"target": "../TARGET"}},
    ], [
        # The detection zone: the road beside the parked car, both lanes, 40 m along it.
        {"name": "DETECTION", "components": [{"type": "BoxCollider", "fields": {
            "is_trigger": True, "center": [-POST_OFFSET, 2, 0], "size": [16, 4, 40]}}]},
        {"name": "LIGHTBAR", "active": False, "position": [0, d["roof"] + 0.1, -0.3], "scale": [0.9, 0.12, 0.16],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": "POLICE_FLASH",
                                                            "cast_shadows": False}}]},
        flash("FLASH_BLUE", (-0.4, d["roof"] + 0.3, -0.3), "#3050ff"),
        flash("FLASH_RED", (0.4, d["roof"] + 0.3, -0.3), "#ff3030"),
    ], driver_enabled=False)


def police_block():
    """A striped barrier across a lane, removed when the camera is far from it."""
    bar = lambda n, x: {"name": n, "position": vec(x, 0.5, 0), "scale": [0.2, 1.0, 0.2], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "box", "material": "POLICE_BARRIER"}}]}
    return {"name": "POLICE_BLOCK", "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 0.6, 0], "size": [4.4, 1.2, 0.4]}},
        {"type": "POLICE_CHECK"}], "children": [
        bar("LEG_L", -2.0), bar("LEG_R", 2.0),
        {"name": "BOARD", "position": [0, 0.9, 0], "scale": [4.4, 0.35, 0.1], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "box", "material": "POLICE_BARRIER"}}]}]}


POST_OFFSET = 5.2      # m from the road's centre line to the parked police car (off the asphalt)
BLOCKS_PER_MAP = 4     # road blocks along the loop
BLOCK_AHEAD = 8        # waypoints from a road-block trigger to its obstacle (128 m)
TRAP_AHEAD = 90        # m from a post to its chase trap


def right_of(yaw):
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return (c, -s)


def forward_of(yaw):
    return (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))


def police_post(name, site):
    x, y, z = site["position"]
    yaw = site["yaw"]
    rx, rz = right_of(yaw)
    fx, fz = forward_of(yaw)
    car = [r(x + rx * POST_OFFSET), r(y + 0.1), r(z + rz * POST_OFFSET)]
    return {"name": name, "components": [{"type": "POLICE_CONTROL", "fields": {
        "CAR": "./CAR", "WANTED_IMG": "/DRIVING_UI/UI/WANTED", "rot": r(yaw)}}], "children": [
        {"prefab": "POLICE_CAR", "name": "CAR", "position": car, "rotation": [0, r(yaw), 0]},
        {"name": "ROUTE", "components": [{"type": "RovakAIWaypointsContainer", "fields": {"waypoints": ["../TARGET"]}}]},
        {"name": "TARGET", "position": car},
        # A chase trap a little way up the road: driving into it starts a chase.
        {"name": "TRAP", "position": vec(x + fx * TRAP_AHEAD, y, z + fz * TRAP_AHEAD), "rotation": [0, r(yaw), 0],
         "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "center": [0, 2, 0], "size": [12, 4, 4]}},
                        {"type": "police_ai2"}]},
    ]}


def road_blocks(loop):
    pts = [c["position"] for c in loop["children"]]
    n = len(pts)
    out = []
    for b in range(BLOCKS_PER_MAP):
        k = (b * n) // BLOCKS_PER_MAP + n // (2 * BLOCKS_PER_MAP)
        here, nxt = pts[k % n], pts[(k + 1) % n]
        at, after = pts[(k + BLOCK_AHEAD) % n], pts[(k + BLOCK_AHEAD + 1) % n]
        yaw = yaw_between(here, nxt)
        out.append({"name": "BLOCK_%d" % b, "tag": "PP", "position": here, "rotation": [0, r(yaw), 0], "components": [
            # Across both lanes: the lane point is 2 m right of the centre line.
            {"type": "BoxCollider", "fields": {"is_trigger": True, "center": [-2, 2, 0], "size": [14, 4, 6]}},
            {"type": "POLICE_TRIGGER", "fields": {"X": at[0], "Y": r(at[1] - 0.3), "Z": at[2],
                                                 "ROT": r(yaw_between(at, after)), "OBJ": "POLICE_BLOCK"}}]})
    return out


def police_layer(sites, loop):
    posts = [police_post(name, s) for name, s in sorted(sites.items()) if s["kind"] == "police"]
    return {"name": "POLICE", "components": [{"type": "POLICE_LOAD"}], "children": posts + road_blocks(loop)}


def catalogue():
    out = {"clips": {
        "WALKER_HIT": {"synth": "noise", "frequency": 300, "length": 0.4, "volume": 0.7},
        "ANIMAL_HIT": {"synth": "noise", "frequency": 200, "length": 0.5, "volume": 0.7},
        "COW_MOO": {"synth": "tone", "frequency": 140, "length": 1.2, "volume": 0.4},
    }, "materials": {
        "POLICE_FLASH": {"shader": "unlit", "color": "#4070ff"},
        "POLICE_BARRIER": {"color": "#e8e8e8"},
        "PEOPLE_TROUSERS": {"color": "#2a3040"},
        "PEOPLE_SKIN": {"color": "#d8a888"},
        "BANDIT_JACKET": {"color": "#181818"},
        "BANDIT_TRACKSUIT": {"color": "#203070"},
        "PEOPLE_SHIRT_BLUE": {"color": "#4060a0"},
        "PEOPLE_SHIRT_RED": {"color": "#a03030"},
        "PEOPLE_COAT": {"color": "#5a4a38"},
        "PEOPLE_HAIR_GREY": {"color": "#b0aca4"},
        "ANIMAL_COW": {"color": "#6b4a2e"},
        "ANIMAL_GOAT": {"color": "#d8d0c0"},
        "ANIMAL_DOG": {"color": "#8a6a40"},
        "BIRD": {"color": "#202020"},
        "PLANE": {"color": "#c8ccd0"},
        "HELICOPTER": {"color": "#3a5a3a"},
        "BALLOON": {"color": "#d04040"},
    }}
    out["materials"].update(world_sliding.MATERIALS)
    return out


# --------------------------------------------------------------------------------------------
# Bandits: ready for the missions to place (the missions set END_UI and ZAD_UI on BANDIT_AI).


def part(name, pos, size, mat):
    return {"name": name, "position": vec(*pos), "scale": vec(*size), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "box", "material": mat}}]}


def limb(name, hinge, length, size, mat):
    """A limb hanging from its hinge (the node the clips turn)."""
    return {"name": name, "position": vec(*hinge), "children": [part("MESH", (0, -length / 2, 0), size, mat)]}


LIFE = "life"  # the people and animals model (tools/art/life.py)
FIGURES = ["MAN", "WOMAN", "COW", "GOAT", "DOG", "BIRD"]
SHIRTS = ("BODY", "ARM_L", "ARM_R")


def figure(name, clothes=None):
    """A figure of the people and animals model as the RIG node the clips turn: its parts named
    without the figure's prefix (LEG_L, LEG_L/SHIN_L, HEAD ...); clothes maps a part's name to the
    material it wears instead of its own."""
    rig = gltf_parts.tree(LIFE, skip=[f for f in FIGURES if f != name])[0]

    def rename(o):
        if o["name"].startswith(name + "_"):
            o["name"] = o["name"][len(name) + 1:]
        if clothes and o["name"] in clothes:
            o["components"][0]["fields"]["material"] = clothes[o["name"]]
        for c in o["children"]:
            rename(c)
    rename(rig)
    rig["name"] = "RIG"
    return rig


def person_rig(shirt=None, who="MAN", hair=None):
    """A person 1.8 m tall, feet at the origin: the RIG node falls, the limbs swing. shirt: what
    the body and sleeves wear instead of the model's own."""
    clothes = {p: shirt for p in SHIRTS} if shirt else {}
    if hair:
        clothes["HAIR"] = hair
    return figure(who, clothes)


def person(name, shirt, pos=(0, 0, 0), yaw=0, components=()):
    return {"name": name, "position": vec(*pos), "rotation": [0, yaw, 0], "components": list(components),
            "children": [person_rig(shirt)]}


def track(node, keys):
    """Keys (time, (x, y, z) degrees) of a node's local rotation."""
    return {"node": node, "keys": [{"time": t, "rotation": list(rot)} for t, rot in keys]}


def swing(nodes, amplitude, length):
    """A looping swing: each (node, sign) forward and back by amplitude degrees about x (+x swings
    a hanging limb back)."""
    return [track(n, [(0, (0, 0, 0)), (length / 4, (sgn * amplitude, 0, 0)), (length * 3 / 4, (-sgn * amplitude, 0, 0))])
            for n, sgn in nodes]


def person_clips():
    # The knee bends most while its thigh swings back.
    knee = lambda n, back_at, fwd_at: track(n, sorted([(0, (15, 0, 0)), (back_at, (40, 0, 0)), (0.5, (15, 0, 0)),
                                                       (fwd_at, (4, 0, 0))]))
    walk = swing([("RIG/LEG_L", 1), ("RIG/LEG_R", -1), ("RIG/ARM_L", -1), ("RIG/ARM_R", 1)], 25, 1.0) + [
        knee("RIG/LEG_L/SHIN_L", 0.25, 0.75), knee("RIG/LEG_R/SHIN_R", 0.75, 0.25)]
    fall = lambda rot: [(0, (0, 0, 0)), (0.6, rot)]
    return [
        {"name": "walk", "length": 1.0, "tracks": walk},
        {"name": "idle", "length": 3.0, "tracks": swing([("RIG/ARM_L", 1), ("RIG/ARM_R", 1)], 4, 3.0)},
        {"name": "look_round", "length": 4.0, "tracks": [
            track("RIG/HEAD", [(0, (0, 0, 0)), (1, (0, 50, 0)), (3, (0, -50, 0))])]},
        # Knocked flat on the back; held.
        {"name": "death", "length": 0.6, "loop": False, "tracks": [
            track("RIG", fall((-88, 0, 0))), track("RIG/ARM_L", fall((0, 0, -70))), track("RIG/ARM_R", fall((0, 0, 70))),
            track("RIG/LEG_L/SHIN_L", fall((20, 0, 0)))]},
    ]


def sitter_clips():
    """Sitting on a bench (thighs forward, shins down, hands on the knees), looking about now and then."""
    hold = lambda n, rot: track(n, [(0, rot), (4, rot)])
    return [{"name": "sit", "length": 8.0, "tracks": [
        hold("RIG/LEG_L", (-88, 0, 3)), hold("RIG/LEG_R", (-88, 0, -3)), hold("RIG/LEG_L/SHIN_L", (88, 0, 0)),
        hold("RIG/LEG_R/SHIN_R", (88, 0, 0)), hold("RIG/ARM_L", (-35, 0, 0)), hold("RIG/ARM_R", (-35, 0, 0)),
        track("RIG/HEAD", [(0, (0, 0, 0)), (2, (0, 0, 0)), (3, (5, 35, 0)), (5, (5, 35, 0)), (6, (0, 0, 0))])]}]


def beast_clips():
    walk = swing([("RIG/LEG_FL", 1), ("RIG/LEG_RR", 1), ("RIG/LEG_FR", -1), ("RIG/LEG_RL", -1)], 22, 0.9) + [
        track("RIG/TAIL", [(0, (10, 0, -12)), (0.45, (10, 0, 12))])]
    return [
        {"name": "walk", "length": 0.9, "tracks": walk},
        {"name": "graze", "length": 4.0, "tracks": [
            track("RIG/HEAD", [(0, (0, 0, 0)), (0.8, (45, 0, 0)), (3.2, (45, 0, 0))]),
            track("RIG/TAIL", [(0, (5, 0, -15)), (2, (5, 0, 15))])]},
        {"name": "stand", "length": 2.0, "tracks": [track("RIG/HEAD", [(0, (0, 0, 0)), (1, (0, 30, 0))])]},
        # Over on its side; held.
        {"name": "death", "length": 0.6, "loop": False, "tracks": [track("RIG", [(0, (0, 0, 0)), (0.6, (0, 0, 88))])]},
    ]


def bird_clips():
    return [{"name": "flap", "length": 0.5, "tracks": [
        track("RIG/WING_L", [(0, (0, 0, -30)), (0.25, (0, 0, 35))]), track("RIG/WING_R", [(0, (0, 0, 30)), (0.25, (0, 0, -35))])]}]


def beast_rig(kind):
    return figure(kind)


# Walkers: (rig, clips, idles, speed, radius, collider size (x, y, z))
BEASTS = {"COW": (2.2, 1.45, 0.8, 0.7), "GOAT": (1.1, 0.85, 0.4, 0.45), "DOG": (0.8, 0.6, 0.3, 0.3)}


def walker(name, rig, clips, idles, speed, radius, size, sound):
    return {"name": name, "components": [
        {"type": "Animation", "fields": {"clips": clips, "clip": "walk"}},
        {"type": "CharacterController", "fields": {"height": size[1], "radius": min(size[0], size[2]) / 2,
                                                   "center": [0, size[1] / 2, 0]}},
        # Wider than the body, so a car meets it before the body stops the car.
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": vec(size[0] + 0.8, size[1], size[2] + 0.8),
                                           "center": vec(0, size[1] / 2, 0)}},
        {"type": "WanderBehavior", "fields": {"wanderRadius": radius, "speed": speed, "wanderWalkAnimation": "walk",
                                              "wanderIdleAnimationList": idles, "DEATH_ANIM": "death", "SND": sound}},
        {"type": "ANIMAL_CONTROL"}], "children": [rig]}


def walkers():
    out = {}
    for n, rig in (("MAN", person_rig()), ("WOMAN", person_rig(who="WOMAN")),
                   ("OLD_MAN", person_rig("PEOPLE_COAT", hair="PEOPLE_HAIR_GREY"))):
        out["WALKER_" + n] = walker("WALKER_" + n, rig, person_clips(), ["idle", "look_round"],
                                    1.2, 10, (0.6, 1.8, 0.6), "WALKER_HIT")
    for n, dims in BEASTS.items():
        length, height, width, _ = dims
        out["WALKER_" + n] = walker("WALKER_" + n, beast_rig(n), beast_clips(), ["graze", "stand"],
                                    {"COW": 0.5, "GOAT": 0.7, "DOG": 1.8}[n], {"COW": 12, "GOAT": 9, "DOG": 15}[n],
                                    (width + 0.2, height, length), "ANIMAL_HIT")
    out["BENCH_SITTERS"] = bench_sitters()
    return out


def sitter(name, who, x):
    """A person sitting on a bench's seat (0.45 m up) at x along it, feet on the ground."""
    rig = person_rig(who=who)
    rig["position"] = [0, -0.4, 0]  # the hips down on the seat, the thighs resting on it
    return {"name": name, "position": vec(x, 0, 0.05), "components": [
        {"type": "Animation", "fields": {"clips": sitter_clips(), "clip": "sit"}}], "children": [rig]}


def bench_sitters():
    """A park bench, facing +z, with a man and a woman sitting on it."""
    wood, metal = "WORLD_WOOD", "WORLD_METAL"
    return {"name": "BENCH_SITTERS", "children": [
        part("SEAT", (0, 0.43, 0), (1.8, 0.05, 0.42), wood), part("BACK", (0, 0.72, -0.2), (1.8, 0.3, 0.04), wood),
        part("LEG_L", (-0.8, 0.21, 0), (0.06, 0.42, 0.4), metal), part("LEG_R", (0.8, 0.21, 0), (0.06, 0.42, 0.4), metal),
        sitter("MAN", "MAN", -0.4), sitter("WOMAN", "WOMAN", 0.45)]}


def bandit_car():
    body = chase_car("BANDIT_CAR_BODY", "BANDIT", {"obstacleLayers": 0, "CUSTOM_WAYPOINTS": "../ROUTE"}, [
        {"type": "BANDIT_AI", "fields": {"BANDIT_UI_": "/DRIVING_UI/UI/BANDIT_METER", "CAR": "/PLAYER_CAR"}},
        # Slower than the player's car flat out (75 km/h), and it comes up close enough to catch (8 m).
        {"type": "RoadPursuit", "fields": {"target": "../TARGET", "top_speed": 75, "hold_at": 6}},
    ])
    group = {"name": "BANDIT_CAR", "children": [
        {"prefab": "BANDIT_CAR_BODY", "name": "CAR"},
        {"name": "ROUTE", "components": [{"type": "RovakAIWaypointsContainer", "fields": {"waypoints": ["../TARGET"]}}]},
        {"name": "TARGET"}]}
    return body, group


def bandit_group():
    """Three men waiting together; they count as one standing bandit."""
    # They stand about and watch the road.
    alive = lambda clip: [{"type": "Animation", "fields": {"clips": person_clips(), "clip": clip}}]
    return {"name": "BANDIT_GROUP", "components": [{"type": "BANDIT_AI1"}], "children": [
        person("MAN_1", "BANDIT_JACKET", (0, 0, 0), 0, alive("look_round")),
        person("MAN_2", "BANDIT_JACKET", (1.0, 0, 0.4), -30, alive("idle")),
        person("MAN_3", "BANDIT_TRACKSUIT", (-0.9, 0, 0.5), 40, alive("idle"))]}


# --------------------------------------------------------------------------------------------
# Animals, walkers, birds and movers: one group per map under /ANIMALS, which the scene manager
# shows only with animals on.


def offset(pos, yaw, right, ahead):
    rx, rz = right_of(yaw)
    fx, fz = forward_of(yaw)
    return pos[0] + rx * right + fx * ahead, pos[2] + rz * right + fz * ahead


def on_ground(m, x, z, lift=0.0):
    return vec(x, m.ground_at(x, z) + lift, z)


def culled(name, kids, component="ANIMAL_CONTROL2"):
    """kids (placed in the world) under an object at their middle, shown only while the camera is
    near that middle (a herd, a flock)."""
    cx = sum(k["position"][0] for k in kids) / len(kids)
    cy = min(k["position"][1] for k in kids)
    cz = sum(k["position"][2] for k in kids) / len(kids)
    for k in kids:
        k["position"] = vec(k["position"][0] - cx, k["position"][1] - cy, k["position"][2] - cz)
    return {"name": name, "components": [{"type": component, "fields": {"OBJ": "./" + name + "_"}}],
            "children": [{"name": name + "_", "position": vec(cx, cy, cz), "children": kids}]}


def herd(m, name, kind, count, cx, cz, spread, rng):
    kids = []
    for k in range(count):
        x, z = cx + rng.uniform(-spread, spread), cz + rng.uniform(-spread, spread)
        kids.append({"prefab": "WALKER_" + kind, "name": "%s_%d" % (kind, k), "position": on_ground(m, x, z),
                     "rotation": [0, r(rng.uniform(0, 360)), 0]})
    return kids


def roaming_dog(m, x, z):
    """A dog that roams on headings (for the winter map, where walkers sit below the ground)."""
    dog = beast_rig("DOG")
    # Its body's renderer wakes it when it comes into view near the camera.
    body = next(c for c in dog["children"] if c["name"] == "BODY")
    body["components"].append({"type": "dist_cow", "fields": {"camera": "/DRIVING_UI/Main Camera",
                                                              "PCScript2": "../.."}})
    return {"name": "ROAMING_DOG", "position": on_ground(m, x, z, 0.05), "components": [
        {"type": "CharacterController", "fields": {"height": 0.6, "radius": 0.3, "center": [0, 0.3, 0]}},
        {"type": "Wander1", "enabled": False, "fields": {"speed": 0.3, "directionChangeInterval": 3,
                                                         "maxHeadingChange": 40}},
        {"type": "AudioSource", "fields": {"clip": "COW_MOO", "loop": True, "volume": 0.3, "spatial_blend": 1,
                                           "max_distance": 30}},
        {"type": "cow_distance"}], "children": [dog]}


def bird_flock(x, y, z, rng, count=3):
    kids = []
    for k in range(count):
        kids.append({"name": "BIRD_%d" % k, "position": vec(x + rng.uniform(-15, 15), y + rng.uniform(-4, 4),
                                                             z + rng.uniform(-15, 15)),
                     "rotation": [0, r(rng.uniform(0, 360)), 0], "components": [
                         {"type": "bird"}, {"type": "Animation", "fields": {"clips": bird_clips(), "clip": "flap"}}],
                     "children": [figure("BIRD")]})
    return culled("BIRDS", kids, "ANIMAL_CONTROL3")


def plane(name, component, pos, yaw, snow):
    kids = [part("FUSELAGE", (0, 0, 0), (2.2, 2.2, 18), "PLANE"), part("WING", (0, 0, 1), (22, 0.4, 3), "PLANE"),
            part("TAIL", (0, 1.6, -8), (0.3, 3, 2), "PLANE")]
    return {"name": name, "position": vec(*pos), "rotation": [0, yaw, 0],
            "components": [{"type": component, "fields": {"SNOW_": snow}}], "children": kids}


def helicopter(name, pos, snow):
    kids = [part("CABIN", (0, 0, 0), (2.4, 2.4, 5), "HELICOPTER"), part("BOOM", (0, 0.5, -5), (0.4, 0.4, 6), "HELICOPTER"),
            {"name": "ROTOR", "position": [0, 1.5, 0], "components": [{"type": "rotate", "fields": {"rotation_y": 720}}],
             "children": [part("BLADES", (0, 0, 0), (11, 0.1, 0.4), "HELICOPTER")]}]
    return {"name": name, "position": vec(*pos), "rotation": [0, 180, 0],
            "components": [{"type": "sam1", "fields": {"SNOW_": snow}}], "children": kids}


def balloon(name, pos, start):
    kids = [part("ENVELOPE", (0, 6, 0), (9, 11, 9), "BALLOON"), part("BASKET", (0, 0, 0), (1.5, 1.2, 1.5), "PEOPLE_COAT")]
    return {"name": name, "position": vec(*pos), "components": [{"type": "sam3", "fields": {"start_pos": vec(*start)}}],
            "children": kids}


def map_animals(m, sites):
    """Walkers at the map's mission sites, herds in its fields and villages, birds, and movers."""
    import random
    rng = random.Random(40 + m.index)
    kids = []
    missions = sorted((n, s) for n, s in sites.items() if s["kind"] == "mission")
    if m.index != 2:
        for n, s in missions:
            x, z = offset(s["position"], s["yaw"], 14, 0)
            people = [{"prefab": p, "name": p + "_%d" % k, "position": on_ground(m, x + 3 * k, z + 2 * k),
                       "rotation": [0, r(rng.uniform(0, 360)), 0]}
                      for k, p in enumerate(("WALKER_MAN", "WALKER_WOMAN", "WALKER_OLD_MAN"))]
            kids.append({"name": "PEOPLE_" + n, "children": people})
            bx, bz = offset(s["position"], s["yaw"], 20, 8)
            kids.append(culled("BENCH_" + n, [{"prefab": "BENCH_SITTERS", "name": "BENCH", "position": on_ground(m, bx, bz),
                                               "rotation": [0, r(s["yaw"] - 90), 0]}]))
        x, z = offset(missions[0][1]["position"], missions[0][1]["yaw"], -16, 10)
        kids.append({"name": "DOG", "children": herd(m, "DOG", "DOG", 1, x, z, 2, rng)})
    fields = m.layout.get("areas", {}).get("FIELDS")
    if fields:
        x0, z0, x1, z1 = fields["box"]
        kids.append(culled("COWS", herd(m, "COWS", "COW", 5, (x0 + x1) / 2, (z0 + z1) / 2, 25, rng)))
        kids.append(culled("GOATS", herd(m, "GOATS", "GOAT", 4, (x0 + x1) / 2 + 60, (z0 + z1) / 2 - 40, 15, rng)))
    if m.index == 1:
        n, s = next((n, s) for n, s in missions if n == "MISSION_FORD")
        x, z = offset(s["position"], s["yaw"], 30, 20)
        kids.append(culled("GOATS", herd(m, "GOATS", "GOAT", 4, x, z, 12, rng)))
    if m.index == 2:
        for k, (n, s) in enumerate(missions):
            x, z = offset(s["position"], s["yaw"], 12, 0)
            kids.append(roaming_dog(m, x, z) if k == 0 else {"name": "NOTHING_%d" % k})
    for k, (n, s) in enumerate(missions[:2]):
        x, y, z = s["position"]
        kids.append(dict(bird_flock(x, y + 35, z, rng), name="BIRDS_%d" % k))
    # Movers across the map: a plane along +x, a helicopter along -z (the winter map: its own limits).
    x0, z0 = m.origin
    snow = m.index == 2
    if m.index != 1:  # the plane's limit (x 2100) lies west of the second map
        kids.append(plane("PLANE", "sam", (x0 - 300 if not snow else 200, 320, z0 + 900), 90, snow))
    kids.append(helicopter("HELICOPTER", (x0 + 700, 180, z0 + 2400 if not snow else 4200), snow))
    if m.index == 1:
        kids.append(balloon("BALLOON", (2300, 120, 700), (2300, 120, 700)))
        kids.append({"name": "BEACON", "position": on_ground(m, 3450, 1150, 14), "components": [{"type": "sam2"}],
                     "children": [part("ARM", (0, 0, 0), (6, 0.3, 0.3), "BALLOON")]})
    return {"name": "MAP_%d" % m.index, "components": [{"type": "MapContent", "fields": {"map": m.index}}],
            "children": [k for k in kids if not k["name"].startswith("NOTHING")]}


def dress_world(objects, maps, sites_of):
    """The world scene's animals group, after the location manager has chosen the map, and the
    scene manager's reference to it."""
    objects.append({"name": "ANIMALS", "children": [map_animals(m, sites_of(m)) for m in maps]})
    for o in objects:
        if o.get("prefab") == "DRIVING_UI":
            o["override"]["GAME_MANAGER"]["components"]["GAME_MANAGER"]["ANIMALS"] = "/ANIMALS"
