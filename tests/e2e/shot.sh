#!/usr/bin/env bash
# brimlow-shot end to end on a small course: a flat square with a wall behind the cup, one
# triangle facing down and one with no area (check.sh judges courses case by case).
# Arguments: the game, the source and build folders.
set -u

# The script changes folder, so every path it was given is made absolute first.
golf=$(realpath "$1")
source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }
# shellcheck source=support/replay.bash
source "$source_dir/tests/e2e/support/replay.bash"

work=$(mktemp -d "${TMPDIR:-/tmp}/brimlow-shot-e2e-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The flat test course: ball at (0, 0.25, 15) looking along -z, cup at (0, 0, -10).
config='0.01 9.8 0.3 0.4
45 1 0.1 1000 8 4
0 3 23
0.25
0 0.25 15
0.5 0 0 -10
0.05 0.5 30 400
'
# Triangles 2 and 3: a wall 10 high across z = -15 facing +z, which the shot over the cup hits.
# Triangle 4 faces down, beside the square; triangle 5 has no area.
level='11
-20 0 -20
20 0 -20
20 0 20
-20 0 20
-20 0 -15
20 0 -15
20 10 -15
-20 10 -15
25 0 0
30 0 0
30 0 5
6
0 3 2 0 -1 0
0 2 1 0 -1 0
4 5 6 0.6 0.4 0.2
4 6 7 0.6 0.4 0.2
8 9 10 0.8 0.8 0.8
8 8 9 1 0 0
'
course=$work/course
mkdir "$course"
printf '%s' "$config" >"$course/config.txt"
printf '%s' "$level" >"$course/level.txt"
cd "$course" || exit 1

# Runs the tool in the current folder; fills $out, $err and $status.
run() {
    out=$("$shot" "$@" 2>"$work/stderr")
    status=$?
    err=$(cat "$work/stderr")
}

# --- a bad command line: exit 2, a reason and the usage line on stderr, nothing on stdout.
bad_command_lines=(
    "--bogus 0:5" "-x 0:5" "--trace" "--svg" "--max-ticks" "--max-ticks 0 0:5"
    "--max-ticks -3 0:5" "--max-ticks 2.5 0:5" "--max-ticks 99999999999 0:5"
    "--trace a --trace b 0:5" "--svg - 0:5" "abc" "0:5:1" "0:" ":5" "5" "1e2:5" "nan:5"
    "inf:5" "0x10:5" "0,5:5" "1:2 3" "0:5@" "0:5@x" "0:5@1@2" "@1:0:5" "0:5@1e2"
    "--map" "--map -" "--par --par" "--map a.svg --par" "--par --check" "--par --svg a.svg"
    "--map a.svg --trace -" "--turns -2:2:1" "--beam 3 --map a.svg" "--max-strokes 2"
    "--par --turns 2:1:1" "--par --turns 0:1:0" "--par --turns 0:1" "--par --backswings a:b:c"
    "--par --jobs 0" "--par --beam -1" "--par --max-strokes 1.5" "--par --turns 0:100000:1"
    "--par --turns 0:10@5:1" "--par --backswings 5:45:2.5@1" "--par --turns 0:1:1:1"
)
for line in "${bad_command_lines[@]}"; do
    # shellcheck disable=SC2086 # each case is a list of words
    run $line
    [ "$status" -eq 2 ] || fail "\"$line\" exits $status, not 2"
    [ -z "$out" ] || fail "\"$line\" prints on stdout: $out"
    grep -q '^usage: brimlow-shot \[--trace FILE\] \[--svg FILE\] \[--max-ticks N\] \[--check\] \[--force\] STROKE\.\.\.$' \
        <<<"$err" || fail "\"$line\" gives no usage line: $err"
    grep -q '^brimlow-shot: ' <<<"$err" || fail "\"$line\" gives no reason: $err"
done
# Signed numbers are strokes, not options, with or without "--" (which ends the options).
run --max-ticks 1 -- -12.5:45
[ "$status" -eq 0 ] || fail "-- -12.5:45 exits $status"
run -12.5:0 +3:-.5 -0:0. 2:0 --
[ "$status" -eq 0 ] && [ "$(grep -c ': no swing$' <<<"$out")" -eq 4 ] ||
    fail "-12.5:0 +3:-.5 -0:0. 2:0 --: exit $status, output: $out"

# --- unusable files: exit 1 with the game's own one-line message (bad-files.sh checks the
# game's own lines).
mkdir "$work/broken"
cd "$work/broken" || exit 1
data_errors=(
    "missing config.txt|brimlow-golf: config.txt: cannot open: No such file or directory (run it in a course folder, such as data/)"
    "short config.txt|brimlow-golf: config.txt: number 25 (sky radius) is missing"
    "bad index in level.txt|brimlow-golf: level.txt:6: triangle 0 uses vertex 3, but only 3 vertices are listed"
)
for case in "${data_errors[@]}"; do
    name=${case%%|*}
    expected=${case#*|}
    rm -f config.txt level.txt
    case $name in
        "short config.txt") printf '%s' "$config" | sed 's/ 400$//' >config.txt ;;
        "bad index in level.txt")
            printf '%s' "$config" >config.txt
            printf '3\n0 0 0\n1 0 0\n0 0 1\n1\n0 1 3 0 -1 0\n' >level.txt ;;
    esac
    for mode in "0:5" "--check"; do
        run --svg "$work/broken.svg" --trace "$work/broken.trace" $mode
        [ "$status" -eq 1 ] || fail "$name, $mode: exit $status, not 1"
        [ "$err" = "$expected" ] || fail "$name, $mode: stderr is \"$err\", not \"$expected\""
        [ -z "$out" ] || fail "$name, $mode: prints on stdout: $out"
        [ ! -e "$work/broken.svg" ] && [ ! -e "$work/broken.trace" ] ||
            fail "$name, $mode: leaves an output file behind"
    done
done
cd "$course" || exit 1

# --- an output file that cannot be written: exit 1, nothing played.
run --trace "$work/no/such/folder/trace.txt" 0:5
[ "$status" -eq 1 ] && [ -z "$out" ] && grep -q "cannot open for writing" <<<"$err" ||
    fail "unwritable trace: exit $status, stdout \"$out\", stderr \"$err\""

# --- a putt comes to rest short of the cup, straight ahead (-z).
run --trace "$work/putt.txt" 0:5
[ "$status" -eq 0 ] || fail "putt exits $status"
[[ $out =~ ^stroke\ 1:\ rest\ at\ \((-?[0-9.e+-]+),\ (-?[0-9.e+-]+),\ (-?[0-9.e+-]+)\)\ after\ ([0-9]+)\ ticks$ ]] ||
    fail "putt summary: $out"
ticks=${BASH_REMATCH[4]:-0}
awk -v x="${BASH_REMATCH[1]:-99}" -v y="${BASH_REMATCH[2]:-99}" -v z="${BASH_REMATCH[3]:-99}" \
    'BEGIN { exit !(x * x < 1e-4 && y == 0.25 && z > -10 && z < 15) }' ||
    fail "the putt rests at an unexpected place: $out"
[ "$(wc -l <"$work/putt.txt")" -eq "$ticks" ] || fail "the putt's trace has not $ticks lines"
# Every line: stroke, tick (1, 2, ...), state, six %.9g numbers; the last one at rest.
awk -v ticks="$ticks" '
    NF != 9 || $1 != 1 || $2 != NR || $3 !~ /^(aiming|moving|holed)$/ { bad = 1 }
    { for (i = 4; i <= 9; ++i) if ($i !~ /^-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?$/) bad = 1 }
    NR < ticks && $3 != "moving" { bad = 1 }
    END { if (bad || $3 != "aiming" || $7 != 0 || $8 != 0 || $9 != 0) exit 1 }' \
    "$work/putt.txt" || fail "the putt's trace is malformed"
# Significant digits, leading zeros and the exponent aside: %.9g in traces, %.6g in summaries.
most_digits() {
    tr ' (),' '\n\n\n\n' | awk '/^-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?$/ {
        mantissa = $0; sub(/e.*/, "", mantissa); gsub(/[-.]/, "", mantissa); sub(/^0+/, "", mantissa)
        if (length(mantissa) > most) most = length(mantissa)
    } END { print most + 0 }'
}
[ "$(most_digits <"$work/putt.txt")" -eq 9 ] || fail "the trace's numbers do not have 9 digits"
[ "$(sed 's/ after.*//' <<<"$out" | most_digits)" -eq 6 ] ||
    fail "the summary's numbers do not have 6 digits: $out"

# --- the full-power shot over the cup hits the wall and comes back onto the square.
run 0:45
[[ $out =~ ^stroke\ 1:\ rest\ at\ \(.*,\ .*,\ (.*)\)\ after ]] &&
    awk -v z="${BASH_REMATCH[1]}" 'BEGIN { exit !(z > -15 && z < 15) }' ||
    fail "the full-power shot does not rest before the wall: $out"

# --- the same strokes twice give byte-identical traces, in a file or on stdout.
strokes=(0:45 -20:30 10:10 0:0 35:20)
"$shot" --trace "$work/first.txt" "${strokes[@]}" >"$work/first-summary.txt" 2>/dev/null
"$shot" --trace "$work/second.txt" "${strokes[@]}" >"$work/second-summary.txt" 2>/dev/null
[ -s "$work/first.txt" ] || fail "no trace written"
cmp -s "$work/first.txt" "$work/second.txt" || fail "two runs give different traces"
cmp -s "$work/first-summary.txt" "$work/second-summary.txt" || fail "two runs give different summaries"
"$shot" --trace - "${strokes[@]}" >"$work/both.txt" 2>/dev/null
grep -v '^stroke ' "$work/both.txt" | cmp -s - "$work/first.txt" ||
    fail "the trace on stdout differs from the trace file"
grep '^stroke ' "$work/both.txt" | cmp -s - "$work/first-summary.txt" ||
    fail "the summaries beside a trace on stdout differ"
[ "$(sed -n 4p "$work/first-summary.txt")" = "stroke 4: no swing" ] ||
    fail "0:0 is not reported as no swing: $(sed -n 4p "$work/first-summary.txt")"
awk '$1 == 4 { found = 1 } END { exit found }' "$work/first.txt" || fail "no swing has ticks"

# --- holed: the stroke ends when the ball lies still in the cup; no later stroke is played.
run --trace "$work/holed.txt" 0:22 0:5 0:5
[[ $out =~ ^stroke\ 1:\ holed\ after\ ([0-9]+)\ ticks$ ]] || fail "0:22 does not hole: $out"
grep -qx "brimlow-shot: strokes 2 to 3 not played: the ball is in the cup" <<<"$err" ||
    fail "holed: stderr is \"$err\""
[ "$status" -eq 0 ] || fail "holed: exit $status"
# Only the last tick finds the ball still in the cup.
awk '$3 == "holed" && $7 == 0 && $8 == 0 && $9 == 0 { ++still; last = NR }
     END { exit !(still == 1 && last == NR) }' "$work/holed.txt" ||
    fail "the holed stroke does not end at the first tick the ball lies still in the cup"

# --- out of ticks: still moving, and the next stroke finds the ball in motion.
run --max-ticks 3 --trace "$work/moving.txt" 0:45 0:5
[ "$out" = "stroke 1: still moving after 3 ticks" ] || fail "--max-ticks 3: $out"
grep -qx "brimlow-shot: stroke 2 not played: the ball is still moving" <<<"$err" ||
    fail "--max-ticks 3: stderr is \"$err\""
[ "$(wc -l <"$work/moving.txt")" -eq 3 ] || fail "--max-ticks 3 traces other than 3 ticks"

# --- no power: the swing launches the ball at speed 0, and it must still come to rest.
mkdir "$work/no-power"
sed 's/^0.05 0.5 30 400$/0.05 0 30 400/' "$course/config.txt" >"$work/no-power/config.txt"
cp "$course/level.txt" "$work/no-power/"
cd "$work/no-power" || exit 1
run 0:20
[[ $out =~ ^stroke\ 1:\ rest\ at\ .*\ after\ [0-9]+\ ticks$ ]] ||
    fail "a launch with no power does not come to rest: $out"
cd "$course" || exit 1

# --- --check: the whole report, exactly; problems give exit status 1.
run --check 0:5
expected_check='vertices: 11
triangles: 6
bounding box: x -20 to 30, y 0 to 10, z -20 to 20
facing down: 1
down-facing: triangle 4 (level.txt:18)
cup: (0, 0, -10), radius 0.5
cup on the course: yes, triangle 1 (level.txt:15) at height 0, the cup'"'"'s height
cup rim: at the cup'"'"'s height all round
ball start: (0, 0.25, 15), radius 0.25
ball start on the course: yes, triangle 0 (level.txt:14) at height 0, 0.25 below the centre
problems: 7
problem: level.txt:19: triangle 5 has no area; the ball passes through it
problem: level.txt:18: triangle 4 faces down where a ball can land on it from above, and falls through; list its corners the other way round: 8 10 9
problem: level.txt:15: triangle 1 lies in the plane of the cup'"'"'s disc and covers it: the two flicker; cut a hole for the cup, as the bundled green does, or lower this ground under the cup
problem: ball.bmp: cannot open: No such file or directory
problem: club.bmp: cannot open: No such file or directory
problem: grass.bmp: cannot open: No such file or directory
problem: sky.bmp: cannot open: No such file or directory
notes: 1
note: level.txt: the hole has no flag: no triangle within 1.5 of the cup'"'"'s centre, seen from above, reaches 1 above it, so from the tee the cup is a dot; model a pole and a pennant on it, as the README'"'"'s modeller steps say'
[ "$status" -eq 1 ] || fail "--check exits $status, not 1"
[ "$out" = "$expected_check" ] || fail "--check prints:
$out
--- expected:
$expected_check"
[ -z "$err" ] || fail "--check writes to stderr: $err"
# With the images in place and the cup lifted off the course, both show.
cp "$source_dir"/data/*.bmp .
sed 's/^0.5 0 0 -10$/0.5 0 0.3 -10/' config.txt >lifted.txt && mv lifted.txt config.txt
run --check
grep -qx "cup on the course: no, triangle 1 (level.txt:15) at height 0, not the cup's height" <<<"$out" ||
    fail "a lifted cup is not reported: $out"
grep -qx "cup rim: 16 of 16 points on the rim have no upward-facing triangle at the cup's height" \
    <<<"$out" || fail "the rim of a lifted cup is not reported: $out"
grep -qx "problems: 3" <<<"$out" || fail "the bundled images are reported as problems: $out"
printf '%s' "$config" >config.txt

# --- --svg: well-formed XML with the course, the cup, the start and one path per stroke.
well_formed() {
    if command -v xmllint >/dev/null; then
        xmllint --noout "$1"
    else
        python3 -c 'import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])' "$1"
    fi
}
run --svg "$work/shots.svg" 0:45 -20:30 0:0
[ "$status" -eq 0 ] || fail "--svg exits $status"
well_formed "$work/shots.svg" || fail "the SVG is not well-formed XML"
svg=$(cat "$work/shots.svg")
[ "$(grep -c '<polygon points="[^"]*" fill="#409933"' <<<"$svg")" -eq 2 ] ||
    fail "the SVG has not two grass triangles"
[ "$(grep -c 'stroke-dasharray' <<<"$svg")" -eq 1 ] || fail "the SVG has not one dashed triangle"
grep -q '<g id="cup"><circle cx="0" cy="-10" r="0.5" fill="#000000"/>' <<<"$svg" ||
    fail "the SVG has no cup"
grep -q '<g id="start"><circle cx="0" cy="15"' <<<"$svg" || fail "the SVG has no start"
[ "$(grep -c '<polyline' <<<"$svg")" -eq 2 ] || fail "the SVG has not two paths"
grep -q '<g id="stroke-3"' <<<"$svg" || fail "the SVG leaves out the stroke with no swing"
run --check --svg "$work/course.svg"
well_formed "$work/course.svg" || fail "the course-only SVG is not well-formed XML"
grep -q '<polyline' "$work/course.svg" && fail "the course-only SVG has a path"

# --- --par finds a holing line on a small grid, and each of its strokes replays bit for bit.
run --par --turns -2:2:1 --backswings 20:24:1 --jobs 2
[ "$status" -eq 0 ] || fail "--par exits $status: $out $err"
replay_par "$shot" "$out" "$work/par.txt"
# A grid with nothing to hole in one stroke says how near it got, and exits 1.
run --par --turns 40:40:1 --backswings 5:5:1 --max-strokes 1 --jobs 1
[ "$status" -eq 1 ] && grep -q '^brimlow-shot: no line of the grid holes out within 1 stroke; the nearest, 40:5, rests ' <<<"$err" ||
    fail "a fruitless --par: exit $status, stderr \"$err\""

# --- --map: one marker per stroke of the grid, each replaying to where the map shows it.
# Three workers, or as many as there are cores when there are fewer.
workers=$(($(nproc) < 3 ? $(nproc) : 3))
run --map "$work/map.svg" --turns -10:10:10 --backswings 5:45:20 --jobs 3
[ "$status" -eq 0 ] || fail "--map exits $status: $err"
[[ $out =~ ^map:\ 9\ strokes\ in\ .*\ on\ $workers\ process(es)?: ]] || fail "--map says: $out"
well_formed "$work/map.svg" || fail "the map is not well-formed XML"
[ "$(grep -c '<g><circle' "$work/map.svg")" -eq 9 ] || fail "the map has not 9 markers"
replay_map "$shot" "$work/map.svg" "$work/one.txt"
# A backswing of 0 swings nothing: counted as no swing, beside the other endings.
run --map "$work/none.svg" --turns 0:0:1 --backswings 0:5:5 --jobs 1
[[ $out =~ ^map:\ 2\ strokes\ .*:\ 1\ at\ rest,\ 0\ holed,\ 0\ still\ moving,\ 0\ left\ the\ course,\ 1\ no\ swing$ ]] &&
    grep -q '>1 no swing</text>' "$work/none.svg" || fail "a map with a backswing of 0 says: $out"
# A map after a first stroke starts where that stroke left the ball.
run --map "$work/second.svg" --turns 0:0:1 --backswings 5:5:1 0:10
grep -q '<title>0:5: rest at' "$work/second.svg" && grep -q 'after 0:10</text>' "$work/second.svg" ||
    fail "a map after 0:10 is not drawn from there"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "brimlow-shot: all checks passed"
