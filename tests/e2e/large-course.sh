#!/usr/bin/env bash
# large-course.sh: a full drive on a generated course of 100,000 triangles plays in real time:
# the ball comes to rest after as many 40 ms ticks, within a margin, as the shot tool counts for
# the same stroke, so neither stepping nor drawing holds the ticks back.
#
# The rest is seen from outside: screenshots as fast as they come, and the last one that still
# differs from the one before it marks the rest, to within one screenshot's time.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

readonly TRIANGLES=100000
readonly STILL_MS=2000
readonly LIMIT_MS=60000
# The swing's 18 ticks of 10 ms, and the screenshots' own delay, beside the stroke's ticks.
readonly SLACK_MS=800
# Ticks per second that still count as real time: 25 is the tick's own rate.
readonly LEAST_TICKS_PER_SECOND=20

course=$WORK/course
mkdir -p "$course"
"$BUILD/tools/make-terrain/make-terrain" "$TRIANGLES" "$course" >/dev/null ||
    fail "make-terrain could not write the course"
cp "$SRC"/data/*.bmp "$course/"
# The right drag below pulls the club back by the full 45 degrees, straight ahead.
ticks=$(cd "$course" && "$BUILD/tools/brimlow-shot/brimlow-shot" 0:45 2>/dev/null |
    sed -n 's/^stroke 1: rest at .* after \([0-9]*\) ticks$/\1/p')
[[ -n $ticks ]] || fail "the shot tool's drive did not come to rest on the course"
note "the shot tool's drive rests after $ticks ticks ($((ticks * 40)) ms)"

start_game "$course"
find_window
place_window
wait_for_still_frame "$WORK/first.png"

drag 3 200 100 0 180 18
wait_for_frame "$WORK/pulled.png" "$WORK/first.png" different 5 ||
    fail "a right drag did not pull the club back"
sleep 0.3
shot "$WORK/before-release.png"
release_button 3
released=$(now_ms)

# Screenshots until the picture holds still for STILL_MS; the last change is the rest.
previous=$WORK/before-release.png
last_change=$released
index=0
while true; do
    frame=$WORK/after-$((index % 2)).png
    shot "$frame"
    now=$(now_ms)
    if same_frame "$previous" "$frame"; then
        ((now - last_change < STILL_MS)) || break
    else
        last_change=$now
        cp "$frame" "$WORK/last-change.png"
    fi
    ((now - released < LIMIT_MS)) || fail "the picture still changed $((LIMIT_MS / 1000)) s after the release"
    previous=$frame
    index=$((index + 1))
done
game_alive || fail "the game ended during the stroke"

played=$((last_change - released))
note "the drive rested $played ms after the release, over $index screenshots"
((played <= ticks * 1000 / LEAST_TICKS_PER_SECOND + SLACK_MS)) ||
    fail "the drive took $played ms for $ticks ticks: fewer than $LEAST_TICKS_PER_SECOND ticks a second"
((played >= ticks * 40 - SLACK_MS)) ||
    fail "the drive rested after $played ms, sooner than its $ticks ticks allow: it was not the same stroke"
note "passed: $((ticks * 1000 / (played > 0 ? played : 1))) ticks a second"
