"""Builds a Brimlow Golf hole in Blender and exports it as hole.obj (with hole.mtl) and
hole.gltf, with the config.txt that fits it: a tee box set in a fairway, a ramp onto a raised green
whose cup opening is cut with a Boolean modifier (so the green is left as concave n-gons, as a
designer's would be), a flag in the cup, walls round the play area and ground beyond them.

Blender is not needed to build or play the game; to run this, install it and the numpy its glTF
exporter needs (on Debian: apt-get install blender python3-numpy; the files beside this were made
with Debian's Blender 3.4), then:

    blender --background --factory-startup --python-exit-code 1 --python make-hole.py -- OUT_FOLDER

Blender draws z up; both exports turn the hole y up, as the game wants it. Course units are
Blender metres. Then, in a course folder holding the four images:

    brimlow-course import OUT_FOLDER/hole.gltf > level.txt    # or hole.obj
"""
import math
import os
import sys

import bpy

out = os.path.abspath(sys.argv[sys.argv.index('--') + 1] if '--' in sys.argv else '.')
os.makedirs(out, exist_ok=True)

# The hole in course coordinates (x right, y up, z towards the tee); Blender's are (x, -z, y).
HALF_WIDTH = 5.0
TEE_END, GREEN_END = 6.0, -30.0
WALL_HEIGHT, WALL_THICKNESS = 0.6, 0.3
# Ground beyond the walls, so a ball over them comes to rest and the horizon is not sky.
OUTER_GROUND = 240.0
GREEN_HEIGHT = 0.8
CUP = (0.0, GREEN_HEIGHT, -24.0)
CUP_RADIUS = 0.5
# The game draws the cup's disc with 15 sides; the opening is 0.97 of its radius, so no crack
# shows between the disc and the green.
CUP_SIDES, OPENING_SHARE = 15, 0.97
BALL_START = (0.0, 0.2, 2.0)


def blender(point):
    x, y, z = point
    return (x, -z, y)


def material(name, colour, texture=None):
    made = bpy.data.materials.new(name)
    # The ball meets a face from its front only: hiding backs in the viewport shows a wall that
    # faces away, and the glTF export says single-sided.
    made.use_backface_culling = True
    made.use_nodes = True
    shader = made.node_tree.nodes['Principled BSDF']
    shader.inputs['Base Color'].default_value = (*colour, 1.0)
    if texture:
        image = made.node_tree.nodes.new('ShaderNodeTexImage')
        image.image = bpy.data.images.new(texture, 8, 8)
        image.image.filepath_raw = '//' + texture
        image.image.file_format = 'BMP'
        made.node_tree.links.new(image.outputs['Color'], shader.inputs['Base Color'])
    return made


def mesh_object(name, faces, material_of_face):
    """An object from faces given as lists of course points, each corner list running
    counter-clockwise seen from the side a ball should meet."""
    vertices, indices = [], {}
    corner_lists = []
    for face in faces:
        corners = []
        for point in face:
            key = tuple(round(c, 6) for c in point)
            if key not in indices:
                indices[key] = len(vertices)
                vertices.append(blender(point))
            corners.append(indices[key])
        corner_lists.append(corners)
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(vertices, [], corner_lists)
    materials = []
    for face, made in zip(mesh.polygons, material_of_face):
        if made.name not in materials:
            materials.append(made.name)
            mesh.materials.append(made)
        face.material_index = materials.index(made.name)
    mesh.update()
    made_object = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(made_object)
    return made_object


def floor(min_x, max_x, min_z, max_z, y):
    return [(min_x, y, max_z), (max_x, y, max_z), (max_x, y, min_z), (min_x, y, min_z)]


def rectangle(min_x, max_x, min_z, max_z):
    """Its corners (x, z) counter-clockwise seen from above."""
    return [(min_x, max_z), (max_x, max_z), (max_x, min_z), (min_x, min_z)]


def frame(inner, outer, y):
    """Four upward faces at height y between two rectangles, one nested in the other."""
    def at(corner):
        return (corner[0], y, corner[1])
    return [[at(outer[k]), at(outer[(k + 1) % 4]), at(inner[(k + 1) % 4]), at(inner[k])]
            for k in range(4)]


def wall(a, b, low, high):
    """A wall from a to b (x, z) whose front is on the right of one walking from a to b."""
    return [(a[0], low, a[1]), (b[0], low, b[1]), (b[0], high, b[1]), (a[0], high, a[1])]


bpy.ops.wm.read_factory_settings(use_empty=True)
grass = material('grass', (0.25, 0.6, 0.2), texture='grass.bmp')
green = material('Green', (0.3, 0.72, 0.3))
tee = material('Tee', (0.54, 0.38, 0.26))
# Three shades of one wood, so the walls' faces stay apart without lighting.
wood = material('Wood', (0.52, 0.34, 0.18))
wood_top = material('Wood top', (0.68, 0.5, 0.3))
wood_outside = material('Wood outside', (0.4, 0.26, 0.14))
rough = material('Rough', (0.17, 0.33, 0.12))
pole = material('Pole', (0.95, 0.95, 0.92))
flag = material('Flag', (0.9, 0.12, 0.1))

# The fairway round the tee box, which is set in it, with an edge where the ramp starts.
fairway = [floor(-HALF_WIDTH, HALF_WIDTH, 3.5, TEE_END, 0.0),
           floor(-HALF_WIDTH, -1.5, 0.5, 3.5, 0.0), floor(1.5, HALF_WIDTH, 0.5, 3.5, 0.0),
           floor(-HALF_WIDTH, HALF_WIDTH, -14.0, 0.5, 0.0),
           floor(-HALF_WIDTH, HALF_WIDTH, GREEN_END, -14.0, 0.0)]
mesh_object('Fairway', fairway, [grass] * 5)
mesh_object('Tee', [floor(-1.5, 1.5, 0.5, 3.5, 0.0)], [tee])

# A ramp up onto the green, and the green's sides.
ramp = [[(-4.0, 0.0, -14.0), (4.0, 0.0, -14.0), (4.0, GREEN_HEIGHT, -20.0),
         (-4.0, GREEN_HEIGHT, -20.0)],
        [(4.0, 0.0, -14.0), (4.0, 0.0, -20.0), (4.0, GREEN_HEIGHT, -20.0)],
        [(-4.0, 0.0, -20.0), (-4.0, 0.0, -14.0), (-4.0, GREEN_HEIGHT, -20.0)]]
sides = [wall((4.0, -20.0), (4.0, -28.0), 0.0, GREEN_HEIGHT),
         wall((4.0, -28.0), (-4.0, -28.0), 0.0, GREEN_HEIGHT),
         wall((-4.0, -28.0), (-4.0, -20.0), 0.0, GREEN_HEIGHT)]
mesh_object('Ramp', ramp + sides, [grass] * 3 + [green] * 3)

# The green, its cup opening cut by a Boolean difference with a 15-sided prism.
green_object = mesh_object('Green', [floor(-4.0, 4.0, -28.0, -20.0, GREEN_HEIGHT)], [green])
bpy.ops.mesh.primitive_cylinder_add(vertices=CUP_SIDES, radius=CUP_RADIUS * OPENING_SHARE,
                                    depth=1.0, location=blender(CUP))
cutter = bpy.context.active_object
cut = green_object.modifiers.new('Cup', 'BOOLEAN')
cut.operation = 'DIFFERENCE'
cut.solver = 'EXACT'
cut.use_hole_tolerant = True
cut.object = cutter
bpy.context.view_layer.objects.active = green_object
bpy.ops.object.modifier_apply(modifier='Cup')
bpy.data.objects.remove(cutter)

# A three-sided pole standing in the cup, and a flag on it, one face each way. The back face is
# an object of its own: a face on the same corners as another is a duplicate to Blender, which
# its glTF export leaves out.
around = [(CUP[0] + 0.05 * math.sin(2 * math.pi * k / 3),
           CUP[2] + 0.05 * math.cos(2 * math.pi * k / 3)) for k in range(3)]
pole_faces = [wall(around[k], around[(k + 1) % 3], GREEN_HEIGHT, GREEN_HEIGHT + 2.5)
              for k in range(3)]
top = GREEN_HEIGHT + 2.5
banner = [(CUP[0], top, CUP[2]), (CUP[0], top - 0.6, CUP[2]), (CUP[0] + 1.0, top - 0.3, CUP[2])]
mesh_object('Flag', pole_faces + [banner], [pole] * 3 + [flag])
mesh_object('Flag back', [banner[::-1]], [flag])

# Walls round the play area: inner faces towards it, tops, outer faces away from it; and the
# ground beyond them.
inside = rectangle(-HALF_WIDTH, HALF_WIDTH, GREEN_END, TEE_END)
outside = rectangle(-HALF_WIDTH - WALL_THICKNESS, HALF_WIDTH + WALL_THICKNESS,
                    GREEN_END - WALL_THICKNESS, TEE_END + WALL_THICKNESS)
walls = ([wall(inside[k], inside[(k + 1) % 4], 0.0, WALL_HEIGHT)[::-1] for k in range(4)] +
         frame(inside, outside, WALL_HEIGHT) +
         [wall(outside[k], outside[(k + 1) % 4], 0.0, WALL_HEIGHT) for k in range(4)])
mesh_object('Walls', walls, [wood] * 4 + [wood_top] * 4 + [wood_outside] * 4)
far = rectangle(-OUTER_GROUND, OUTER_GROUND, -OUTER_GROUND, OUTER_GROUND)
mesh_object('Outside', frame(outside, far, 0.0), [rough] * 4)

if hasattr(bpy.ops.wm, 'obj_export'):
    bpy.ops.wm.obj_export(filepath=os.path.join(out, 'hole.obj'), forward_axis='NEGATIVE_Z',
                          up_axis='Y', export_materials=True, export_uv=False,
                          export_normals=False)
else:
    bpy.ops.export_scene.obj(filepath=os.path.join(out, 'hole.obj'), axis_forward='-Z',
                             axis_up='Y', use_materials=True, use_uvs=False, use_normals=False)
bpy.ops.export_scene.gltf(filepath=os.path.join(out, 'hole.gltf'), export_format='GLTF_EMBEDDED',
                          export_yup=True, export_apply=True)

with open(os.path.join(out, 'config.txt'), 'w') as config:
    config.write('0.01 9.8 0.45 0.4\n45 1 0.1 1000 8 6\n0 2.6 10\n0.2\n')
    config.write('%g %g %g\n%g %g %g %g\n' % (BALL_START + (CUP_RADIUS,) + CUP))
    config.write('0.05 0.37 30 300\n')
