#!/usr/bin/env bash
# window.sh: the game opens one 400 x 400 window titled "Brimlow Golf", keeps running, and ends
# when the window is closed.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

close_window=$BUILD/tests/close-window
[[ -x $close_window ]] || fail "$close_window is not built"

make_course "$WORK/course"
start_game "$WORK/course"
find_window
# The first frame is drawn once the window is on the screen, with the course loaded.
wait_for_drawn "" "the first frame"

windows=$(xdotool search --name "^$WINDOW_TITLE\$" | wc -l)
[[ $windows -eq 1 ]] || fail "$windows windows are titled \"$WINDOW_TITLE\", not one"

# Without a window manager every window the game maps is a child of the root window.
mapped=0
for child in $(xwininfo -root -children | awk '/^ +0x[0-9a-f]+ / { print $1 }'); do
    if xwininfo -id "$child" | grep -q 'Map State: IsViewable'; then
        mapped=$((mapped + 1))
    fi
done
[[ $mapped -eq 1 ]] || fail "$mapped windows are on the screen, not one"

info=$(xwininfo -id "$WID")
width=$(awk '/^ +Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ +Height:/ { print $2 }' <<<"$info")
[[ $width == 400 && $height == 400 ]] || fail "the window is $width x $height pixels, not 400 x 400"
note "one window \"$WINDOW_TITLE\", $width x $height pixels"

watch_idle 3 "the game after its first frame"
# A sound course loads without a word.
if grep -q '^brimlow-golf: ' "$WORK/game.err"; then
    fail "the game complained about the course"
fi

# A close is only honoured by a program that takes part in the WM_DELETE_WINDOW protocol.
xprop -id "$WID" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW ||
    fail "the window does not take WM_DELETE_WINDOW, so a window manager's close would kill it"
"$close_window" "$WID" || fail "cannot send the close request"
wait_for_exit || fail "the game still runs $PATIENCE s after its window was closed"
note "closing the window ended the game (exit status $GAME_STATUS)"
note "passed"
