#!/usr/bin/env python3
"""Writes hole.gltf, the glTF 2.0 twin of hole.obj: the same vertices in one POSITION accessor,
one triangle primitive for each run of faces with one material, each face split into a fan
from its first corner (every face of hole.obj is flat and convex), and each material's Kd as
its base colour factor. brimlow-course imports both to the same level.

    python3 make-gltf.py        # in this folder
"""
import base64
import json
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def read_materials(path):
    colours, name = {}, None
    for line in open(path):
        words = line.split()
        if words[:1] == ['newmtl']:
            name = words[1]
        elif words[:1] == ['Kd']:
            colours[name] = [float(word) for word in words[1:4]]
    return colours


def read_obj(path):
    vertices, runs, material = [], [], None
    for line in open(path):
        words = line.split()
        if words[:1] == ['v']:
            vertices.append([float(word) for word in words[1:4]])
        elif words[:1] == ['usemtl']:
            material = words[1]
        elif words[:1] == ['f']:
            corners = [int(word.split('/')[0]) - 1 for word in words[1:]]
            if not runs or runs[-1][0] != material:
                runs.append((material, []))
            for k in range(1, len(corners) - 1):
                runs[-1][1].extend([corners[0], corners[k], corners[k + 1]])
    return vertices, runs


def main():
    colours = read_materials(os.path.join(here, 'hole.mtl'))
    vertices, runs = read_obj(os.path.join(here, 'hole.obj'))
    positions = b''.join(struct.pack('<3f', *vertex) for vertex in vertices)
    blob, views, accessors = bytearray(positions), [], []
    views.append({'buffer': 0, 'byteOffset': 0, 'byteLength': len(positions), 'target': 34962})
    accessors.append({'bufferView': 0, 'componentType': 5126, 'count': len(vertices),
                      'type': 'VEC3',
                      'min': [min(struct.unpack('<f', struct.pack('<f', v[k]))[0] for v in vertices)
                              for k in range(3)],
                      'max': [max(struct.unpack('<f', struct.pack('<f', v[k]))[0] for v in vertices)
                              for k in range(3)]})
    materials, primitives = [], []
    for material, indices in runs:
        offset = len(blob)
        blob += struct.pack('<%dH' % len(indices), *indices)
        while len(blob) % 4:
            blob += b'\0'
        views.append({'buffer': 0, 'byteOffset': offset, 'byteLength': 2 * len(indices),
                      'target': 34963})
        accessors.append({'bufferView': len(views) - 1, 'componentType': 5123,
                          'count': len(indices), 'type': 'SCALAR'})
        names = [entry['name'] for entry in materials]
        if material not in names:
            materials.append({'name': material, 'pbrMetallicRoughness': {
                'baseColorFactor': colours[material] + [1.0]}})
            names.append(material)
        primitives.append({'attributes': {'POSITION': 0}, 'indices': len(accessors) - 1,
                           'material': names.index(material), 'mode': 4})
    model = {
        'asset': {'version': '2.0', 'generator': 'Brimlow Golf docs/examples/obj-hole/make-gltf.py'},
        'scene': 0,
        'scenes': [{'nodes': [0]}],
        'nodes': [{'name': 'hole', 'mesh': 0}],
        'meshes': [{'name': 'hole', 'primitives': primitives}],
        'materials': materials,
        'buffers': [{'byteLength': len(blob), 'uri': 'data:application/octet-stream;base64,' +
                     base64.b64encode(bytes(blob)).decode('ascii')}],
        'bufferViews': views,
        'accessors': accessors,
    }
    with open(os.path.join(here, 'hole.gltf'), 'w') as out:
        json.dump(model, out, indent=1)
        out.write('\n')


main()
