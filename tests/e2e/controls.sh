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
drawn_shot "$WORK/first.png"

# An aiming game draws only on input, and the same scene each time.
watch_idle 2 "the aiming game"
shot "$WORK/idle.png"
same_frame "$WORK/first.png" "$WORK/idle.png" || fail "the picture changed by itself while aiming"

restart_and_expect_first() {
    restart_shot "$WORK/restarted.png"
    same_frame "$WORK/first.png" "$WORK/restarted.png" || {
        count_differing "$WORK/first.png" "$WORK/restarted.png"
        fail "the space bar after $1 did not bring back the first frame ($DIFFERING pixels differ)"
    }
}

for key in Left Right Up Down Page_Up Page_Down; do
    press "$key"
    drawn_shot "$WORK/key-$key.png"
    count_differing "$WORK/first.png" "$WORK/key-$key.png"
    ((DIFFERING * 100 >= VIEW_CHANGE_PERCENT * WINDOW_PIXELS)) ||
        fail "the $key key changed only $DIFFERING pixels: that is not the view moving"
    note "$key: $((DIFFERING * 100 / WINDOW_PIXELS)) % of the window changed"
    if [[ $key == Left ]]; then
        # Only the space bar restarts; a letter or a function key leaves the view as it is. They
        # ask for no frame, so a second Left shows what they did: the events come in order.
        press a
        press F1
        press Left
        drawn_shot "$WORK/other-keys.png"
        restart_and_expect_first "the a and F1 keys"
        press Left
        press Left
        drawn_shot "$WORK/left-left.png"
        same_frame "$WORK/left-left.png" "$WORK/other-keys.png" || fail "the a or F1 key changed the view"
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
drawn_shot "$WORK/before-release.png" ' aiming strokes 0 backswing 25 ' "the club pulled back by 25 degrees"

# Letting go swings the club. The swing is over in about 0.1 s, so it is seen by what it leads
# to: the ball is launched and the game leaves aiming. From then on the picture changes without
# any input, as the camera trails the ball, which an aiming game never does (checked above), and
# the club is not drawn. The camera keeps the ball at the same place in the window and the shot
# goes straight away from it, so a club still drawn beside the ball would cover the pixels where
# it stood, at least while the ball runs straight on.
release_button 3
follow_stroke 1
note "${#MOVING_SHOTS[@]} screenshots while the ball moved"
((${#MOVING_SHOTS[@]} >= 2)) || fail "only ${#MOVING_SHOTS[@]} screenshots saw the ball move"
for ((index = 1; index < ${#MOVING_SHOTS[@]}; ++index)); do
    ! same_frame "${MOVING_SHOTS[index - 1]}" "${MOVING_SHOTS[index]}" ||
        fail "the view did not move on with the ball between $(basename "${MOVING_SHOTS[index - 1]}")" \
            "and $(basename "${MOVING_SHOTS[index]}")"
done
expect_no_club_while_moving "$WORK/first.png"
note "passed"
