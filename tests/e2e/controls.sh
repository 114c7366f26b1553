#!/usr/bin/env bash
# controls.sh: the keys and the mouse in the real window: the arrow and page keys move the view,
# the space bar brings back the first frame, other keys do nothing, a left drag turns the club,
# a right drag pulls it back, and letting go swings it and sends the ball off.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

# A view change moves the whole scene; the club alone covers only a few percent of the window.
readonly VIEW_CHANGE_PERCENT=20

make_course "$WORK/course"
start_game "$WORK/course"
find_window
place_window
wait_for_still_frame "$WORK/first.png"

# An aiming game draws only on input, and the same scene each time.
sleep 2
shot "$WORK/idle.png"
same_frame "$WORK/first.png" "$WORK/idle.png" || fail "the picture changed by itself while aiming"

restart_and_expect_first() {
    press space
    wait_for_frame "$WORK/restarted.png" "$WORK/first.png" same 5 || {
        count_differing "$WORK/first.png" "$WORK/restarted.png"
        fail "the space bar after $1 did not bring back the first frame ($DIFFERING pixels differ)"
    }
}

for key in Left Right Up Down Page_Up Page_Down; do
    press "$key"
    wait_for_frame "$WORK/key-$key.png" "$WORK/first.png" different 5 ||
        fail "the $key key did not change the view"
    count_differing "$WORK/first.png" "$WORK/key-$key.png"
    ((DIFFERING * 100 >= VIEW_CHANGE_PERCENT * WINDOW_PIXELS)) ||
        fail "the $key key changed only $DIFFERING pixels: that is not the view moving"
    note "$key: $((DIFFERING * 100 / WINDOW_PIXELS)) % of the window changed"
    if [[ $key == Left ]]; then
        # Only the space bar restarts; a letter or a function key leaves the view as it is.
        press a
        press F1
        sleep 1
        shot "$WORK/other-keys.png"
        same_frame "$WORK/key-Left.png" "$WORK/other-keys.png" || fail "the a or F1 key changed the view"
    fi
    restart_and_expect_first "the $key key"
done
for pair in "Left Right" "Up Down" "Page_Up Page_Down"; do
    read -r one other <<<"$pair"
    ! same_frame "$WORK/key-$one.png" "$WORK/key-$other.png" || fail "$one and $other gave the same view"
done
note "the arrow and page keys move the view; the space bar brings back the first frame"

# Leaves the right button held with the club pulled back by 45 degrees; going 80 pixels back up
# leaves 25.
find_club "$WORK/first.png"
move_held 200 280 0 -80 8
sleep 0.3

# Letting go swings the club. The swing is over in about 0.1 s, faster than screenshots follow,
# so it is seen by what it leads to: the ball is launched and the game leaves aiming. From then
# on the picture changes without any input, as the camera trails the ball, which an aiming game
# never does (checked above), and the club is not drawn. The camera keeps the ball at the same
# place in the window and the shot goes straight away from it, so a club still drawn beside the
# ball would cover the pixels where it stood, at least while the ball runs straight on.
shot "$WORK/before-release.png"
release_button 3
follow_release 4000 1000 4000
classify_frames "$WORK/before-release.png"
note "after the release ${#CHANGED[@]} of ${#FRAMES[@]} screenshots changed: ${KINDS[*]}"
((MOVING >= 2)) || fail "after the release only $MOVING screenshots in 4 s saw the view move on with the ball"
expect_no_club_while_moving "$WORK/first.png"
note "passed"
