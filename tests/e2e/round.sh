#!/usr/bin/env bash
# round.sh: two players play the two-hole test course through the window, with one stroke out
# of bounds and one space-bar restart. The log holds every stroke, the penalty, the restart,
# each hole and the summary; the final card is, pixel for pixel, the reference card; the best
# scores are written; and brimlow-shot --round replays the log line for line.
#
# The reference is the final card's panel as this round leaves it. A deliberate change to the
# card makes a new one: run this test with BRIMLOW_E2E_KEEP=1 and copy
# build-test/e2e-artifacts/round/card.png to tests/e2e/reference/final-card.png.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

cp -r "$SRC/tests/e2e/round-course" "$WORK/course"
cp "$SRC"/data/*.bmp "$WORK/course/"
export XDG_DATA_HOME=$WORK/data

# stroke BACKSWING_PIXELS PATTERN: a straight stroke pulled back by that many pixels (a quarter
# degree each), then waits for the log line it leads to.
stroke() {
    one_move 3 200 100 0 "$1"
    wait_for_log "$2" || fail "no line matching \"$2\" after a stroke of $1 pixels"
}

start_game "$WORK" --players Ann,Bob course
find_window
place_window
drawn_shot "$WORK/first.png"
colour_count "$WORK/first.png" "$PANEL" "$SCORE_REGION"
((COUNT > 1000)) || fail "the round's overlay is not drawn at the start ($COUNT panel pixels)"

stroke 180 '^hole 1 Ann penalty: '
stroke 60 '^hole 1 Ann: holed'
press Return
stroke 50 '^hole 1 Bob stroke 1: '
press space
wait_for_log '^hole 1 Bob: started again from the tee$' || fail "the space bar did not restart"
stroke 60 '^hole 1 Bob: holed'
press Return
stroke 80 '^hole 2 Ann stroke 1: '
stroke 30 '^hole 2 Ann: holed'
# The left button goes on as Enter does.
click 1
stroke 100 '^round Bob: '

expected="round: Test Greens (2 holes, par 5); players Ann, Bob; stroke limit par + 5
hole 1 Ann stroke 1: 0:45@X out of bounds after 15 ticks
hole 1 Ann penalty: 1 stroke for out of bounds; played again from (0, 0.2, 0)
hole 1 Ann stroke 3: 0:15@X holed after 34 ticks
hole 1 Ann: holed in 3 strokes, par 2, +1
hole 1 Bob stroke 1: 0:12.5@X rest at (X) after 32 ticks
hole 1 Bob: started again from the tee
hole 1 Bob stroke 2: 0:15@X holed after 34 ticks
hole 1 Bob: holed in 2 strokes, par 2, E
hole 2 Ann stroke 1: 0:20@X rest at (X) after 52 ticks
hole 2 Ann stroke 2: 0:7.5@X holed after 12 ticks
hole 2 Ann: holed in 2 strokes, par 3, -1
hole 2 Bob stroke 1: 0:25@X holed after 38 ticks
hole 2 Bob: holed in 1 stroke, par 3, -2
round Ann: 5 strokes, par 5, E
round Bob: 3 strokes, par 5, -2"
# The aims and resting places are the replay's to check; the rest is the round's.
got=$(sed -E 's/@[-0-9.]+/@X/; s/rest at \([^)]*\)/rest at (X)/' "$WORK/game.out")
[[ $got == "$expected" ]] || fail "the round's log is not the round played:
$(diff <(echo "$expected") <(echo "$got"))"
note "the log holds the round: $(tail -n 2 "$WORK/game.out" | tr '\n' ' ')"

# The card's panel, cut out of the frame by its colour, against the reference: the frame of Bob's
# hole in one with the card up.
drawn_shot "$WORK/final.png" " holed strokes 1 .* card$" "the final card"
box=$("$CONVERT" "$WORK/final.png" -alpha off -fuzz 1% -fill black +opaque "$PANEL" -format '%@' info:)
[[ $box =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] || fail "no card on the final frame ($box)"
"$CONVERT" "$WORK/final.png" -crop "$box" +repage "$WORK/card.png"
count_differing "$SRC/tests/e2e/reference/final-card.png" "$WORK/card.png"
((DIFFERING == 0)) || fail "the final card ($box) differs from the reference in $DIFFERING pixels"
note "the final card ($box) is the reference, pixel for pixel"

scores=$WORK/data/brimlow-golf/scores.txt
for record in "round 5 Ann" "round 3 Bob" "hole 1 3 Ann" "hole 1 2 Bob" "hole 2 2 Ann" "hole 2 1 Bob"; do
    grep -qx "$record" "$scores" || fail "the best scores lack \"$record\": $(cat "$scores")"
done
ls "$WORK/data/brimlow-golf" | grep -qv '^scores.txt$' && fail "a temporary file was left beside the scores"

"$SHOT" --round "$WORK/course" "$WORK/game.out" >"$WORK/replay.out" 2>&1 ||
    fail "brimlow-shot --round finds differences: $(cat "$WORK/replay.out")"
grep -qx 'round replayed: 7 strokes, 16 lines, every one the same' "$WORK/replay.out" ||
    fail "brimlow-shot --round says: $(cat "$WORK/replay.out")"
note "$(cat "$WORK/replay.out")"

# A log whose second hole Ann played otherwise: the replay names that stroke's line and fails.
sed -E '/^hole 2 Ann stroke 1: /s/after 52 ticks/after 51 ticks/' "$WORK/game.out" >"$WORK/edited.out"
status=0
"$SHOT" --round "$WORK/course" "$WORK/edited.out" >"$WORK/replay.out" 2>&1 || status=$?
((status == 1)) || fail "brimlow-shot --round on an edited log: exit status $status, not 1"
grep -Eq '^line 10: logged "hole 2 Ann stroke 1: .* after 51 ticks", replayed "hole 2 Ann stroke 1: .* after 52 ticks"$' \
    "$WORK/replay.out" || fail "brimlow-shot --round does not name the edited line: $(cat "$WORK/replay.out")"
grep -qx 'round replayed: 7 strokes, 1 of 16 lines differ' "$WORK/replay.out" ||
    fail "brimlow-shot --round on an edited log says: $(cat "$WORK/replay.out")"
note "an edited log: $(head -n 1 "$WORK/replay.out")"
note "passed"
