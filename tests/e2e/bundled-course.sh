#!/usr/bin/env bash
# The bundled hole as a player meets it: a straight full-power drive stays inside the border,
# a recorded round of strokes holes out, and the par search finds a line of at most three
# strokes that replays stroke by stroke.
# Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }
# shellcheck source=support/replay.bash
source "$source_dir/tests/e2e/support/replay.bash"
cd "$source_dir/data" || exit 1

# The play area inside the wooden border, and the floor's lowest height.
inside_border() {
    awk -v x="$1" -v y="$2" -v z="$3" 'BEGIN { exit !(x > -10 && x < 10 && z > -40 && z < 50 && y >= 0) }'
}

drive=$("$shot" 0:45) || fail "the drive did not run"
read -r x y z < <(sed -n 's/^stroke 1: rest at (\(.*\), \(.*\), \(.*\)) after .* ticks$/\1 \2 \3/p' <<<"$drive")
if [ -z "${z:-}" ]; then
    fail "a straight full drive does not come to rest: $drive"
elif ! inside_border "$x" "$y" "$z"; then
    fail "a straight full drive leaves the course: $drive"
fi

# Tee shot down the middle, an approach to the right of the flag, and a short putt.
round=$("$shot" 0:45 -12:30 -1.4:12) || fail "the round did not run"
[ "$(tail -n 1 <<<"$round")" = "stroke 3: holed after 27 ticks" ] ||
    fail "the recorded round no longer holes out:
$round"

# The default grid, on every core this test may use: it is the suite's longest test, and ctest
# starts it first.
par=$("$shot" --par --jobs "$(nproc)" 2>"$SCRATCH/par.err") || fail "--par finds no line: $(cat "$SCRATCH/par.err")"
[[ $par =~ (^|$'\n')par\ ([123]):\  ]] || fail "--par finds no line of at most three strokes:
$par"
replay_par "$shot" "$par" "$SCRATCH/par.txt"

# The map of first strokes: a sample replays where the map shows it.
"$shot" --map "$SCRATCH/map.svg" --turns -30:30:15 --jobs "$(nproc)" >/dev/null || fail "--map fails"
replay_map "$shot" "$SCRATCH/map.svg" "$SCRATCH/one.txt"

finish "bundled course"
