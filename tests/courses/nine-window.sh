#!/usr/bin/env bash
# nine-window.sh: the nine-hole course played as a round in the window: its first hole, from
# the par line of par-lines.txt through the mouse. The game logs each stroke as the par line
# writes it and holes out with its last; the card comes up; and brimlow-shot --round replays
# the game's log line for line.
# Arguments: the game, the source and build folders, the course folder.
# shellcheck source=../e2e/support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/e2e.bash" "$1" "$2" "$3"
# shellcheck source=../e2e/support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/player.bash"
# shellcheck source=course-files.bash
source "$(dirname "${BASH_SOURCE[0]}")/course-files.bash"

course=$(realpath "$4")
export XDG_DATA_HOME=$WORK/data
course_holes "$course"
first=${HOLES[0]}
par_lines "$course" "$first"
line=("${LINE[@]}")
((${#line[@]} > 0)) || fail "par-lines.txt has no par line for $first"
par=$(tr -d ' \n' <"$course/$first/par.txt")

start_game "$WORK" "$course"
find_window
place_window
wait_for_log '^round: ' || fail "the round does not start"
note "$LOG_LINE"
play_line 1 "${line[@]}"
strokes=${#line[@]}
[[ $LOG_LINE == "hole 1 Player 1: holed in $strokes strokes, par $par, "* ]] ||
    fail "the par line ${line[*]} ends the hole so: $LOG_LINE"

# As the par line writes them, with the aim the game adds where brimlow-shot's turn would not
# give it (a stroke with no turn) left out.
logged=$(sed -n 's/^hole 1 Player 1 stroke [0-9]*: \([^ @]*\)[^ ]* .*/\1/p' "$GAME_OUT" | tr '\n' ' ')
[[ $logged == "${line[*]} " ]] || fail "the game logged the strokes $logged, not the par line ${line[*]}"

drawn_shot "$WORK/card.png" " holed strokes $strokes .* card$" "the card after hole 1"
colour_count "$WORK/card.png" "$PANEL"
((COUNT * 10 > WINDOW_PIXELS)) || fail "the card covers only $COUNT pixels of the window"
note "the card covers $COUNT pixels"

"$SHOT" --round "$course" "$GAME_OUT" >"$WORK/replay.out" 2>&1 ||
    fail "brimlow-shot --round finds differences: $(cat "$WORK/replay.out")"
note "$(cat "$WORK/replay.out")"
note "passed"
