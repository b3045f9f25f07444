"""Shared helpers of the Blender model scripts: geometry written in the game's axes (x right,
y up, z forward, metres), materials, generated images and the glTF export.

The game is left-handed and glTF right-handed: a point (x, y, z) of the game is authored in
Blender at (x, z, y), which the glTF exporter writes as (x, y, -z) and the engine's loader
mirrors back. Every part is its own object (one material each), its rotations applied, so a node
carries only an offset; a part that turns in the game (a wheel) has its origin at its pivot.
"""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

_materials = {}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


def to_blender(p):
    return Vector((p[0], p[2], p[1]))


# ---------------------------------------------------------------- materials


def material(name, color, rough=0.6, metal=0.0, emissive=None, alpha=None, image=None):
    """One glTF material. A name the game's catalogue knows (CAR_PAINT, WHEEL, ...) is drawn with
    the catalogue's material, so the garage's paints and rims show on the model."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    rgba = list(color) + [1.0] * (4 - len(color))
    if alpha is not None:
        rgba[3] = alpha
        m.blend_method = "BLEND"
        bsdf.inputs["Alpha"].default_value = alpha
    bsdf.inputs["Base Color"].default_value = rgba
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if emissive:
        bsdf.inputs["Emission"].default_value = list(emissive) + [1.0]
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if image is not None:
        tex = m.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = image
        m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    _materials[name] = m
    return m


def image(name, size, pixel):
    """A square generated image; pixel(x, y) -> (r, g, b, a) in 0..1, y from the bottom. The
    exporter embeds it in the .glb as PNG."""
    img = bpy.data.images.new(name, size, size, alpha=True)
    px = []
    for y in range(size):
        for x in range(size):
            px.extend(pixel(x, y))
    img.pixels = px
    img.pack()
    return img


# ---------------------------------------------------------------- geometry

def side_uv(g):
    """The default mapping: the car's side view (length, height) over the unit square."""
    return ((g[2] + 2.0) / 4.0, g[1] / 1.5)


def _finish(name, bm, mat, origin=(0, 0, 0), smooth_angle=35, closed=True, uv=side_uv):
    if closed:
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    layer = bm.loops.layers.uv.new("UVMap")
    for face in bm.faces:
        for loop in face.loops:
            co = loop.vert.co
            loop[layer].uv = uv((co.x, co.z, co.y))
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    me.materials.append(mat)
    for p in me.polygons:
        p.use_smooth = True
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.radians(smooth_angle)
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    o = to_blender(origin)
    if o.length > 0:
        me.transform(Matrix.Translation(-o))
        ob.location = o
    return ob


def morph_box(name, mat, f, nu, nv, nw, origin=(0, 0, 0), smooth_angle=35, uv=side_uv):
    """A box cut nu × nv × nw whose every grid point (u, v, w in 0..1) is placed by f(u, v, w) ->
    game point: one closed shell, cut finely enough for dents."""
    bm = bmesh.new()
    grid = {}

    def vert(i, j, k):
        key = (i, j, k)
        if key not in grid:
            grid[key] = bm.verts.new(to_blender(f(i / nu, j / nv, k / nw)))
        return grid[key]

    def quad(a, b, c, d):
        try:
            bm.faces.new((a, b, c, d))
        except ValueError:  # a degenerate quad where f pinches the box
            pass

    for i in range(nu):
        for j in range(nv):
            quad(vert(i, j, 0), vert(i + 1, j, 0), vert(i + 1, j + 1, 0), vert(i, j + 1, 0))
            quad(vert(i, j, nw), vert(i, j + 1, nw), vert(i + 1, j + 1, nw), vert(i + 1, j, nw))
    for i in range(nu):
        for k in range(nw):
            quad(vert(i, 0, k), vert(i, 0, k + 1), vert(i + 1, 0, k + 1), vert(i + 1, 0, k))
            quad(vert(i, nv, k), vert(i + 1, nv, k), vert(i + 1, nv, k + 1), vert(i, nv, k + 1))
    for j in range(nv):
        for k in range(nw):
            quad(vert(0, j, k), vert(0, j + 1, k), vert(0, j + 1, k + 1), vert(0, j, k + 1))
            quad(vert(nu, j, k), vert(nu, j, k + 1), vert(nu, j + 1, k + 1), vert(nu, j + 1, k))
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    return _finish(name, bm, mat, origin, smooth_angle, uv=uv)


def box(name, mat, lo, hi, origin=(0, 0, 0), bevel=0.0, smooth_angle=35, uv=side_uv):
    """An axis-aligned box between game points lo and hi, its edges rounded by bevel metres."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    c = [(a + b) / 2 for a, b in zip(lo, hi)]
    s = [abs(b - a) for a, b in zip(lo, hi)]
    for v in bm.verts:
        g = (v.co.x * s[0] + c[0], v.co.z * s[1] + c[1], v.co.y * s[2] + c[2])
        v.co = to_blender(g)
    if bevel > 0:
        bmesh.ops.bevel(bm, geom=list(bm.edges), offset=min(bevel, min(s) * 0.45), segments=2,
                        affect="EDGES", profile=0.5)
    return _finish(name, bm, mat, origin, smooth_angle, uv=uv)


def lathe(name, mat, profile, centre, axis_sign=1, segments=20, origin=None, smooth_angle=40,
          uv=side_uv, axis="x"):
    """A solid of revolution about the game's x axis (or its y, axis="y") through centre: profile
    is (r, t) pairs from one pole to the other, t along the axis (times axis_sign)."""
    bm = bmesh.new()
    rings = []
    for r, x in profile:
        ring = []
        for s in range(segments if r > 1e-6 else 1):
            a = 2 * math.pi * s / segments
            if axis == "y":
                g = (centre[0] + r * math.cos(a), centre[1] + x * axis_sign, centre[2] + r * math.sin(a))
            else:
                g = (centre[0] + x * axis_sign, centre[1] + r * math.cos(a), centre[2] + r * math.sin(a))
            ring.append(bm.verts.new(to_blender(g)))
        rings.append(ring)
    for a, b in zip(rings, rings[1:]):
        if len(a) == 1 and len(b) == 1:
            continue
        if len(a) == 1:
            for s in range(segments):
                bm.faces.new((a[0], b[s], b[(s + 1) % segments]))
        elif len(b) == 1:
            for s in range(segments):
                bm.faces.new((a[s], a[(s + 1) % segments], b[0]))
        else:
            for s in range(segments):
                t = (s + 1) % segments
                bm.faces.new((a[s], a[t], b[t], b[s]))
    return _finish(name, bm, mat, centre if origin is None else origin, smooth_angle, uv=uv)


def patch(name, mat, f, u0, u1, w0, w1, n=6, offset=0.004, centre=(0, 0.9, 0), origin=(0, 0, 0)):
    """A one-sided panel lying on the surface f(a, b) over a in [u0, u1], b in [w0, w1], lifted
    by offset metres away from centre (a window on a body shell)."""
    bm = bmesh.new()
    c = Vector(centre)

    def at(a, b):
        p = Vector(f(a, b))
        d = p - c
        return to_blender(p + d.normalized() * offset)

    vs = [[bm.verts.new(at(u0 + (u1 - u0) * i / n, w0 + (w1 - w0) * k / n)) for k in range(n + 1)]
          for i in range(n + 1)]
    cb = to_blender(c)
    for i in range(n):
        for k in range(n):
            q = [vs[i][k], vs[i + 1][k], vs[i + 1][k + 1], vs[i][k + 1]]
            face = bm.faces.new(q)
            face.normal_update()
            if face.normal.dot(face.calc_center_median() - cb) < 0:
                face.normal_flip()
    return _finish(name, bm, mat, origin, 60, closed=False)


def join(name, parts):
    """Joins parts of one material into one object named name."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    parts[0].name = name
    parts[0].data.name = name
    return parts[0]


def parent(child, parent_obj):
    """Keeps the child where it is, its offset now from the parent."""
    world = child.matrix_world.copy()
    child.parent = parent_obj
    child.matrix_world = world


def export(path):
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.export_scene.gltf(filepath=str(path), export_format="GLB", export_apply=True,
                              export_yup=True, export_texcoords=True, export_normals=True,
                              export_materials="EXPORT", export_cameras=False, export_lights=False,
                              export_extras=False, export_image_format="AUTO")


def torus(name, mat, centre, radius, thickness, segments=32, sides=8, origin=None):
    """A ring about the game's z axis through centre (a steering wheel's rim)."""
    bm = bmesh.new()
    rings = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        ring = []
        for j in range(sides):
            b = 2 * math.pi * j / sides
            rr = radius + thickness * math.cos(b)
            g = (centre[0] + rr * math.cos(a), centre[1] + rr * math.sin(a), centre[2] + thickness * math.sin(b))
            ring.append(bm.verts.new(to_blender(g)))
        rings.append(ring)
    for i in range(segments):
        a, b = rings[i], rings[(i + 1) % segments]
        for j in range(sides):
            t = (j + 1) % sides
            bm.faces.new((a[j], a[t], b[t], b[j]))
    return _finish(name, bm, mat, centre if origin is None else origin, 60)


def empty(name):
    """A part with no mesh that groups others; its origin is the kit piece's."""
    ob = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(ob)
    return ob


def blob(name, mat, centre, radius, rnd, jitter=0.22):
    """A lumpy ball (a tree crown's clump): an icosphere with its corners pushed in and out."""
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=1, radius=radius)
    for v in bm.verts:
        v.co *= 1 + rnd.uniform(-jitter, jitter)
        v.co.z *= 0.8
    c = to_blender(centre)
    for v in bm.verts:
        v.co += c
    return _finish(name, bm, mat, (0, 0, 0), 20)
