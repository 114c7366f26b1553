#!/usr/bin/env bash
# brimlow-course import of faces as drawn and of glTF, and brimlow-course new: a table of
# models, each with its exact messages naming the model's line; the good ones import and
# check clean. Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
course=$build_dir/tools/brimlow-course/brimlow-course
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$course" ] || { echo "FAIL: $course is not built" >&2; exit 1; }
cd "$SCRATCH" || exit 1
advice="triangulate it in the modeller (in Blender: Edit Mode, select it, Face > Triangulate Faces, or a Triangulate modifier on the object) and export again"

printf 'newmtl lawn\nKd 0 0.6 0\nmap_Kd grass.bmp\n' >lawn.mtl
# model NAME LINE...: writes NAME.obj from the lines, with the lawn material before the faces.
model() {
    local name=$1
    shift
    { echo 'mtllib lawn.mtl'; printf '%s\n' "$@" | sed '0,/^f /s//usemtl lawn\nf /'; } >"$name.obj"
}
# The L of a Boolean cut, listed from its inner corner (vertex 3), as a modeller leaves it: a
# fan from there would cover the square the L leaves out.
ell=('v 2 0 0' 'v 2 0 -1' 'v 1 0 -1' 'v 1 0 -2' 'v 0 0 -2' 'v 0 0 0')
model ell "${ell[@]}" 'f 3 4 5 6 1 2'
model ell-down "${ell[@]}" 'f 2 1 6 5 4 3'
model u 'v 0 0 0' 'v 3 0 0' 'v 3 0 -3' 'v 2 0 -3' 'v 2 0 -1' 'v 1 0 -1' 'v 1 0 -3' 'v 0 0 -3' \
    'f 1 2 3 4 5 6 7 8'
model bent 'v 0 0 0' 'v 1 0 0' 'v 1 0.2 -1' 'v 0 0 -1' 'f 1 2 3 4'
model bowtie 'v 0 0 0' 'v 1 0 -1' 'v 1 0 0' 'v 0 0 -1' 'f 3 4 1 2' 'f 1 3 2'
# A floor made with z up, its front towards +z.
model z-up 'v 0 0 0' 'v 4 0 0' 'v 4 4 0' 'v 0 4 0' 'f 1 2 3 4'

# name|arguments|exit status|standard output|standard error, one line per message
cases=(
    "ell|ell.obj|0|6
2 0 0
2 0 -1
1 0 -1
1 0 -2
0 0 -2
0 0 0
4
2 3 4  0 -1 0
2 4 5  0 -1 0
1 2 5  0 -1 0
5 0 1  0 -1 0|"
    "ell facing down|ell-down.obj|1|*|brimlow-course: check: problem: ell-down.obj:9: triangle 0 (level.txt:9) faces down where a ball can land on it from above, and falls through; list its corners the other way round: 2 0 1
brimlow-course: check: problem: ell-down.obj:9: triangle 1 (level.txt:10) faces down where a ball can land on it from above, and falls through; list its corners the other way round: 2 5 0
brimlow-course: check: problem: ell-down.obj:9: triangle 2 (level.txt:11) faces down where a ball can land on it from above, and falls through; list its corners the other way round: 2 4 5
brimlow-course: check: problem: ell-down.obj:9: triangle 3 (level.txt:12) faces down where a ball can land on it from above, and falls through; list its corners the other way round: 4 2 3
brimlow-course: the level is written, but brimlow-shot --check finds 4 problems"
    "U|u.obj|0|8
0 0 0
3 0 0
3 0 -3
2 0 -3
2 0 -1
1 0 -1
1 0 -3
0 0 -3
6
1 2 3  0 -1 0
1 3 4  0 -1 0
0 1 4  0 -1 0
0 4 5  0 -1 0
7 0 5  0 -1 0
5 6 7  0 -1 0|"
    "bent|bent.obj|1||brimlow-course: bent.obj:7: the face of 4 corners is not flat (corner 1 lies 0.0495 off its plane) and could be split more than one way; $advice"
    "crossing|bowtie.obj|1||brimlow-course: bowtie.obj:7: the face crosses itself (its edges from corner 1 and from corner 3 meet); $advice"
    "z up without --up z|z-up.obj|0|*|brimlow-course: z-up.obj: 0% of the model's area faces up with y up, 100% with z up: the model was most likely made z up; import it with --up z"
    "z up with --up z|z-up.obj --up z|0|*|"
)
for row in "${cases[@]}"; do
    IFS='|' read -r -d '' name arguments status expected_out expected_err <<<"$row" || true
    expected_err=${expected_err%$'\n'}
    # shellcheck disable=SC2086 # the arguments are a list of words
    out=$("$course" import $arguments 2>stderr)
    got=$?
    err=$(cat stderr)
    [ "$got" -eq "$status" ] || fail "$name: exit $got, stderr \"$err\""
    if [ "$expected_out" != "*" ] && [ "$out" != "$expected_out" ]; then
        fail "$name gives:
$out
--- expected:
$expected_out"
    fi
    [ "$err" = "$expected_err" ] || fail "$name: stderr
$err
--- expected:
$expected_err"
done

# --- --double-sided: a wall whose front faces away from the ball lets it through; written
# with its reverse it holds, and the floor keeps its one side.
mkdir walls
cp "$source_dir/docs/examples/obj-hole/config.txt" walls/
model walls/walls 'v -4 0 8' 'v 4 0 8' 'v 4 0 -24' 'v -4 0 -24' \
    'v -4 0 -10' 'v 4 0 -10' 'v 4 0.6 -10' 'v -4 0.6 -10' 'f 1 2 3 4' 'f 5 8 7 6'
cp lawn.mtl walls/
(
    cd walls || exit 1
    "$course" import walls.obj >level.txt 2>/dev/null
    through=$("$shot" 0:30 2>/dev/null)
    "$course" import walls.obj --double-sided >level.txt 2>/dev/null
    [ "$(sed -n 10p level.txt)" = 6 ] && [ "$(sed -n '13,16p' level.txt | tr '\n' ' ')" = "4 7 6  0 -1 0 4 6 7  0 -1 0 4 6 5  0 -1 0 4 5 6  0 -1 0 " ] ||
        fail "--double-sided writes: $(sed -n '10,$p' level.txt | tr '\n' ' ')"
    held=$("$shot" 0:30 2>/dev/null)
    [[ $through =~ rest\ at\ \(.*,\ 0\.2,\ -1[0-9]\. ]] && [[ $held =~ rest\ at\ \(.*,\ 0\.2,\ -[0-9]\. ]] ||
        fail "a wall facing away: without --double-sided \"$through\", with it \"$held\""
    exit "$failures"
) || failures=$((failures + 1))

# --- glTF: the shipped example's twin imports to the same level as its OBJ, as floats and
# as text, and so does the same model as a .glb file.
example=$source_dir/docs/examples/obj-hole
"$course" import "$example/hole.obj" >obj-level.txt 2>obj.err || fail "hole.obj: $(cat obj.err)"
"$course" import "$example/hole.gltf" >gltf-level.txt 2>gltf.err || fail "hole.gltf: $(cat gltf.err)"
[ ! -s gltf.err ] || fail "hole.gltf: $(cat gltf.err)"
/usr/bin/python3 - obj-level.txt gltf-level.txt <<'EOF' || fail "hole.gltf and hole.obj give other levels"
import struct, sys
def values(path):
    return [struct.pack('<f', float(word)) for word in open(path).read().split()]
sys.exit(values(sys.argv[1]) != values(sys.argv[2]))
EOF
cmp -s obj-level.txt gltf-level.txt || fail "hole.gltf and hole.obj are written differently"
/usr/bin/python3 - "$example/hole.gltf" hole.glb <<'EOF'
import base64, json, struct, sys
model = json.load(open(sys.argv[1]))
buffer = model['buffers'][0]
blob = base64.b64decode(buffer.pop('uri').split(',', 1)[1])
text = json.dumps(model).encode()
text += b' ' * (-len(text) % 4)
blob += b'\0' * (-len(blob) % 4)
with open(sys.argv[2], 'wb') as out:
    out.write(b'glTF' + struct.pack('<II', 2, 12 + 8 + len(text) + 8 + len(blob)))
    out.write(struct.pack('<I', len(text)) + b'JSON' + text)
    out.write(struct.pack('<I', len(blob)) + b'BIN\0' + blob)
EOF
"$course" import hole.glb >glb-level.txt 2>glb.err && cmp -s obj-level.txt glb-level.txt ||
    fail "hole.glb: $(cat glb.err)"

# Nodes depth first with their whole transforms (translation, rotation, scale; a mirroring
# one keeps the front), primitives sharing a POSITION share vertices, grass by its texture's
# file name, and what is not triangles is left out.
/usr/bin/python3 - <<'EOF'
import base64, json, struct
positions = struct.pack('<9f', 0, 0, 0, 1, 0, 0, 0, 0, -1)
half = 0.5 ** 0.5
model = {
    'asset': {'version': '2.0'}, 'scene': 0, 'scenes': [{'nodes': [0]}],
    'nodes': [
        {'name': 'Course', 'translation': [10, 0, 0], 'children': [1, 2, 3]},
        {'name': 'Floor', 'mesh': 0},
        {'name': 'Turned', 'translation': [0, 1, 0], 'rotation': [0, half, 0, half],
         'scale': [2, 2, 2], 'mesh': 1},
        {'name': 'Mirror', 'scale': [-1, 1, 1], 'mesh': 0},
    ],
    'meshes': [
        {'primitives': [{'attributes': {'POSITION': 0}, 'material': 0}]},
        {'primitives': [{'attributes': {'POSITION': 0}, 'material': 1},
                        {'attributes': {'POSITION': 0}, 'material': 1, 'mode': 1},
                        {'attributes': {'POSITION': 0}, 'indices': 1}]},
    ],
    'materials': [
        {'name': 'Lawn', 'pbrMetallicRoughness': {'baseColorFactor': [0.1, 0.5, 0.2, 1],
                                                  'baseColorTexture': {'index': 0}}},
        {'name': 'Red', 'pbrMetallicRoughness': {'baseColorFactor': [1, 0, 0, 1]}},
    ],
    'textures': [{'source': 0}], 'images': [{'uri': 'textures/Grass.BMP'}],
    'buffers': [{'byteLength': 44, 'uri': 'data:application/octet-stream;base64,' +
                 base64.b64encode(positions + struct.pack('<4H', 2, 0, 1, 0)).decode()}],
    'bufferViews': [{'buffer': 0, 'byteLength': 36}, {'buffer': 0, 'byteOffset': 36, 'byteLength': 6}],
    'accessors': [{'bufferView': 0, 'componentType': 5126, 'count': 3, 'type': 'VEC3',
                   'min': [0, 0, -1], 'max': [1, 0, 0]},
                  {'bufferView': 1, 'componentType': 5123, 'count': 3, 'type': 'SCALAR'}],
}
json.dump(model, open('nodes.gltf', 'w'))
EOF
out=$("$course" import nodes.gltf 2>stderr)
status=$?
expected='9
10 0 0
11 0 0
10 0 -1
10 1 0
10 1 -2
8 1 4.440892e-16
10 0 0
9 0 0
10 0 -1
4
0 1 2  0.1 -1 0.2
3 4 5  1 0 0
5 3 4  0 -1 0
6 8 7  0.1 -1 0.2'
[ "$status" -eq 0 ] && [ "$out" = "$expected" ] || fail "nodes.gltf: exit $status, gives:
$out
--- expected:
$expected"
[ "$(cat stderr)" = "brimlow-course: nodes.gltf: node Turned, primitive 1 draws points, lines or strips, not triangles; left out
brimlow-course: nodes.gltf: 1 primitive has no material; drawn as grass" ] || fail "nodes.gltf: $(cat stderr)"
printf '{"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}], "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"byteLength": 36, "uri": "far.bin"}]}' >fifo.gltf
mkfifo far.bin
err=$(timeout 10 "$course" import fifo.gltf 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] && grep -qF "far.bin: is not a regular file (a FIFO)" <<<"$err" ||
    fail "a glTF buffer in a FIFO: exit $status, \"$err\""

echo '{"asset": {"version": "2.0"}}' >empty.gltf
err=$("$course" import empty.gltf 2>&1 >/dev/null)
[ $? -eq 1 ] && [ "$err" = "brimlow-course: empty.gltf: the scene draws no triangles; nothing to import" ] ||
    fail "an empty glTF: \"$err\""

# --- new: a starting hole that checks clean, plays, and holes out within its par; a folder
# that holds a course is refused unless --force.
out=$("$course" new start 2>stderr)
[ $? -eq 0 ] && [ ! -s stderr ] && grep -q '^brimlow-course: a starting hole of [0-9]* triangles, par 2, is in start' <<<"$out" ||
    fail "new start: $out $(cat stderr)"
for file in config.txt level.txt par.txt ball.bmp club.bmp sky.bmp grass.bmp; do
    [ -s "start/$file" ] || fail "new writes no $file"
    cmp -s "start/$file" "$source_dir/data/$file" 2>/dev/null || [ "${file##*.}" != bmp ] ||
        fail "new's $file is not the bundled image"
done
(
    cd start || exit 1
    [ "$(sed -n 's/^problems: //p' < <("$shot" --check))" = 0 ] || fail "the starting hole does not check clean: $("$shot" --check)"
    # A par the search beats is a note, and the search holes the starting hole in one stroke of
    # its grid where a player takes a drive and a putt: no other note.
    [ -z "$("$shot" --check | grep '^note: ' | grep -v '^note: par.txt:1: the par is 2, but the search holes out in 1')" ] ||
        fail "the starting hole has notes: $("$shot" --check)"
    found=$("$shot" --par 2>/dev/null | sed -n 's/^par \([0-9]*\):.*/\1/p')
    [ -n "$found" ] && [ "$found" -le "$(cat par.txt)" ] || fail "the starting hole is not holed within its par: \"$found\""
    exit "$failures"
) || failures=$((failures + 1))
echo 7 >start/par.txt
err=$("$course" new start 2>&1)
[ $? -eq 1 ] && [ "$err" = "brimlow-course: start already holds a course (level.txt); give another folder, or --force to write over it" ] &&
    [ "$(cat start/par.txt)" = 7 ] || fail "new over a course: \"$err\", par.txt \"$(cat start/par.txt)\""
"$course" new start --force >/dev/null 2>&1 && [ "$(cat start/par.txt)" = 2 ] && [ -z "$(ls start | grep part)" ] ||
    fail "new --force does not write over the course"
mkdir round && touch round/course.txt
"$course" new round >/dev/null 2>&1 && fail "new writes into a folder holding a course.txt"
mkdir other && touch other/notes.txt
"$course" new other >/dev/null 2>&1 && [ -s other/level.txt ] || fail "new refuses a folder holding no course"

finish import
