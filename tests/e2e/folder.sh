#!/usr/bin/env bash
# folder.sh: a hole given as a folder plays exactly as the same hole in the working directory
# (the same first frame, the same log of a stroke and a restart), and the round's options are
# refused without a course.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

make_player_course "$WORK/hole"
mkdir -p "$WORK/elsewhere"

# play TAG DIR [ARGUMENT...]: the first frame, a stroke of 12:30 and a restart.
play() {
    local tag=$1 dir=$2
    shift 2
    start_game --out "$WORK/$tag.out" "$dir" "$@"
    find_window
    place_window
    drawn_shot "$WORK/$tag-first.png"
    one_move 1 100 200 24 0
    one_move 3 200 100 0 120
    wait_for_log '^stroke 1: ' || fail "$tag: no stroke in the log within $PATIENCE s"
    press space
    wait_for_log '^hole: started again$' || fail "$tag: the space bar did not restart"
    stop_game
}

play here "$WORK/hole"
play folder "$WORK/elsewhere" "$WORK/hole"
count_differing "$WORK/here-first.png" "$WORK/folder-first.png"
((DIFFERING == 0)) || fail "the hole given as a folder starts with another frame ($DIFFERING pixels)"
cmp -s "$WORK/here.out" "$WORK/folder.out" || fail "the logs differ:
$(diff "$WORK/here.out" "$WORK/folder.out")"
note "the same first frame and log: $(tr '\n' '|' <"$WORK/folder.out")"

status=0
"$GAME" --players Ann "$WORK/hole" >/dev/null 2>"$WORK/game.err" || status=$?
((status == 2)) || fail "--players with a hole folder: exit status $status, not 2"
grep -q '^brimlow-golf: --players, --max-strokes and --no-scores are for a round; ' "$WORK/game.err" ||
    fail "--players with a hole folder: $(cat "$WORK/game.err")"
note "passed"
