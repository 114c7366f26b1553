#!/usr/bin/env bash
# round-log.sh: a round of three strokes in the real window, with the camera orbited between
# them and drags of many small steps, logs each stroke on standard output; brimlow-shot, given
# the logged strokes, plays them to the same resting points and outcomes.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

readonly STROKE_LIMIT=300

make_course "$WORK/course"
start_game "$WORK/course"
find_window
place_window

# A full backswing in 18 motion events, straight down the course.
drag 3 200 100 0 180 18 release
wait_for_log "^stroke 1: " "$STROKE_LIMIT" || fail "stroke 1 did not end within $STROKE_LIMIT s"
note "the log: $LOG_LINE"

# The arrow keys orbit the camera while aiming: the club stays, but the next rest aims it from
# a camera brimlow-shot cannot know of.
press Left
press Left
press Up
drag 1 200 200 -30 0 5 release
drag 3 200 100 0 120 6 release
wait_for_log "^stroke 2: " "$STROKE_LIMIT" || fail "stroke 2 did not end within $STROKE_LIMIT s"
note "the log: $LOG_LINE"

# A middle drag orbits too.
drag 2 200 200 30 4 3 release
drag 1 200 200 9 0 3 release
drag 3 200 100 0 60 4 release
wait_for_log "^stroke 3: " "$STROKE_LIMIT" || fail "stroke 3 did not end within $STROKE_LIMIT s"
note "the log: $LOG_LINE"

press space
wait_for_log "^hole: started again$" || fail "the log does not show the restart"

# Only the round's lines, and none of them on stderr.
grep -Evq '^(stroke [1-3]: [^ ]+ (rest at \(.*\) after [0-9]+ ticks|holed after [0-9]+ ticks)|hole: .*)$' \
    "$WORK/game.out" && fail "the log holds other lines:
$(cat "$WORK/game.out")"
grep -Eq '^(stroke|hole)' "$WORK/game.err" && fail "the round's lines went to stderr too"

# After an orbit every stroke carries the club's aim, which replays it exactly.
mapfile -t strokes < <(sed -n 's/^stroke [0-9]*: \([^ ]*\) .*/\1/p' "$WORK/game.out")
((${#strokes[@]} == 3)) || fail "the log holds ${#strokes[@]} strokes, not 3"
[[ ${strokes[1]} == *@* && ${strokes[2]} == *@* ]] ||
    fail "a stroke after the orbit does not carry its aim: ${strokes[*]}"

replay=$(cd "$WORK/course" && "$SHOT" "${strokes[@]}") || fail "brimlow-shot cannot play ${strokes[*]}"
expected=$(sed -n 's/^\(stroke [0-9]*: \)[^ ]* /\1/p' "$WORK/game.out")
[[ $replay == "$expected" ]] || fail "brimlow-shot plays the logged strokes ${strokes[*]} differently:
the game:
$expected
brimlow-shot:
$replay"
note "brimlow-shot replays ${strokes[*]} to the same ends:"
sed 's/^/    /' <<<"$replay"
note "passed"
