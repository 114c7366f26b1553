#!/usr/bin/env bash
# stroke.sh: one gentle stroke on the course: the ball leaves, the camera trails it without the
# club, the ball comes to rest, and the club stands beside it again, ready for the next stroke.
#
# Screenshots show where things are drawn, not where the ball is: the test does not check the
# path the ball took or where it stopped, only that the scene moved on until the ball rested, and
# that the club came back aimed as at the start to within the pixels it covers.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

# The club back at rest covers nearly all of its old place; the ball's last small move within
# the final step and the filtering at its edges account for the rest.
readonly CLUB_BACK_PERCENT=70
# The ball rests elsewhere on the course, so much of the scene around it has moved.
readonly SCENE_MOVED_PERCENT=5
readonly REST_LIMIT=300

make_course "$WORK/course"
start_game "$WORK/course"
find_window
place_window
drawn_shot "$WORK/first.png"

# Leaves the right button held with the club pulled back by 45 degrees; going 140 pixels back up
# leaves 10, a stroke short enough to stop on the course.
find_club "$WORK/first.png"
move_held 200 280 0 -140 14
drawn_shot "$WORK/before-release.png" ' aiming strokes 0 backswing 10 ' "the club pulled back by 10 degrees"
release_button 3

# A moving ball redraws the scene every 40 ms with the camera somewhere else; the frame log says
# when it has stopped.
follow_stroke 1 "$REST_LIMIT"
note "${#MOVING_SHOTS[@]} screenshots while the ball moved"
((${#MOVING_SHOTS[@]} >= 1)) || fail "no screenshot saw the ball move"
expect_no_club_while_moving "$WORK/first.png"

# At rest the club is aimed away from the camera again, as at the start, and the camera keeps
# the ball at the same place in the window, so the club covers the same pixels as in the first
# frame. That the rest of the scene has moved shows the ball, and the camera with it, went
# somewhere else.
club_shown "$WORK/first.png" "$WORK/rest.png"
note "at rest: the club shows in $SHOWN % of its place"
((SHOWN >= CLUB_BACK_PERCENT)) ||
    fail "the ball is at rest, but the club is not back where it stood in the window" \
        "($SHOWN % of its place): the camera did not follow the ball"
[[ $FRAME_STATE == aiming ]] || fail "the gentle stroke holed the ball"
count_differing "$WORK/first.png" "$WORK/rest.png"
((DIFFERING * 100 >= SCENE_MOVED_PERCENT * WINDOW_PIXELS)) ||
    fail "the resting frame differs from the first in only $DIFFERING pixels: the ball did not go anywhere"
note "at rest $((DIFFERING * 100 / WINDOW_PIXELS)) % of the window differs from the first frame"

# Aiming again: a right drag pulls the club back, and only the club moves.
drag 3 200 100 0 100 10
drawn_shot "$WORK/pulled-again.png"
expect_club_change "$WORK/rest.png" "$WORK/pulled-again.png" "a right drag at rest"
release_button 3
note "passed"
