#!/usr/bin/env bash
# quit.sh: how the game ends. Closing the window ends it with status 0 whatever it is doing:
# in the middle of a swing or with the ball in flight. In assist mode Esc closes the window
# too; without it Esc does nothing. A reader of the log that goes away ends nothing. GLUT's
# -geometry opens a bigger window beside --assist, and an argument GLUT does not take is refused.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

close_window=$BUILD/tests/close-window
[[ -x $close_window ]] || fail "$close_window is not built"

make_course "$WORK/course"

# expect_exit_0 WHAT: the game must end, with status 0.
expect_exit_0() {
    wait_for_exit || fail "the game still runs $PATIENCE s after $1"
    ((GAME_STATUS == 0)) || fail "$1 ended the game with status $GAME_STATUS, not 0"
    note "$1 ended the game with status 0"
}

for mode in plain --assist; do
    # The swing from 45 degrees lasts 170 ms; the close is sent the moment the button is let go.
    start_game "$WORK/course" ${mode/plain/}
    find_window
    place_window
    drag 3 200 100 0 180 6
    release_button 3 && "$close_window" "$WID" || fail "cannot send the close request"
    expect_exit_0 "closing the window during the swing ($mode)"

    start_game "$WORK/course" ${mode/plain/}
    find_window
    place_window
    drag 3 200 100 0 180 6 release
    wait_for_drawn " moving strokes 1 " "the ball in flight"
    "$close_window" "$WID" || fail "cannot send the close request"
    expect_exit_0 "closing the window with the ball in flight ($mode)"
done

# Esc asks for no frame: the Left key after it shows what it did, since the events come in order.
start_game "$WORK/course"
find_window
place_window
press Left
drawn_shot "$WORK/left.png"
restart_shot "$WORK/first.png"
press Escape
press Left
drawn_shot "$WORK/after-escape.png"
game_alive || fail "Esc ended the game without --assist"
same_frame "$WORK/left.png" "$WORK/after-escape.png" || fail "Esc changed the picture without --assist"
note "without --assist Esc does nothing"
stop_game

start_game "$WORK/course" --assist
find_window
place_window
press Escape
expect_exit_0 "Esc in assist mode"

start_game "$WORK/course" --assist
find_window
place_window
drag 3 200 100 0 180 6
release_button 3
xdotool key Escape
expect_exit_0 "Esc in assist mode during the swing"

# A reader of the round's log that stops after the first line does not end the game: the next
# stroke's line goes nowhere, and the game plays on until its window is closed.
mkfifo "$WORK/log.fifo"
head -n 1 <"$WORK/log.fifo" >"$WORK/head.out" &
start_game --out "$WORK/log.fifo" "$WORK/course"
find_window
place_window
for stroke in 1 2; do
    drag 3 200 100 0 40 2 release
    wait_for_rest "$stroke"
done
[[ $(cat "$WORK/head.out") == "stroke 1: "* ]] || fail "the log's reader did not get the first stroke"
game_alive || fail "the game ended when the reader of its log stopped reading"
"$close_window" "$WID" || fail "cannot send the close request"
expect_exit_0 "closing the window after the log's reader stopped"

# GLUT takes its own options wherever they stand, and leaves the game its own.
start_game "$WORK/course" --assist -geometry 600x500
find_window
info=$(xwininfo -id "$WID")
size="$(awk '/^ +Width:/ { print $2 }' <<<"$info")x$(awk '/^ +Height:/ { print $2 }' <<<"$info")"
[[ $size == 600x500 ]] || fail "-geometry 600x500 opened a window of $size"
wait_for_drawn "" "the first frame with --assist -geometry 600x500"
game_alive || fail "the game ended with --assist -geometry 600x500"
stop_game
note "--assist -geometry 600x500 opens a window of $size"

start_game "$WORK/course" --asist
wait_for_exit || fail "the game still runs $PATIENCE s after it was given --asist"
((GAME_STATUS == 2)) || fail "the game given --asist exited with status $GAME_STATUS, not 2"
grep -Eq '^brimlow-golf: unknown option "--asist"; usage: brimlow-golf .*--assist' "$WORK/game.err" ||
    fail "no line on stderr names the unknown option --asist"
note "an unknown option is refused: $(head -n 1 "$WORK/game.err")"
note "passed"
