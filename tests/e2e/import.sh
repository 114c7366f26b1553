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

# --- --config: config.txt from the tee, cup and aim markers, which are no course triangles;
# the other numbers are the bundled hole's, or --set's. The shipped example with a tee square
# round (0, 0, 4) and a cup square round (0, 0, -18) gives its own level and, with no aim, the
# first look straight at the cup, 2.1 above the ball; its glTF twin with an aim marker round
# (3, 0, 0) looks along (0.6, -0.8).
mkdir markers
cp "$example/hole.obj" "$example/hole.mtl" "$source_dir"/data/*.bmp markers/
cd markers || exit 1
# square NAME X Z FIRST: an o statement, four corners 0.5 from (X, 0, Z), vertex FIRST on,
# and their face.
square() {
    awk -v name="$1" -v x="$2" -v z="$3" -v first="$4" 'BEGIN {
        printf "o %s\nv %g 0 %g\nv %g 0 %g\nv %g 0 %g\nv %g 0 %g\nf %d %d %d %d\n", name,
            x + 0.5, z, x, z + 0.5, x - 0.5, z, x, z - 0.5, first, first + 1, first + 2, first + 3
    }'
}
{ cat hole.obj; square tee 0 4 38; square cup 0 -18 42; } >marked.obj
# marked_gltf OUT [thin]: the example's glTF twin with a tee node, a node without a name
# drawing a mesh named cup, and an aim node; a thin cup is one triangle of two corners.
marked_gltf() {
    /usr/bin/python3 - "$example/hole.gltf" "$@" <<'PYTHON'
import base64, json, struct, sys
model = json.load(open(sys.argv[1]))
thin = len(sys.argv) > 3
def square(x, z):
    return [(x + 0.5, 0, z), (x, 0, z + 0.5), (x - 0.5, 0, z), (x, 0, z - 0.5)]
corners = square(0, 4) + square(0, -18) + square(3, 0)
blob = b''.join(struct.pack('<3f', *corner) for corner in corners)
blob += struct.pack('<6H', 0, 1, 2, 0, 2, 3) + struct.pack('<3H', 0, 1, 1) + b'\0\0'
model['buffers'].append({'byteLength': len(blob), 'uri': 'data:application/octet-stream;base64,' +
                         base64.b64encode(blob).decode()})
buffer = len(model['buffers']) - 1
views = len(model['bufferViews'])
model['bufferViews'] += [{'buffer': buffer, 'byteOffset': 0, 'byteLength': 144},
                         {'buffer': buffer, 'byteOffset': 144, 'byteLength': 12},
                         {'buffer': buffer, 'byteOffset': 156, 'byteLength': 6}]
indices = len(model['accessors'])
model['accessors'] += [{'bufferView': views + 1, 'componentType': 5123, 'count': 6, 'type': 'SCALAR'},
                       {'bufferView': views + 2, 'componentType': 5123, 'count': 3, 'type': 'SCALAR'}]
for number, name in enumerate(['tee', 'cup', 'aim']):
    model['accessors'].append({'bufferView': views, 'componentType': 5126,
                               'byteOffset': 48 * number, 'count': 4, 'type': 'VEC3'})
    mesh = {'primitives': [{'attributes': {'POSITION': len(model['accessors']) - 1},
                            'indices': indices + (thin and name == 'cup')}]}
    node = {'mesh': len(model['meshes'])}
    if name == 'cup':
        mesh['name'] = name
    else:
        node['name'] = name
    model['meshes'].append(mesh)
    model['nodes'].append(node)
    model['scenes'][0]['nodes'].append(len(model['nodes']) - 1)
json.dump(model, open(sys.argv[2], 'w'))
PYTHON
}
marked_gltf marked.gltf
marked_gltf thin-cup.gltf thin
"$course" import hole.obj -o plain-level.txt 2>/dev/null
for row in "marked.obj|0 2.3 12|" "marked.gltf|-4.8 2.3 10.4|" \
    "marked.obj --set course-friction=0.3 --set sky-radius=250|0 2.3 12|s/^0.01 9.8 0.45/0.01 9.8 0.3/; s/ 300$/ 250/"; do
    IFS='|' read -r arguments eye edit <<<"$row"
    rm -f level.txt config.txt
    # shellcheck disable=SC2086 # the arguments are a list of words
    "$course" import $arguments -o level.txt --config config.txt >out 2>err
    status=$?
    expected=$(printf '0.01 9.8 0.45 0.4\n45 1 0.1 1000 8 6\n%s\n0.2\n0 0.2 4\n0.5 0 0 -18\n0.05 0.37 30 300\n' "$eye" | sed "$edit")
    [ "$status" -eq 0 ] && [ ! -s out ] && [ ! -s err ] || fail "$arguments --config: exit $status, $(cat out err)"
    [ "$(cat config.txt)" = "$expected" ] || fail "$arguments --config writes:
$(cat config.txt)
--- expected:
$expected"
    cmp -s level.txt plain-level.txt || fail "$arguments --config: the markers are in the level"
    check=$("$shot" --check 2>&1)
    grep -qx 'problems: 0' <<<"$check" && grep -qx 'notes: 0' <<<"$check" ||
        fail "$arguments --config: the hole does not check clean: $check"
done
# An existing config.txt is a person's: neither file is written over it without --force.
printf 'kept\n' >config.txt
err=$("$course" import marked.obj -o new-level.txt --config config.txt 2>&1)
[ $? -eq 1 ] && [ "$err" = "brimlow-course: config.txt: is a course data file; give --force to replace it" ] &&
    [ "$(cat config.txt)" = kept ] && [ ! -e new-level.txt ] || fail "--config over config.txt: \"$err\""
"$course" import marked.obj -o new-level.txt --config config.txt --force 2>/dev/null &&
    [ "$(sed -n 3p config.txt)" = "0 2.3 12" ] || fail "--config --force does not write over config.txt"
# The level on standard output, and config.txt beside it; never both in one file.
"$course" import marked.obj --config out-config.txt >out-level.txt 2>err && [ ! -s err ] &&
    cmp -s out-level.txt plain-level.txt && [ "$(sed -n 3p out-config.txt)" = "0 2.3 12" ] ||
    fail "--config with the level on standard output: $(cat err)"
err=$("$course" import marked.obj -o ./same.txt --config same.txt 2>&1 | head -1)
[ "$err" = "brimlow-course: -o and --config name the same file" ] && [ ! -e same.txt ] ||
    fail "-o and --config naming one file: \"$err\""

# Each broken marker or --set: its exit status, its one line, and nothing written.
{ cat hole.obj; square cup 0 -18 38; } >no-tee.obj
{ cat hole.obj; square tee 0 4 38; } >no-cup.obj
{ cat hole.obj; square tee 0 4 38; square cup 0 -18 42; printf 'o aim\nf 41 40 39 38\n'; } >aim-above.obj
sed 's/^f 38 39 40 41$/f 38 39 39/' marked.obj >thin-tee.obj
marker_cases=(
    "no tee|no-tee.obj|1|brimlow-course: no-tee.obj: has no tee marker; --config needs an object named tee, a small flat polygon on the tee ground, to place the ball; nothing is written"
    "no cup|no-cup.obj|1|brimlow-course: no-cup.obj: has no cup marker; --config needs an object named cup, a flat polygon over the cup's opening, to place the cup; nothing is written"
    "a tee of two vertices|thin-tee.obj|1|brimlow-course: thin-tee.obj:75: the tee marker has 2 vertices; a marker is a flat polygon of at least 3; nothing is written"
    "a glTF cup of two vertices|thin-cup.gltf|1|brimlow-course: thin-cup.gltf: node 2: the cup marker has 2 vertices; a marker is a flat polygon of at least 3; nothing is written"
    "the aim above the ball|aim-above.obj|1|brimlow-course: aim-above.obj:87: the aim marker lies straight above or below the ball's start, so the first look has no direction; move it along the hole; nothing is written"
    "an unknown name|marked.obj --set frction=1|2|brimlow-course: --set frction=1: no number of config.txt is named \"frction\"; brimlow-course --help lists them"
    "not a number|marked.obj --set gravity=9,8|2|brimlow-course: --set gravity=9,8: number 2 (gravity) needs a number in the float range: found \"9,8\""
    "beyond the reader's bounds|marked.obj --set field-of-view=180|2|brimlow-course: --set field-of-view=180: number 5 (field of view) must lie between 0 and 180 degrees"
    "beyond the check's bounds|marked.obj --set course-restitution=-0.1|2|brimlow-course: --set course-restitution=-0.1: number 4 (course restitution) must lie between 0 and 1: a landing ball is driven into the course"
    "a number the markers place|marked.obj --set cup-radius=1|2|brimlow-course: --set cup-radius=1: number 18 (cup radius) comes from the cup marker of the model"
    "beyond another number|marked.obj --set far-plane=0.05|1|brimlow-course: the config.txt would be unusable, so nothing is written: config.txt: number 8 (far plane) must be greater than number 7 (near plane)"
)
rm -f config.txt level.txt
for row in "${marker_cases[@]}"; do
    IFS='|' read -r name arguments status expected <<<"$row"
    # shellcheck disable=SC2086 # the arguments are a list of words
    err=$("$course" import $arguments -o level.txt --config config.txt 2>&1 >/dev/null)
    got=$?
    [ "$got" -eq "$status" ] && [ "$err" = "$expected" ] || fail "$name: exit $got, \"$err\""
    [ ! -e config.txt ] && [ ! -e level.txt ] || fail "$name: a file is written"
done
cd .. || exit 1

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
