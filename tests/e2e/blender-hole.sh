#!/usr/bin/env bash
# The Blender script in docs/examples/blender-hole still makes the exports committed beside it:
# what it exports now imports to the same triangles as they do, as floats (the same corners,
# winding and colours; the order of triangles, of vertices and of a triangle's first corner may
# differ, as another Blender may lay a model out otherwise), and the same config.txt. That
# those exports check clean and play is e2e.blender-exports'. Skipped (exit 77) where Blender,
# or the numpy its glTF export needs, is not installed. Arguments: the game, the source and
# build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
course=$build_dir/tools/brimlow-course/brimlow-course
example=$source_dir/docs/examples/blender-hole
if ! command -v blender >/dev/null; then
    echo "blender-hole: skipped: Blender is not installed"
    exit 77
fi
cd "$SCRATCH" || exit 1
if ! blender --background --factory-startup --python-exit-code 1 --python-expr 'import numpy' \
    >numpy.log 2>&1; then
    echo "blender-hole: skipped: Blender's Python has no numpy, which its glTF export needs"
    exit 77
fi
blender --background --factory-startup --python-exit-code 1 --python "$example/make-hole.py" \
    -- exported >blender.log 2>&1 || fail "the Blender script fails: $(tail -n 5 blender.log)"
cmp -s exported/config.txt "$example/config.txt" || fail "the script writes another config.txt"
for model in hole.obj hole.gltf; do
    "$course" import "$example/$model" >"committed-$model.txt" 2>import.err ||
        fail "the committed $model: $(cat import.err)"
    "$course" import "exported/$model" >"exported-$model.txt" 2>import.err ||
        fail "the exported $model: $(cat import.err)"
    /usr/bin/python3 - "committed-$model.txt" "exported-$model.txt" <<'PYTHON' ||
import struct, sys

def triangles(path):
    """Each triangle as its corners' and colour's floats, from its smallest corner on."""
    words = open(path).read().split()
    count = int(words[0])
    def floats(at, n):
        return tuple(struct.unpack('<f', struct.pack('<f', float(w)))[0] for w in words[at:at + n])
    vertices = [floats(1 + 3 * k, 3) for k in range(count)]
    at = 2 + 3 * count
    found = []
    for k in range(int(words[at - 1])):
        corners = [vertices[int(w)] for w in words[at + 6 * k:at + 6 * k + 3]]
        first = corners.index(min(corners))
        found.append(tuple(corners[first:] + corners[:first]) + (floats(at + 6 * k + 3, 3),))
    return sorted(found)

committed, exported = triangles(sys.argv[1]), triangles(sys.argv[2])
for triangle in sorted(set(committed) ^ set(exported)):
    print(('only the committed: ' if triangle in committed else 'only the exported: ') +
          str(triangle))
sys.exit(committed != exported)
PYTHON
        fail "the script's $model gives other triangles than the committed one: commit its export"
done
finish blender-hole
