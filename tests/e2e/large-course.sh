#!/usr/bin/env bash
# large-course.sh: a full drive on a generated course of 100,000 triangles plays in real time:
# the game steps and draws its ticks in less processor time than the ticks last, within a
# margin.
#
# Processor time, not the clock: on a loaded machine waiting for a core is not the game's fault.
# It is the game's own, rendering threads included; the frame log says when the ball rests.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

readonly TRIANGLES=100000
# Ticks per second of processor time that still count as real time: 25 is the tick's own rate.
readonly LEAST_TICKS_PER_SECOND=20
# The swing's 18 ticks of 10 ms, drawn too, beside the stroke's ticks.
readonly SLACK_MS=800

course=$WORK/course
mkdir -p "$course"
"$BUILD/tools/make-terrain/make-terrain" "$TRIANGLES" "$course" >/dev/null ||
    fail "make-terrain could not write the course"
cp "$SRC"/data/*.bmp "$course/"
# cpu_ms: CPU_MS = the processor time the game has taken so far, all its threads.
TICKS_PER_SECOND=$(getconf CLK_TCK)
readonly TICKS_PER_SECOND
cpu_ms() {
    CPU_MS=$(awk -v hz="$TICKS_PER_SECOND" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$GAME_PID/stat")
}

start_game "$course"
find_window
place_window
drag 3 200 100 0 180 18
wait_for_drawn " aiming strokes 0 backswing 45 " "the club pulled back by 45 degrees"
pulled=$FRAME
cpu_ms
cpu_before=$CPU_MS
released=$(now_ms)
release_button 3
wait_for_rest 1 300
cpu_ms
played=$((CPU_MS - cpu_before))
wall=$(($(now_ms) - released))

# The round's log has the stroke's ticks.
log=$(head -n 1 "$WORK/game.out")
at_rest='^stroke 1: [^ ]+ rest at \(.*\) after ([0-9]+) ticks$'
[[ $log =~ $at_rest ]] ||
    fail "the round's log does not show the drive at rest: $log"
ticks=${BASH_REMATCH[1]}
note "the drive rested after $ticks ticks ($((ticks * 40)) ms of play), $played ms of processor" \
    "time and $wall ms of the clock; $((FRAME - pulled)) frames drawn"
((played <= ticks * 1000 / LEAST_TICKS_PER_SECOND + SLACK_MS)) ||
    fail "the drive took $played ms of processor time for $ticks ticks: fewer than" \
        "$LEAST_TICKS_PER_SECOND ticks a second of processor time"
note "passed: $((ticks * 1000 / (played > 0 ? played : 1))) ticks a second of processor time"
