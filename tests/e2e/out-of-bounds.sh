#!/usr/bin/env bash
# out-of-bounds.sh: on a course too small to hold the shot, assist mode says "Out of bounds —
# press space" once the ball has left it, and the space bar, which logs the stroke as still
# moving, takes the warning away.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

# The middle of the window, where the warning stands.
readonly WARNING_REGION=360x60+20+170

# A grass square of side 4 round the bundled hole's tee; a stroke of 20 degrees lands beyond it.
make_player_course "$WORK/course"
printf '4\n-2 1.5 36.5\n2 1.5 36.5\n2 1.5 40.5\n-2 1.5 40.5\n2\n0 3 2 0 -1 0\n0 2 1 0 -1 0\n' \
    >"$WORK/course/level.txt"
start_game "$WORK/course" --assist
find_window
place_window
drawn_shot "$WORK/first.png"
colour_count "$WORK/first.png" "$WARNING" "$WARNING_REGION"
((COUNT == 0)) || fail "a warning shows before the stroke ($COUNT pixels)"

drag 3 200 100 0 80 4 release
# Out of bounds the ball only falls on, and every frame from the first out of bounds on warns.
drawn_shot "$WORK/leaving.png" " moving strokes 1 .* out$" "the ball out of bounds"
colour_count "$WORK/leaving.png" "$WARNING" "$WARNING_REGION"
((COUNT > 200)) || fail "no warning once the ball has left the course ($COUNT pixels)"
note "the warning covers $COUNT pixels once the ball has left the course"

restart_shot "$WORK/restarted.png"
wait_for_log "^hole: started again$" || fail "the log does not show the restart"
grep -Eq '^stroke 1: 0:20@[-0-9.]+ still moving after [0-9]+ ticks$' "$WORK/game.out" ||
    fail "the log does not show the stroke still moving at the restart:
$(cat "$WORK/game.out")"
same_frame "$WORK/restarted.png" "$WORK/first.png" ||
    fail "the space bar did not bring back the first frame, without the warning"
note "the log: $(head -n 1 "$WORK/game.out")"
note "passed"
