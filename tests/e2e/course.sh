#!/usr/bin/env bash
# brimlow-course end to end: export then import gives data/level.txt back value for value, an
# OBJ's faces become triangles in file order with their materials' colours, faulty faces are
# named by their OBJ line, the shipped OBJ hole imports, checks clean and plays.
# Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
course=$build_dir/tools/brimlow-course/brimlow-course
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$course" ] || { echo "FAIL: $course is not built" >&2; exit 1; }

work=$SCRATCH
cd "$work" || exit 1

# Runs the tool in the current folder; fills $out, $err and $status.
run() {
    out=$("$course" "$@" 2>"$work/stderr")
    status=$?
    err=$(cat "$work/stderr")
}

# same_level A B: the two level files hold the same numbers as single-precision floats, bit
# for bit (counts and indices as integers), whatever their spelling.
same_level() {
    /usr/bin/python3 - "$1" "$2" <<'EOF'
import struct, sys
def values(path):
    words = open(path).read().split()
    at = 0
    def integer():
        nonlocal at
        at += 1
        return int(words[at - 1])
    def single():
        nonlocal at
        at += 1
        return struct.pack('<f', float(words[at - 1]))
    vertices = [tuple(single() for _ in range(3)) for _ in range(integer())]
    triangles = [(integer(), integer(), integer(), single(), single(), single())
                 for _ in range(integer())]
    return vertices, triangles
first, second = values(sys.argv[1]), values(sys.argv[2])
if first != second:
    for name, a, b in (("vertex", first[0], second[0]), ("triangle", first[1], second[1])):
        if len(a) != len(b):
            sys.exit(f"{len(a)} against {len(b)} {name} entries")
        for index, (x, y) in enumerate(zip(a, b)):
            if x != y:
                sys.exit(f"{name} {index} differs")
sys.exit(0)
EOF
}

# --- usage: --help on stdout with exit 0; a bad command line gives exit 2 and the usage.
run --help
[ "$status" -eq 0 ] && grep -q '^usage: brimlow-course import MODEL.obj' <<<"$out" && [ -z "$err" ] ||
    fail "--help: exit $status, stdout \"$out\", stderr \"$err\""
for line in "" "frobnicate x" "import" "export" "import a.obj b.obj" "import a.obj --scale 0" \
    "import a.obj --scale -1" "import a.obj --scale x" "import a.obj --up x" "import a.obj --up" \
    "import a.obj --mtl m.mtl" "export level.txt --scale 2" "import --bogus a.obj"; do
    # shellcheck disable=SC2086 # each case is a list of words
    run $line
    [ "$status" -eq 2 ] && grep -q '^usage: brimlow-course' <<<"$err" &&
        grep -q '^brimlow-course: ' <<<"$err" && [ -z "$out" ] ||
        fail "\"$line\": exit $status, stderr \"$err\""
done

# --- export then import is the identity on the bundled hole, and with --up z both ways.
run export "$source_dir/data/level.txt"
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "export: exit $status, stderr \"$err\""
printf '%s\n' "$out" >bundled.obj
grep -q '^mtllib course.mtl$' bundled.obj && [ -s course.mtl ] || fail "export names no course.mtl"
[ "$(grep -c '^f ' bundled.obj)" -eq "$(sed -n "$(( $(head -n 1 "$source_dir/data/level.txt") + 2 ))p" "$source_dir/data/level.txt")" ] ||
    fail "export writes other than one face per triangle"
run import bundled.obj
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "import of the export: exit $status, stderr \"$err\""
printf '%s\n' "$out" >round.txt
why=$(same_level "$source_dir/data/level.txt" round.txt 2>&1) || fail "export, import: $why"
run export "$source_dir/data/level.txt" --up z --mtl sideways.mtl
printf '%s\n' "$out" >sideways.obj
grep -q '^mtllib sideways.mtl$' sideways.obj && [ -s sideways.mtl ] || fail "--mtl is not used"
run import sideways.obj --up z
printf '%s\n' "$out" >sideways.txt
why=$(same_level "$source_dir/data/level.txt" sideways.txt 2>&1) || fail "export, import --up z: $why"
# Lying on its side, the course has no upward ground at all: z-up really is another frame.
[ "$(grep -c '^v .* 1.5$' sideways.obj)" -gt 0 ] || fail "--up z does not put the height in z"
run export no-such-level.txt
[ "$status" -eq 1 ] && [ "$err" = "brimlow-course: no-such-level.txt: cannot open: No such file or directory" ] ||
    fail "export of a missing level: exit $status, stderr \"$err\""
# A FIFO in place of a file is refused at once, never waited on.
mkfifo fifo.txt fifo.obj
mkdir fifo-mtl && mkfifo fifo-mtl/hole.mtl
printf 'mtllib hole.mtl\nv 0 0 0\nv 1 0 0\nv 0 0 -1\nusemtl green\nf 1 2 3\n' >fifo-mtl/hole.obj
for case in "export fifo.txt|brimlow-course: fifo.txt: is not a regular file (a FIFO)" \
    "import fifo.obj|brimlow-course: fifo.obj: is not a regular file (a FIFO)" \
    "import fifo-mtl/hole.obj|brimlow-course: fifo-mtl/hole.obj:1: material file \"hole.mtl\" is not a regular file (a FIFO); its materials are drawn as grass"; do
    out=$(timeout 10 "$course" ${case%%|*} 2>&1 >/dev/null)
    status=$?
    [ "$status" -ne 124 ] || fail "${case%%|*} waits on a FIFO"
    grep -qxF "${case#*|}" <<<"$out" || fail "${case%%|*}: \"$out\""
done
printf '3\n0 0 0\n1 0 0\n0 0 1\n1\n0 1 3 0 -1 0\n' >bad-level.txt
run export bad-level.txt
[ "$status" -eq 1 ] &&
    [ "$err" = "brimlow-course: bad-level.txt:6: triangle 0 uses vertex 3, but only 3 vertices are listed" ] ||
    fail "export of a bad level: exit $status, stderr \"$err\""

# --- an OBJ as modellers write them: n-gons split into fans from their first corner, faces
# in file order across groups and material changes, Kd as the colour, grass by name or by
# map_Kd, no material as grass, and faulty faces left out with their line.
cat >faces.mtl <<'EOF'
newmtl red
Kd 1 0 0
newmtl lawn
Kd 0.1 0.5 0.2
map_Kd textures/grass.bmp
newmtl Grass_Dark
Kd 0.3 0.4 0.5
EOF
cat >faces.obj <<'EOF'
# vertices 1 to 6 on the ground, 7 on the line from 1 to 2
mtllib faces.mtl
v 0 0 0
v 2 0 0
v 2 0 -2
v 0 0 -2
v -1 0 -1
v 1 0 1
v 1 0 0
g first
usemtl red
f 1 2 3 4
g second
usemtl lawn
f 1 6 2
f 1 7 2
f 4 5
usemtl Grass_Dark
f 5 1 2 3 4
g first
f 9 1 2
usemtl none-such
f 2/1 3/1 4/1
EOF
run import faces.obj
expected_level='7
0 0 0
2 0 0
2 0 -2
0 0 -2
-1 0 -1
1 0 1
1 0 0
7
0 1 2  1 0 0
0 2 3  1 0 0
0 5 1  0.1 -1 0.2
4 0 1  0.3 -1 0.5
4 1 2  0.3 -1 0.5
4 2 3  0.3 -1 0.5
1 2 3  0 -1 0'
[ "$out" = "$expected_level" ] || fail "faces.obj gives:
$out
--- expected:
$expected_level"
for message in \
    "brimlow-course: faces.obj:17: a face of 2 corners; left out" \
    "brimlow-course: faces.obj:16: the face has no area; left out" \
    "brimlow-course: faces.obj:21: the face uses a vertex beyond the 7 listed; left out" \
    "brimlow-course: check: note: level.txt: vertex 6 is used by no triangle"; do
    grep -qxF "$message" <<<"$err" || fail "faces.obj: no line \"$message\" in:
$err"
done
grep -q "none-such" <<<"$err" || fail "an unknown material is not reported: $err"
grep -qxF "brimlow-course: faces.obj: 1 face has no material; drawn as grass" <<<"$err" ||
    fail "a face without a material is not reported: $err"
[ "$status" -eq 0 ] || fail "faces.obj: exit $status"
# --scale and --up z together: (x, y, z) becomes (s x, s z, -s y).
printf 'v 1 2 3\nv 2 2 3\nv 1 2 4\nf 1 2 3\n' >tilted.obj
run import tilted.obj --scale 2 --up z
[ "$(sed -n 2,4p <<<"$out" | tr '\n' ' ')" = "2 6 -4 4 6 -4 2 8 -4 " ] ||
    fail "--scale 2 --up z gives: $out"
# A level that --check would refuse: written, but the exit status says so.
printf 'v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n' >down.obj
run import down.obj
[ "$status" -eq 1 ] && [ -n "$out" ] &&
    grep -qxF "brimlow-course: check: problem: down.obj:4: triangle 0 (level.txt:6) faces down where a ball can land on it from above, and falls through; list its corners the other way round: 0 2 1" <<<"$err" ||
    fail "a down-facing import: exit $status, stderr \"$err\""
{ echo 'v 0 0 0'; printf 'f'; seq -s ' ' 1 256 | sed 's/^/ /'; } >long.obj
run import long.obj
[ "$status" -eq 1 ] && [ -z "$out" ] &&
    [ "$err" = "brimlow-course: long.obj:2: a face of 256 corners; split it into faces of at most 255" ] ||
    fail "a face of 256 corners: exit $status, stderr \"$err\""
run import no-such.obj
[ "$status" -eq 1 ] && grep -q '^brimlow-course: no-such.obj: ' <<<"$err" ||
    fail "a missing OBJ: exit $status, stderr \"$err\""

# --- the shipped OBJ hole imports cleanly, checks clean with its config.txt, and plays.
mkdir hole
cp "$source_dir"/docs/examples/obj-hole/config.txt "$source_dir"/data/*.bmp hole/
cd hole || exit 1
"$course" import "$source_dir/docs/examples/obj-hole/hole.obj" >level.txt 2>import.err
status=$?
[ "$status" -eq 0 ] && [ ! -s import.err ] || fail "the OBJ hole imports with exit $status: $(cat import.err)"
[ "$(sed -n 's/^problems: //p' < <("$shot" --check))" = 0 ] || fail "the OBJ hole does not check clean:
$("$shot" --check)"
played=$("$shot" 0:20 2>&1)
[[ $played =~ ^stroke\ 1:\ (rest\ at\ \(.*,\ 0\.2,\ .*\)|holed)\ after\ [0-9]+\ ticks$ ]] ||
    fail "a stroke on the OBJ hole: $played"

finish "brimlow-course"
