#!/usr/bin/env bash
# watch.sh: brimlow-golf --watch FOLDER in the real window: a changed file of the hole starts it
# again (within a second, in the plain build) with the camera where the player had turned it
# (the frame comes back pixel for pixel), an image counts as such a file, a burst of writes is
# one restart, and a broken or half-written level.txt leaves the hole in play with its one line,
# then is read again once the rest of it is written.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

# On the wall clock, which only the plain build's speed answers for.
readonly RELOAD_LIMIT_MS=1000
course=$WORK/course
make_course "$course"
cp "$course/level.txt" "$WORK/level.good"
start_game "$WORK" --watch course
find_window
place_window
drawn_shot "$WORK/first.png"

# restarts: RESTARTS = how many times the hole has started again.
restarts() {
    RESTARTS=$(grep -c '^hole: started again$' "$WORK/game.out") || RESTARTS=0
}

# wait_for_restarts COUNT: until the log shows COUNT restarts; ELAPSED = the milliseconds it took.
wait_for_restarts() {
    local start deadline=$((SECONDS + PATIENCE))
    start=$(now_ms)
    while true; do
        restarts
        ((RESTARTS >= $1)) && break
        game_alive || fail "the game ended while restart $1 was awaited"
        ((SECONDS < deadline)) || fail "restart $1 did not come within $PATIENCE s"
        sleep 0.05
    done
    ELAPSED=$(($(now_ms) - start))
}

# The game asks for a redraw once it has read a change of the files, started again or not.
# mark_frame: remembers the latest frame, before a change; shot_after OUT: waits for the frame
# that follows it, then takes the screenshot OUT.
mark_frame() {
    read_frame || fail "no frame before the files changed"
    MARKED=$FRAME
}
shot_after() {
    wait_until "frame after the change of the files" "$PATIENCE" frame_after "$MARKED"
    shot "$1"
}

# The player turns the view away from the first one.
press Left
press Up
press Page_Down
drawn_shot "$WORK/moved.png"
same_frame "$WORK/first.png" "$WORK/moved.png" && fail "the keys did not move the view"

# An image of the hole changes: the sky shows the grass image now.
mark_frame
cp "$course/grass.bmp" "$course/sky.bmp"
wait_for_restarts 1
if $SANITIZED; then
    note "restarted $ELAPSED ms after sky.bmp changed (the limit of $RELOAD_LIMIT_MS ms is the plain build's)"
else
    ((ELAPSED <= RELOAD_LIMIT_MS)) ||
        fail "the hole started again $ELAPSED ms after sky.bmp changed (a limit of the plain build)"
    note "restarted $ELAPSED ms after sky.bmp changed"
fi
shot_after "$WORK/new-sky.png"
same_frame "$WORK/moved.png" "$WORK/new-sky.png" && fail "the new sky.bmp does not show"
mark_frame
cp "$SRC/data/sky.bmp" "$course/sky.bmp"
wait_for_restarts 2
shot_after "$WORK/kept.png"
same_frame "$WORK/moved.png" "$WORK/kept.png" || {
    count_differing "$WORK/moved.png" "$WORK/kept.png"
    fail "after the restarts the frame is not the one before them: $DIFFERING pixels differ"
}

# A level.txt cut off halfway, as an export still under way leaves it: its one line, and the
# hole plays on unchanged; the rest of the file, once written, starts the hole again.
size=$(stat -c %s "$WORK/level.good")
mark_frame
head -c $((size / 2)) "$WORK/level.good" >"$course/level.txt"
half_line() {
    grep -q '^brimlow-golf: course/level.txt:.*; the game in play goes on$' "$WORK/game.err"
}
wait_until "line for the half-written level.txt" "$PATIENCE" half_line
[ "$(grep -c 'level.txt' "$WORK/game.err")" -eq 1 ] || fail "the half-written level.txt gave more than one line"
restarts
((RESTARTS == 2)) || fail "the half-written level.txt started the hole again"
shot_after "$WORK/half.png"
same_frame "$WORK/moved.png" "$WORK/half.png" || fail "the half-written level.txt changed the frame"
mark_frame
tail -c +$((size / 2 + 1)) "$WORK/level.good" >>"$course/level.txt"
wait_for_restarts 3
shot_after "$WORK/whole.png"
same_frame "$WORK/moved.png" "$WORK/whole.png" || fail "the whole level.txt does not bring the frame back"

# A burst of writes, as a modeller's export makes, is one restart: the next edit is the next.
# The shell writes them itself, with no process started between two of them, so that even on a
# loaded machine no pause between them is likely to last the game's wait for the files to settle.
IFS= read -r -d '' level <"$WORK/level.good" || true
mark_frame
for _ in $(seq 40); do
    printf '%s' "$level" >"$course/level.txt"
done
cmp -s "$WORK/level.good" "$course/level.txt" || fail "the burst did not write level.txt whole"
wait_for_restarts 4
wait_until "frame after the burst's restart" "$PATIENCE" frame_after "$MARKED"
mark_frame
touch "$course/config.txt"
wait_for_restarts 5
restarts
((RESTARTS == 5)) || fail "a burst of 40 writes and one more edit started the hole $((RESTARTS - 3)) times"
shot_after "$WORK/last.png"
same_frame "$WORK/moved.png" "$WORK/last.png" || fail "the last restart moved the view"
game_alive || fail "the game is gone"
note "passed"
