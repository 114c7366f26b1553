#!/usr/bin/env bash
# watch.sh: brimlow-golf --watch FOLDER in the real window: a changed file of the hole starts it
# again within a second with the camera where the player had turned it (the frame comes back
# pixel for pixel), an image counts as such a file, a burst of writes is one restart, and a
# broken or half-written level.txt leaves the hole in play with its one line, then is read
# again once the rest of it is written.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

readonly RELOAD_LIMIT_MS=1000
course=$WORK/course
make_course "$course"
cp "$course/level.txt" "$WORK/level.good"
start_game "$WORK" --watch course
find_window
place_window
wait_for_still_frame "$WORK/first.png"

# restarts: RESTARTS = how many times the hole has started again.
restarts() {
    RESTARTS=$(grep -c '^hole: started again$' "$WORK/game.out") || RESTARTS=0
}

# wait_for_restarts COUNT: until the log shows COUNT restarts; ELAPSED = the milliseconds it took.
wait_for_restarts() {
    local start deadline=$((SECONDS + 10))
    start=$(now_ms)
    while true; do
        restarts
        ((RESTARTS >= $1)) && break
        game_alive || fail "the game ended while restart $1 was awaited"
        ((SECONDS < deadline)) || fail "restart $1 did not come within 10 s"
        sleep 0.05
    done
    ELAPSED=$(($(now_ms) - start))
}

# The player turns the view away from the first one.
press Left
press Up
press Page_Down
wait_for_frame "$WORK/moved.png" "$WORK/first.png" different 5 || fail "the keys did not move the view"
wait_for_still_frame "$WORK/moved.png"

# An image of the hole changes: the sky shows the grass image now.
cp "$course/grass.bmp" "$course/sky.bmp"
wait_for_restarts 1
((ELAPSED <= RELOAD_LIMIT_MS)) || fail "the hole started again $ELAPSED ms after sky.bmp changed"
note "restarted $ELAPSED ms after sky.bmp changed"
wait_for_frame "$WORK/new-sky.png" "$WORK/moved.png" different 5 || fail "the new sky.bmp does not show"
cp "$SRC/data/sky.bmp" "$course/sky.bmp"
wait_for_restarts 2
wait_for_frame "$WORK/kept.png" "$WORK/moved.png" same 5 || {
    count_differing "$WORK/moved.png" "$WORK/kept.png"
    fail "after the restarts the frame is not the one before them: $DIFFERING pixels differ"
}

# A level.txt cut off halfway, as an export still under way leaves it: its one line, and the
# hole plays on unchanged; the rest of the file, once written, starts the hole again.
size=$(stat -c %s "$WORK/level.good")
head -c $((size / 2)) "$WORK/level.good" >"$course/level.txt"
deadline=$((SECONDS + 10))
until grep -q '^brimlow-golf: course/level.txt:.*; the game in play goes on$' "$WORK/game.err"; do
    ((SECONDS < deadline)) || fail "no line for the half-written level.txt within 10 s"
    sleep 0.05
done
[ "$(grep -c 'level.txt' "$WORK/game.err")" -eq 1 ] || fail "the half-written level.txt gave more than one line"
restarts
((RESTARTS == 2)) || fail "the half-written level.txt started the hole again"
shot "$WORK/half.png"
same_frame "$WORK/moved.png" "$WORK/half.png" || fail "the half-written level.txt changed the frame"
tail -c +$((size / 2 + 1)) "$WORK/level.good" >>"$course/level.txt"
wait_for_restarts 3
wait_for_frame "$WORK/whole.png" "$WORK/moved.png" same 5 || fail "the whole level.txt does not bring the frame back"

# A burst of writes, as a modeller's export makes, is one restart: the next edit is the next.
for _ in $(seq 40); do
    cat "$WORK/level.good" >"$course/level.txt"
done
wait_for_restarts 4
touch "$course/config.txt"
wait_for_restarts 5
restarts
((RESTARTS == 5)) || fail "a burst of 40 writes and one more edit started the hole $((RESTARTS - 3)) times"
wait_for_frame "$WORK/last.png" "$WORK/moved.png" same 5 || fail "the last restart moved the view"
game_alive || fail "the game is gone"
note "passed"
