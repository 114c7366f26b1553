#!/usr/bin/env bash
# scores.sh: the game's side of the best scores: a damaged scores file is said once and left
# byte for byte as it was while the round plays on, and --no-scores leaves a good one alone.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

mkdir -p "$WORK/course"
cp -r "$SRC/tests/e2e/round-course/01-short" "$WORK/course/"
cp "$SRC"/data/*.bmp "$WORK/course/"
printf 'course: One\nhole 01-short\n' >"$WORK/course/course.txt"
export XDG_DATA_HOME=$WORK/data
scores=$XDG_DATA_HOME/brimlow-golf/scores.txt
mkdir -p "$(dirname "$scores")"

# hole_in_one [ARGUMENT...]: plays the one-hole course in one stroke, to its summary line.
hole_in_one() {
    start_game "$WORK" "$@" course
    find_window
    place_window
    one_move 3 200 100 0 60
    wait_for_log '^round Player 1: 1 stroke, par 2, -1$' || fail "the round did not end: $(cat "$WORK/game.out")"
    stop_game
}

printf 'brimlow-golf scores 1\nround 3 Ann\n' >"$scores"
cp "$scores" "$WORK/damaged.txt"
hole_in_one
cmp -s "$scores" "$WORK/damaged.txt" || fail "the damaged scores file was changed"
(($(wc -l <"$WORK/game.err") == 1)) || fail "not one line about the damaged file: $(cat "$WORK/game.err")"
grep -q "^brimlow-golf: $scores:2: .*the round plays on without records$" "$WORK/game.err" ||
    fail "the damaged file is not named: $(cat "$WORK/game.err")"
note "a damaged file: $(cat "$WORK/game.err")"

rm "$scores"
hole_in_one
grep -qx 'round 1 Player 1' "$scores" || fail "the round wrote no record: $(cat "$scores")"
cp -p "$scores" "$WORK/good.txt"
hole_in_one --no-scores
cmp -s "$scores" "$WORK/good.txt" || fail "--no-scores changed the scores file"
[[ ! $scores -nt $WORK/good.txt && ! $scores -ot $WORK/good.txt ]] || fail "--no-scores touched the scores file"
note "passed"
