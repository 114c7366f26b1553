#!/usr/bin/env bash
# brimlow-shot --check over small courses, one broken in each way a designer can break a hole,
# and a sound one: each broken course exits 1 and names its problem in exactly the line
# expected; the sound one, the same with only harmless oddities, and the bundled hole exit 0.
# Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }

work=$SCRATCH

# The sound course: a grass square from -20 to 20 with an octagonal hole cut for the cup at
# (0, 0, -10); the octagon's corners lie just inside the cup's rim, so the whole rim is on the green
# and no ground shares the disc's plane. The ball starts on the square at (0, 0.25, 15).
sound_config=(0.01 9.8 0.3 0.4 45 1 0.1 1000 8 4 0 3 23 0.25 0 0.25 15 0.5 0 0 -10 0.05 0.5 30
    400)
sound_vertices=("-20 0 -20" "20 0 -20" "20 0 20" "-20 0 20" "0.5 0 -10" "0.3535 0 -9.6465"
    "0 0 -9.5" "-0.3535 0 -9.6465" "-0.5 0 -10" "-0.3535 0 -10.3535" "0 0 -10.5"
    "0.3535 0 -10.3535")
sound_triangles=("4 5 2 0 -1 0" "5 6 2 0 -1 0" "6 7 3 0 -1 0" "7 8 3 0 -1 0" "8 9 0 0 -1 0"
    "9 10 0 0 -1 0" "10 11 1 0 -1 0" "11 4 1 0 -1 0" "6 3 2 0 -1 0" "8 0 3 0 -1 0"
    "10 1 0 0 -1 0" "4 2 1 0 -1 0")

# write_course FOLDER: the course of the arrays config, vertices and triangles, with the
# bundled images (their absence would itself be a problem). One vertex or triangle a line,
# so triangle T stands on line V + 3 + T of level.txt.
write_course() {
    mkdir -p "$1"
    cp "$source_dir"/data/*.bmp "$1"
    printf '%s\n' "${config[*]}" >"$1/config.txt"
    {
        echo "${#vertices[@]}"
        printf '%s\n' "${vertices[@]}"
        echo "${#triangles[@]}"
        printf '%s\n' "${triangles[@]}"
    } >"$1/level.txt"
}

reset_course() {
    config=("${sound_config[@]}")
    vertices=("${sound_vertices[@]}")
    triangles=("${sound_triangles[@]}")
}

# Each case: a name, the bash that breaks the sound course, and the exact problem line.
cases=(
    "friction above 1|config[2]=1.5|problem: config.txt: number 3 (course friction) is 1.5, above 1: a landing ball is thrown back the way it came; make it between 0 and 1"
    "negative friction|config[2]=-0.2|problem: config.txt: number 3 (course friction) is -0.2, below 0: a rolling ball speeds up; make it between 0 and 1"
    "restitution above 1|config[3]=1.2|problem: config.txt: number 4 (course restitution) is 1.2, above 1: the ball gains energy at every bounce; make it between 0 and 1"
    "ball off the course|config[14]=30|problem: config.txt: the ball starts off the course: no upward-facing triangle lies under numbers 15 and 17 (ball start x and z) (30, 15); move the start over the course"
    "ball sunk|config[15]=0.1|problem: config.txt: the ball starts sunk into triangle 8 (level.txt:23): number 16 (ball start y), 0.1, is 0.1 above it, less than the ball's radius 0.25; set number 16 to 0.25"
    "ball under the course|config[15]=-1|problem: config.txt: the ball starts under the course: triangle 8 (level.txt:23) at height 0 is above number 16 (ball start y), -1; set number 16 to 0.25 to start on it"
    "cup no wider than the ball|config[13]=0.5; config[16]=0.5|problem: config.txt: number 18 (cup radius) is 0.5, not larger than number 14 (ball radius), 0.5: the ball is drawn dropping into a hole no wider than itself; make number 18 larger"
    "cup floating|config[19]=0.3|problem: config.txt: the cup floats 0.3 above triangle 0 (level.txt:15) and no ground round it is at its height; set number 20 (cup centre y) to 0"
    "cup buried under uncut ground|config[19]=-0.3; triangles+=('4 8 6 0 -1 0' '8 4 10 0 -1 0')|problem: config.txt: the cup is buried 0.3 below triangle 12 (level.txt:27) and no ground round it is at its height; set number 20 (cup centre y) to 0, or cut a hole in the course for it"
    "cup off the course|config[18]=40; config[20]=40|problem: config.txt: the cup is off the course: no upward-facing triangle lies under numbers 19 and 21 (cup centre x and z) (40, 40) or its rim; move the cup onto the course"
    "part of the rim off the course|unset 'triangles[0]'; triangles=(\"\${triangles[@]}\")|problem: config.txt: 2 of 16 points on the cup's rim, the first at (0.46194, -9.80866), have no upward-facing ground at the cup's height 0: a ball can run past the cup there; move the cup (numbers 19 and 21) or extend the course round it"
    "ground in the cup's plane|triangles+=('4 8 6 0 -1 0' '8 4 10 0 -1 0')|problem: level.txt:27: triangle 12 lies in the plane of the cup's disc and covers it: the two flicker; cut a hole for the cup, as the bundled green does, or lower this ground under the cup"
    "cup out of reach|vertices+=('40 0 10' '50 0 10' '50 0 20'); triangles+=('12 14 13 0 -1 0'); config[14]=47; config[16]=17|problem: level.txt:18: triangle 0 round the cup cannot be reached from the start: no chain of upward-facing triangles, each touching the next, leads to it from triangle 12 (level.txt:30) under the ball; join the two with ground, or move the cup or the start"
    "down-facing where a ball lands|vertices+=('25 0 0' '30 0 0' '30 0 5'); triangles+=('12 13 14 0.8 0.8 0.8')|problem: level.txt:30: triangle 12 faces down where a ball can land on it from above, and falls through; list its corners the other way round: 12 14 13"
    "down-facing over the green|vertices+=('5 1 0' '10 1 0' '10 1 5'); triangles+=('12 13 14 0.8 0.8 0.8')|problem: level.txt:30: triangle 12 faces down where a ball can land on it from above, and falls through; list its corners the other way round: 12 14 13"
    "wall facing out of the play area|vertices+=('-5 0 20' '5 0 20' '5 1 20'); triangles+=('12 13 14 0.5 0.3 0.1')|problem: level.txt:30: triangle 12 is steep and its back faces ground a ball reaches: a ball from triangle 8 (level.txt:26) passes through it; list its corners the other way round: 12 14 13"
    "wall across the play area|vertices+=('-5 0 5' '5 0 5' '5 1 5'); triangles+=('12 13 14 0.5 0.3 0.1')|problem: level.txt:30: triangle 12 is steep and its back faces ground a ball reaches: a ball from triangle 8 (level.txt:26) passes through it; a ball reaches its front too, so give it a back face: add the triangle 12 14 13 with its colour"
    "colour outside 0 to 1|triangles[11]='4 2 1 1.5 0.2 0'|problem: level.txt:26: triangle 11 has the colour (1.5, 0.2, 0), outside 0 to 1; keep each part between 0 and 1, or make the green -1 for grass"
    "ball started in a wall|vertices+=('-2 0 15.15' '2 0 15.15' '0 2 15.15'); triangles+=('12 14 13 0.8 0.8 0.8')|problem: config.txt: the ball starts inside triangle 12 (level.txt:30): its centre, numbers 15 to 17 (ball start), is 0.15 from it, less than the ball's radius 0.25; move the start at least 0.25 from it"
    "roof of a room open at one side|add_room; unset 'triangles[18]' 'triangles[19]'; triangles=(\"\${triangles[@]}\")|problem: level.txt:37: triangle 18 faces down where a ball can land on it from above, and falls through; list its corners the other way round: 12 14 13"
)

# add_room: walls 5 high round the sound course and a roof over them, every face turned in,
# so the ball starts in a closed room: walls are triangles 12 to 19, the roof 20 and 21.
add_room() {
    vertices+=("-20 5 -20" "20 5 -20" "20 5 20" "-20 5 20")
    triangles+=("0 1 13 0.5 0.5 0.5" "0 13 12 0.5 0.5 0.5" "3 14 2 0.5 0.5 0.5"
        "3 15 14 0.5 0.5 0.5" "0 15 3 0.5 0.5 0.5" "0 12 15 0.5 0.5 0.5" "1 2 14 0.5 0.5 0.5"
        "1 14 13 0.5 0.5 0.5" "12 13 14 0.5 0.5 0.5" "12 14 15 0.5 0.5 0.5")
}

# The one note of a course without a flag.
no_flag="note: level.txt: the hole has no flag: no triangle within 1.5 of the cup's centre, seen from above, reaches 1 above it, so from the tee the cup is a dot; model a pole and a pennant on it, as the README's modeller steps say"

# --- the sound course: no problem, no note but the flag's, exit 0.
reset_course
write_course "$work/sound"
cd "$work/sound" || exit 1
out=$("$shot" --check 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the sound course exits $status:
$out"
grep -qx 'problems: 0' <<<"$out" && grep -qx 'notes: 1' <<<"$out" && grep -qxF "$no_flag" <<<"$out" &&
    grep -qx "cup rim: at the cup's height all round" <<<"$out" ||
    fail "the sound course is not clean:
$out"

for case in "${cases[@]}"; do
    IFS='|' read -r name edit expected <<<"$case"
    reset_course
    eval "$edit"
    folder=$work/${name// /-}
    write_course "$folder"
    cd "$folder" || exit 1
    out=$("$shot" --check 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "$name: exit $status, not 1"
    grep -qxF -- "$expected" <<<"$out" || fail "$name: no line
$expected
in:
$out"
    # Counted, and nothing else on the course is blamed.
    [ "$(grep -c '^problem: ' <<<"$out")" = "$(sed -n 's/^problems: //p' <<<"$out")" ] ||
        fail "$name: the count of problems differs from the problem lines"
done

# --- harmless oddities are notes and leave the exit status 0: a down-facing triangle under
# the green (a ball never meets it from above), a vertex no triangle uses, a ball dropped
# onto the tee from a little above; and the flag's. A wall with a back face holds both ways.
reset_course
vertices+=("-5 -1 5" "5 -1 5" "5 -1 10" "99 99 99" "-5 0 5" "5 0 5" "5 1 5")
triangles+=("12 13 14 0.5 0.5 0.5" "16 17 18 0.5 0.3 0.1" "16 18 17 0.5 0.3 0.1")
# Twelve unused vertices in all: ten are listed, one line stands for the other two, and the
# count is of findings.
for _ in $(seq 11); do vertices+=("99 99 99"); done
config[15]=0.5
write_course "$work/notes"
cd "$work/notes" || exit 1
out=$("$shot" --check 2>&1)
status=$?
expected_notes="problems: 0
notes: 15
note: level.txt:45: triangle 12 faces down, under higher ground a ball cannot reach it from above
note: level.txt: vertex 15 is used by no triangle
$(for v in $(seq 19 27); do echo "note: level.txt: vertex $v is used by no triangle"; done)
note: level.txt: 2 more vertices are used by no triangle
note: config.txt: the ball starts 0.25 above triangle 8 (level.txt:41) and drops onto it when hit; set number 16 (ball start y) to 0.25 to start it on the ground
$no_flag"
[ "$status" -eq 0 ] || fail "notes alone exit $status"
# Drawn grey, not in the red of a problem.
"$shot" --check --svg "$work/notes.svg" >/dev/null
grep -q 'stroke="#808080".*<title>triangle 12 (level.txt:45), facing down under higher ground</title>' "$work/notes.svg" &&
    ! grep -q 'stroke="#e00000"' "$work/notes.svg" && grep -q 'dashed grey: facing down under higher ground' "$work/notes.svg" ||
    fail "the drawing does not show the note's triangle grey"
[ "$(sed -n '/^problems: /,$p' <<<"$out")" = "$expected_notes" ] || fail "the notes are:
$out
--- expected:
$expected_notes"

# --- the roof of a closed room round the start, and a bounce that can hop for ever, are notes.
reset_course
add_room
config[3]=0.75
write_course "$work/room"
cd "$work/room" || exit 1
out=$("$shot" --check 2>&1)
status=$?
expected_room="problems: 0
notes: 4
note: level.txt:39: triangle 20 faces down as the roof of the closed room the ball starts in: a ball meets it from below only
note: level.txt:40: triangle 21 faces down as the roof of the closed room the ball starts in: a ball meets it from below only
note: config.txt: number 4 (course restitution) is 0.75, 0.7 or more: a ball can hop on level ground for ever, each bounce keeping above the speed at which a bounce is cut to rest; its stroke then ends only once a hop repeats exactly, which can take minutes; make it below 0.7 for balls that settle
$no_flag"
[ "$status" -eq 0 ] || fail "the closed room exits $status"
[ "$(sed -n '/^problems: /,$p' <<<"$out")" = "$expected_room" ] || fail "the closed room's findings are:
$out
--- expected:
$expected_room"

# --- the bundled hole checks clean.
cd "$source_dir/data" || exit 1
out=$("$shot" --check 2>&1)
status=$?
[ "$status" -eq 0 ] && grep -qx 'problems: 0' <<<"$out" || fail "the bundled hole: exit $status:
$out"

# --- the broken example of the documentation gives what the documentation shows.
example=$source_dir/docs/examples/broken-hole
cd "$example" || exit 1
"$shot" --check >"$work/example.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the documented broken hole exits $status, not 1"
sed -n '/^    \$ cd docs\/examples\/broken-hole && brimlow-shot --check$/,/^$/p' \
    "$source_dir/docs/brimlow-shot.md" | sed '1d;$d;s/^    //' >"$work/documented.txt"
[ -s "$work/documented.txt" ] || fail "docs/brimlow-shot.md shows no check of the broken hole"
cmp -s "$work/example.txt" "$work/documented.txt" || fail "the broken hole's check differs from the documentation:
$(diff "$work/documented.txt" "$work/example.txt")"

finish "check"
