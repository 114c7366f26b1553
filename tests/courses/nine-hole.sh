#!/usr/bin/env bash
# nine-hole.sh: one hole of the nine-hole course as a player gets it. brimlow-shot --check finds
# no problem and no note (so its par search neither beats par.txt nor misses it; the sanitized
# build leaves the search to the plain one), and the hole's two lines in par-lines.txt, the par
# line and another whose first stroke rests elsewhere, each hole out in at most the par, every
# stroke played and the last one holed.
# Arguments: the course folder, the hole's folder in it, the build folder.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
# shellcheck source=course-files.bash
source "$(dirname "${BASH_SOURCE[0]}")/course-files.bash"

course=$(realpath "$1")
hole=$2
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }
cd "$course/$hole" || { echo "FAIL: $course/$hole is not a hole folder" >&2; exit 1; }

# The check's par search takes the sanitized tool many minutes on a long hole; the plain build
# runs it, and the sanitized one checks a copy of the hole without par.txt, which leaves it out.
checked=$PWD
if grep -q '^BRIMLOW_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt"; then
    checked=$SCRATCH/course/$hole
    mkdir -p "$checked"
    cp "$course/course.txt" "$course"/*.bmp "$SCRATCH/course/"
    cp config.txt level.txt "$checked/"
fi
# Four workers, the ctest slots the test claims.
out=$(cd "$checked" && "$shot" --check --jobs 4 2>&1)
status=$?
[ "$status" -eq 0 ] && grep -qx 'problems: 0' <<<"$out" && grep -qx 'notes: 0' <<<"$out" ||
    fail "$hole: --check exits $status and is not clean:
$out"

par=$(tr -d ' \n' <par.txt)
# A ball that rests less than two ball diameters from another rests in the same place.
radius=$(tr -s ' \t\n' '\n' <config.txt | sed '/^$/d' | sed -n 14p)

# play KIND STROKE...: the line holes out in at most the par with its last stroke, and nothing
# goes to standard error (a stroke left unplayed, an image the hole cannot find); FIRST_REST is
# where its first stroke came to rest.
play() {
    local kind=$1 out err
    shift
    FIRST_REST=""
    out=$("$shot" "$@" 2>"$SCRATCH/err")
    err=$(cat "$SCRATCH/err")
    [ -z "$err" ] || fail "$hole: the $kind line $*: $err"
    if [ "$(tail -n 1 <<<"$out")" != "stroke $#: holed after ${out##* holed after }" ]; then
        fail "$hole: the $kind line $* does not hole with its last stroke:
$out"
    fi
    [ "$#" -le "$par" ] || fail "$hole: the $kind line takes $# strokes, more than the par, $par"
    FIRST_REST=$(sed -n 's/^stroke 1: rest at (\(.*\)) after .*/\1/p' <<<"$out" | tr -d ,)
}

par_lines "$course" "$hole"
par_lines=$LINES par_line=("${LINE[@]}")
par_lines "$course" "$hole" alt
alt_lines=$LINES alt_line=("${LINE[@]}")
[ "$(grep -c . <<<"$par_lines")" -eq 1 ] && [ "$(grep -c . <<<"$alt_lines")" -eq 1 ] ||
    fail "$hole: par-lines.txt gives $(grep -c . <<<"$par_lines") par lines and $(grep -c . <<<"$alt_lines") other lines, not one of each"
play par "${par_line[@]}"
par_rest=$FIRST_REST
play other "${alt_line[@]}"
if [ -z "$par_rest" ] || [ -z "$FIRST_REST" ]; then
    fail "$hole: a line's first stroke does not come to rest on the course"
else
    apart=$(awk -v a="$par_rest" -v b="$FIRST_REST" -v r="$radius" 'BEGIN {
        split(a, p, " "); split(b, q, " ")
        d = sqrt((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 + (p[3] - q[3]) ^ 2)
        printf "%g %d\n", d, (d >= 4 * r) }')
    [ "${apart#* }" = 1 ] || fail "$hole: the two lines' first strokes rest only ${apart% *} apart" \
        "(at ($par_rest) and ($FIRST_REST)), within two ball diameters"
fi

finish "$hole"
