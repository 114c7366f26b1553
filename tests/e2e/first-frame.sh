#!/usr/bin/env bash
# first-frame.sh: with no option the game's first frame on the bundled hole is, pixel for
# pixel, the one in tests/e2e/reference/first-frame.png, and --assist only draws over it.
#
# The reference is the first frame of the game as it was before the assist mode existed. A
# deliberate change to the picture (the view, the club, the course) makes a new one: run this
# test with BRIMLOW_E2E_KEEP=1 and copy build-test/e2e-artifacts/first-frame/first.png there.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

reference=$SRC/tests/e2e/reference/first-frame.png

make_player_course "$WORK/course"
start_game "$WORK/course"
find_window
place_window
drawn_shot "$WORK/first.png"
count_differing "$reference" "$WORK/first.png"
((DIFFERING == 0)) || fail "the first frame differs from the reference in $DIFFERING pixels"
note "the first frame is the reference, pixel for pixel"
stop_game

start_game "$WORK/course" --assist
find_window
place_window
drawn_shot "$WORK/assist-first.png"
expect_only_overlay_changed "$reference" "$WORK/assist-first.png" "the assist mode's first frame"
((OVERLAID > 0)) || fail "--assist drew nothing over the first frame"
# The score stands on its panel, and the aim line lies on the ground; no meter without a
# backswing, and no warning.
drawn_count "$WORK/assist-first.png" "$PANEL" "$SCORE_REGION"
((COUNT > 1000)) || fail "the score's panel covers only $COUNT pixels"
drawn_count "$WORK/assist-first.png" "$TEXT" "$SCORE_REGION"
((COUNT > 50)) || fail "the score's text covers only $COUNT pixels"
drawn_count "$WORK/assist-first.png" "$AIM_LINE"
((COUNT > 30)) || fail "the aim line covers only $COUNT pixels"
for colour in "$METER_FILL" "$METER_EMPTY" "$WARNING"; do
    drawn_count "$WORK/assist-first.png" "$colour"
    ((COUNT == 0)) || fail "$COUNT pixels of the first assisted frame show $colour"
done
note "--assist draws $OVERLAID pixels over the first frame and leaves the rest as it was"
note "passed"
