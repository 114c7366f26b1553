# e2e.bash: what the window tests share: their own X server, a course in a temp folder, the
# game started there, its window, input, screenshots and pixel counts.
#
# A test sources this first, passing on its arguments (ctest gives the game, the source folder
# and the build folder):
#     source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# It starts an X server of its own on a display number the server picks, so the tests can run
# side by side; each gets its own temp folder WORK, removed at exit together with
# the game it started. On a failure the screenshots are kept in <build>/e2e-artifacts/<test>;
# BRIMLOW_E2E_KEEP=1 keeps them for a passing test too.
#
# Functions that measure something leave the result in a variable (DIFFERING, SHOWN, ...)
# rather than print it: a failure inside $(...) would only end the subshell.
#
# How a test waits. The next machine may have two cores and be loaded, and the sanitized game
# is slow: never sleep and then look. The game start_game starts writes a frame log (see "The
# frame log" below), a line after every frame it shows; wait for what the next check needs,
# with the deadline PATIENCE (or a longer one of the test's), far beyond what any machine takes:
# - the window: find_window, then place_window, which also waits for the first frame;
# - input drawn: press, drag, move_held, one_move and click count the redraws their input asks
#   for, and drawn_shot OUT waits for a frame that has drawn all of it, then takes the
#   screenshot; after raw xdotool input, say what it asks for with expect_redraws N;
# - a state: wait_for_drawn REGEX WHAT, on the latest frame's line (" moving strokes 1 ",
#   " backswing 45 ", " out$"); drawn_shot OUT REGEX WHAT waits so and takes the screenshot;
# - a stroke: after the release, wait_for_rest STROKES (before the next input a check waits
#   on, since the game's own redraws come first), or follow_stroke STROKES for screenshots of
#   the moving ball and of the rest;
# - a restart: restart_shot OUT presses the space bar and waits for the first frame's state;
# - the round's log and the end: wait_for_log (player.bash), wait_for_exit;
# - that nothing happens: send an input whose effect is known after it and compare (the game
#   takes events in order), or watch_idle SECONDS for no new frame.
# A sleep belongs only inside such a loop. A check of the game's speed measures processor time
# (the game's /proc/PID/stat), runs in the plain build only, and says so in its message.

set -Eeuo pipefail

if (($# != 3)); then
    echo "usage: bash $0 <brimlow-golf> <source-dir> <build-dir>" >&2
    exit 2
fi
GAME=$(realpath "$1")
SRC=$(realpath "$2")
BUILD=$(realpath "$3")
TEST_NAME=$(basename "$0" .sh)
readonly IMPORT=/usr/bin/import COMPARE=/usr/bin/compare CONVERT=/usr/bin/convert
readonly WINDOW_TITLE="Brimlow Golf"
readonly WINDOW_PIXELS=$((400 * 400))

for tool in Xvfb xdotool xwininfo xprop "$IMPORT" "$COMPARE" "$CONVERT"; do
    if ! command -v "$tool" >/dev/null; then
        echo "$TEST_NAME: FAIL: $tool is missing (scripts/test installs it)" >&2
        exit 1
    fi
done
if [[ ! -x $GAME ]]; then
    echo "$TEST_NAME: FAIL: $GAME is not an executable game" >&2
    exit 1
fi

# shellcheck source=xserver.bash
source "$(dirname "${BASH_SOURCE[0]}")/xserver.bash"
X_PID=""
start_x_server "$TEST_NAME"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/brimlow-e2e-$TEST_NAME-XXXXXX")
GAME_PID=""
GAME_OUT=$WORK/game.out
GAME_PARENT=""
GAME_STATUS=""
WID=""
FAILED=""
# Seconds a wait gives the game before the test fails: far more than a loaded two-core machine
# running the sanitized game needs, so that only a game that never gets there fails.
readonly PATIENCE=120
# Whether the game is the sanitized build's: a check of its speed runs in the plain build only.
SANITIZED=false
grep -q '^BRIMLOW_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null && SANITIZED=true
readonly SANITIZED

# --- The game ---------------------------------------------------------------------------------

# A child that has exited stays a zombie until waited for, and kill -0 still finds it.
game_alive() {
    [[ -n $GAME_PID && -r /proc/$GAME_PID/stat ]] || return 1
    local state
    state=$(awk '{ print $3 }' "/proc/$GAME_PID/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z ]]
}

stop_game() {
    if [[ -n $GAME_PID ]]; then
        kill "$GAME_PID" 2>/dev/null || true
        for _ in $(seq 20); do
            game_alive || break
            sleep 0.1
        done
        kill -KILL "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PARENT" 2>/dev/null || true
        GAME_PID=""
    fi
}

keep_artifacts() {
    local keep="$BUILD/e2e-artifacts/$TEST_NAME"
    rm -rf "$keep"
    if mkdir -p "$keep" 2>/dev/null; then
        find "$WORK" -maxdepth 1 \( -name '*.png' -o -name '*.err' -o -name '*.out' -o -name '*.log' \) \
            -exec cp {} "$keep" \;
        echo "$TEST_NAME: screenshots kept in $keep" >&2
    fi
}

cleanup() {
    stop_game
    if [[ -n $X_PID ]]; then
        kill "$X_PID" 2>/dev/null || true
        wait "$X_PID" 2>/dev/null || true
    fi
    if [[ -n ${BRIMLOW_E2E_KEEP:-} && -z $FAILED ]]; then
        keep_artifacts
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
# A command that fails outside any check ends the test; say which.
trap 'echo "$TEST_NAME: FAIL: line $LINENO: \"$BASH_COMMAND\" failed with status $?" >&2' ERR

# now_ms: the wall clock in milliseconds; SECONDS only counts whole seconds.
now_ms() {
    local micro=${EPOCHREALTIME//[!0-9]/}
    echo $((micro / 1000))
}

note() {
    echo "$TEST_NAME: $*"
}

fail() {
    echo "$TEST_NAME: FAIL: $*" >&2
    if [[ -s $WORK/game.err ]]; then
        echo "$TEST_NAME: the game's stderr:" >&2
        sed 's/^/    /' "$WORK/game.err" >&2
    fi
    FAILED=1
    keep_artifacts
    exit 1
}

# make_course DIR: a copy of the bundled course, images included.
make_course() {
    local dir=$1
    mkdir -p "$dir"
    cp "$SRC"/data/*.bmp "$SRC/data/config.txt" "$SRC/data/level.txt" "$dir/"
}

# start_game [--under ARRAY] [--out FILE] DIR [ARGUMENT...]: runs the game in DIR with the
# arguments, its standard output (the round's log) into FILE (WORK/game.out unless given; named
# in GAME_OUT), its stderr into WORK/game.err and its frame log into FRAME_LOG. --under names an
# array holding a command to run the game under, such as setpriv; it must exec the game, so that
# GAME_PID stays the game's.
start_game() {
    local -a under=()
    local out=$WORK/game.out
    while true; do
        case $1 in
        --under)
            local -n under_array=$2
            under=("${under_array[@]}")
            shift 2
            ;;
        --out)
            out=$2
            shift 2
            ;;
        *) break ;;
        esac
    done
    local dir=$1
    shift
    GAME_STATUS=""
    GAME_OUT=$out
    rm -f "$FRAME_LOG" "$WORK/game.pid"
    ASKED=0
    # The game's parent is a shell of its own that only waits for it: follow_stroke stops and
    # continues the game, and bash loses track of its own commands when a child of its stops.
    (
        trap - ERR
        cd "$dir"
        BRIMLOW_FRAME_LOG=$FRAME_LOG "${under[@]}" "$GAME" "$@" &
        echo "$!" >"$WORK/game.pid"
        wait "$!"
    ) >"$out" 2>"$WORK/game.err" &
    GAME_PARENT=$!
    until [[ -s $WORK/game.pid ]]; do
        kill -0 "$GAME_PARENT" 2>/dev/null || [[ -s $WORK/game.pid ]] ||
            fail "the game could not be started in $dir"
        sleep 0.01
    done
    GAME_PID=$(<"$WORK/game.pid")
}

# wait_for_exit [SECONDS]: true once the game has ended, with its status in GAME_STATUS.
wait_for_exit() {
    local deadline=$((SECONDS + ${1:-$PATIENCE}))
    while game_alive; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    GAME_STATUS=0
    wait "$GAME_PARENT" || GAME_STATUS=$?
    GAME_PID=""
}

# --- The frame log ----------------------------------------------------------------------------

# After every frame it shows, once the X server holds it, the game appends to FRAME_LOG:
#     frame N requests R aiming|moving|holed strokes S backswing B heading H ball X Y Z in|out
# R counts the redraws asked for before the frame was drawn (the input's and the game's own), so
# a frame with R at least the redraws the input asked for has drawn all of that input; "out"
# says the ball is out of bounds; " card" ends the line while a round's card is up. See
# app/FrameLog.h.
FRAME_LOG=$WORK/frames.log
# The redraws the input sent to this game so far asks for; the input functions count them.
ASKED=0

# read_frame: FRAME (the number), FRAME_REQUESTS, FRAME_STATE and FRAME_SHOWN (all the line
# after the request count) from the latest whole line; false while there is none.
read_frame() {
    local line
    line=$(tail -n 1 "$FRAME_LOG" 2>/dev/null) || return 1
    [[ $line =~ ^frame\ ([0-9]+)\ requests\ ([0-9]+)\ ((aiming|moving|holed)\ strokes\ [0-9]+\ backswing\ [^ ]+\ heading\ [^ ]+\ ball\ [^ ]+\ [^ ]+\ [^ ]+\ (in|out)(\ card)?)$ ]] ||
        return 1
    FRAME=${BASH_REMATCH[1]} FRAME_REQUESTS=${BASH_REMATCH[2]} FRAME_SHOWN=${BASH_REMATCH[3]}
    FRAME_STATE=${BASH_REMATCH[4]}
}

# expect_redraws N: the input just sent asks for N redraws (an arrow key, a motion with a button
# held while aiming: one each).
expect_redraws() {
    ASKED=$((ASKED + $1))
}

# wait_until WHAT SECONDS COMMAND...: runs COMMAND until it succeeds; fails naming WHAT when the
# game ends first or SECONDS pass.
wait_until() {
    local what=$1 limit=$2 deadline=$((SECONDS + $2))
    shift 2
    until "$@"; do
        game_alive || fail "the game ended while $what was awaited"
        ((SECONDS < deadline)) || fail "no $what within $limit s (the input asked for $ASKED" \
            "redraws; the latest frame: $(tail -n 1 "$FRAME_LOG" 2>/dev/null || echo none))"
        sleep 0.05
    done
}

# frame_matches REGEX: the latest frame has drawn all the input sent, and its line matches the
# extended regular expression REGEX (empty: any line).
frame_matches() {
    read_frame && ((FRAME_REQUESTS >= ASKED)) &&
        [[ -z $1 || "frame $FRAME requests $FRAME_REQUESTS $FRAME_SHOWN" =~ $1 ]]
}

# wait_for_drawn REGEX WHAT [SECONDS]: waits until frame_matches REGEX, and leaves that frame in
# FRAME_*; fails naming WHAT at the deadline. The input's count then goes on from the frame's:
# after a stroke or a restart the game has asked for redraws of its own, and the next input is
# drawn in a frame beyond them.
wait_for_drawn() {
    wait_until "frame showing $2" "${3:-$PATIENCE}" frame_matches "$1"
    ASKED=$FRAME_REQUESTS
}

# wait_for_rest STROKES [SECONDS]: after a release, waits for the frame that shows the ball at
# rest (or holed) after STROKES strokes. Wait so before the next input that a check waits on:
# the game asks for no redraw of its own while aiming, so that input's frame is the next one.
wait_for_rest() {
    wait_for_drawn "^frame [0-9]+ requests [0-9]+ (aiming|holed) strokes $1 " \
        "the ball at rest after stroke $1" "${2:-$PATIENCE}"
}

# watch_idle SECONDS WHAT: for SECONDS, the game must stay up and show no new frame.
watch_idle() {
    local deadline=$((SECONDS + $1)) last
    read_frame || fail "no frame before $2 was watched"
    last=$FRAME
    while ((SECONDS < deadline)); do
        game_alive || fail "the game ended while $2 was watched"
        read_frame && ((FRAME == last)) || fail "$2: frame $FRAME was drawn without any input"
        sleep 0.1
    done
}

# --- The window -------------------------------------------------------------------------------

# find_window: waits for the game's window and puts its id in WID.
find_window() {
    local deadline=$((SECONDS + PATIENCE))
    while true; do
        WID=$(xdotool search --name "^$WINDOW_TITLE\$" 2>/dev/null | head -n 1) || true
        [[ -n $WID ]] && return 0
        game_alive || fail "the game ended before it opened a window"
        ((SECONDS < deadline)) || fail "no window titled \"$WINDOW_TITLE\" within $PATIENCE s"
        sleep 0.1
    done
}

# place_window: waits for the first frame and moves the window to (0, 0), where a screenshot
# holds all of it; there is no window manager to place it, and GLUT leaves it one pixel off the
# screen. The row and column the move brings onto the screen are drawn again: it waits for that
# frame too.
place_window() {
    wait_for_drawn "" "the first frame"
    local drawn=$FRAME x y
    read -r x y < <(xwininfo -id "$WID" | awk '/Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF } END { print x, y }')
    ((x != 0 || y != 0)) || return 0
    xdotool windowmove "$WID" 0 0
    if ((x < 0 || y < 0)); then
        wait_until "frame drawn after the window's move" "$PATIENCE" frame_after "$drawn"
    fi
}

# frame_after N: the latest frame comes after frame N.
frame_after() {
    read_frame && ((FRAME > $1))
}

# press KEY: one key, as the player types it with the pointer over the window. The keys the
# game acts on ask for one redraw; a letter, a function key or Esc for none.
press() {
    xdotool mousemove --window "$WID" 200 200 windowfocus "$WID" key "$1"
    case $1 in
    Left | Right | Up | Down | Page_Up | Page_Down | space) expect_redraws 1 ;;
    esac
}

# motion_chain X0 Y0 DX DY STEPS: MOTIONS = the xdotool moves from (X0, Y0) by (DX, DY) in STEPS
# even steps, and MOVED = how many of them go somewhere (a move to where the pointer is gives
# the game no event). While aiming with a button held, each one that goes somewhere is a redraw.
motion_chain() {
    local x0=$1 y0=$2 dx=$3 dy=$4 steps=$5 step x y last_x=$1 last_y=$2
    MOTIONS=()
    MOVED=0
    for ((step = 1; step <= steps; ++step)); do
        x=$((x0 + dx * step / steps)) y=$((y0 + dy * step / steps))
        MOTIONS+=(mousemove --window "$WID" "$x" "$y" sleep 0.03)
        if ((x != last_x || y != last_y)); then
            MOVED=$((MOVED + 1))
        fi
        last_x=$x last_y=$y
    done
}

# drag BUTTON X0 Y0 DX DY STEPS [release]: presses BUTTON at (X0, Y0) in the window and moves by
# (DX, DY) in STEPS even motion events; the button is let go only when asked.
drag() {
    local button=$1 x0=$2 y0=$3 dx=$4 dy=$5 steps=$6 release=${7:-}
    motion_chain "$x0" "$y0" "$dx" "$dy" "$steps"
    local -a chain=(mousemove --window "$WID" "$x0" "$y0" sleep 0.05 mousedown "$button" sleep 0.05
        "${MOTIONS[@]}")
    if [[ $release == release ]]; then
        chain+=(mouseup "$button")
    fi
    xdotool "${chain[@]}"
    expect_redraws "$MOVED"
}

# move_held X0 Y0 DX DY STEPS: goes on with a drag whose button is still held.
move_held() {
    motion_chain "$@"
    xdotool "${MOTIONS[@]}"
    expect_redraws "$MOVED"
}

release_button() {
    xdotool mouseup "$1"
}

# --- Screenshots ------------------------------------------------------------------------------

shot() {
    # Under load the server may answer a grab with "Resource temporarily unavailable": try again.
    local deadline=$((SECONDS + PATIENCE))
    until "$IMPORT" -window "$WID" "$1" 2>"$WORK/import.err"; do
        ((SECONDS < deadline)) || fail "cannot take a screenshot of the window: $(cat "$WORK/import.err")"
        sleep 0.2
    done
}

# drawn_shot OUT [REGEX WHAT]: waits for a frame that has drawn all the input sent (and whose
# line matches REGEX, see wait_for_drawn), then takes the screenshot OUT. While aiming the game
# draws only on input, so the screenshot shows that frame.
drawn_shot() {
    wait_for_drawn "${2:-}" "${3:-the input drawn}"
    shot "$1"
}

# restart_shot OUT: the space bar, then the screenshot OUT of the frame that shows the hole as
# the game's first frame did, with the space bar drawn.
restart_shot() {
    local first
    first=$(head -n 1 "$FRAME_LOG" | cut -d ' ' -f 5-)
    press space
    wait_for_drawn " $first\$" "the hole started again"
    shot "$1"
}

# count_differing A B [FUZZ]: DIFFERING = how many pixels of two screenshots differ (beyond FUZZ).
count_differing() {
    local count
    count=$("$COMPARE" -metric AE -fuzz "${3:-0}" "$1" "$2" null: 2>&1 >/dev/null) || true
    [[ $count =~ ^[0-9.e+]+$ ]] || fail "cannot compare $1 and $2: $count"
    DIFFERING=$(awk -v n="$count" 'BEGIN { printf "%d\n", n }')
}

same_frame() {
    count_differing "$1" "$2"
    ((DIFFERING == 0))
}

# --- Pixel masks: white where a pixel counts, black elsewhere ---------------------------------

# mask_of_difference A B OUT [FUZZ]
mask_of_difference() {
    local status=0
    "$COMPARE" -fuzz "${4:-0}" "$1" "$2" -compose src -highlight-color white -lowlight-color black \
        "$3" 2>"$WORK/compare.err" || status=$?
    ((status < 2)) || fail "cannot compare $1 and $2: $(cat "$WORK/compare.err")"
}

# mask_of_sameness A B OUT [FUZZ]
mask_of_sameness() {
    local status=0
    "$COMPARE" -fuzz "${4:-0}" "$1" "$2" -compose src -highlight-color black -lowlight-color white \
        "$3" 2>"$WORK/compare.err" || status=$?
    ((status < 2)) || fail "cannot compare $1 and $2: $(cat "$WORK/compare.err")"
}

mask_and() {
    "$CONVERT" "$1" "$2" -compose multiply -composite "$3" || fail "cannot combine $1 and $2"
}

# mask_count MASK: COUNT = the number of white pixels.
mask_count() {
    COUNT=$("$CONVERT" "$1" -alpha off -colorspace gray -format '%[fx:round(mean * w * h)]' info:) ||
        fail "cannot count the pixels of $1"
}

# --- The club ---------------------------------------------------------------------------------

# The club at rest, found without knowing its colours: the pixels where the first frame differs
# both from a frame with the club turned about the ball and from one with it pulled back. There
# the first frame shows the club, and the two other poses show what lies behind it.

# Colours further apart than this are not the same surface, whatever the filtering did.
readonly SURFACE_FUZZ=5%

# make_club_mask FIRST TURNED PULLED: the mask in WORK/club.png, its size in CLUB_PIXELS.
make_club_mask() {
    mask_of_difference "$1" "$2" "$WORK/mask-turned.png" "$SURFACE_FUZZ"
    mask_of_difference "$1" "$3" "$WORK/mask-pulled.png" "$SURFACE_FUZZ"
    mask_and "$WORK/mask-turned.png" "$WORK/mask-pulled.png" "$WORK/club.png"
    mask_count "$WORK/club.png"
    CLUB_PIXELS=$COUNT
    ((CLUB_PIXELS >= 100)) || fail "the club covers only $CLUB_PIXELS pixels of the first frame"
}

# club_shown FIRST FRAME: SHOWN = the percentage of the club's pixels where FRAME shows what
# FIRST shows.
club_shown() {
    mask_of_sameness "$1" "$2" "$WORK/same.png" "$SURFACE_FUZZ"
    mask_and "$WORK/club.png" "$WORK/same.png" "$WORK/club-same.png"
    mask_count "$WORK/club-same.png"
    SHOWN=$((COUNT * 100 / CLUB_PIXELS))
}

# expect_club_change FIRST FRAME WHAT: FRAME differs from FIRST, but only in a small part of the
# window, so the camera stayed and something beside the ball moved.
readonly CLUB_CHANGE_PERCENT=10
expect_club_change() {
    count_differing "$1" "$2"
    ((DIFFERING > 0)) || fail "$3 did not change the picture"
    ((DIFFERING * 100 < CLUB_CHANGE_PERCENT * WINDOW_PIXELS)) ||
        fail "$3 changed $DIFFERING pixels: more than the club moved"
    note "$3 changed $DIFFERING pixels"
}

# find_club FIRST: turns the club a quarter turn about the ball with a left drag of 180 pixels
# to the right, restarts, then pulls it back by 45 degrees with a right drag of 180 pixels
# downwards and leaves the right button held, pointer at (200, 280). The club's mask is then in
# WORK/club.png.
find_club() {
    local first=$1
    drag 1 110 200 180 0 18 release
    drawn_shot "$WORK/turned.png"
    expect_club_change "$first" "$WORK/turned.png" "a left drag"
    restart_shot "$WORK/restarted.png"
    same_frame "$first" "$WORK/restarted.png" ||
        fail "the space bar after a left drag did not bring back the first frame"

    drag 3 200 100 0 180 18
    drawn_shot "$WORK/pulled.png"
    expect_club_change "$first" "$WORK/pulled.png" "a right drag"

    make_club_mask "$first" "$WORK/turned.png" "$WORK/pulled.png"
    note "the club at rest covers $CLUB_PIXELS pixels"
}

# --- After the release ------------------------------------------------------------------------

# follow_stroke STROKES [SECONDS]: from a release until the frame log shows the ball at rest (or
# holed) after stroke STROKES, screenshots of the ball in motion, a few frames apart:
# WORK/moving-N.png, listed in MOVING_SHOTS; then WORK/rest.png of the frame at rest. The game
# is stopped for each screenshot, so that the screenshot shows the frame the log names (or the
# next one, still on its way to the server: both must show the ball moving) and a slow machine
# sees as many as a fast one. From the rest on, the input's count starts from that frame's.
readonly FRAMES_BETWEEN_SHOTS=4
follow_stroke() {
    local strokes=$1 limit=${2:-$PATIENCE} next=0 stopped shown
    local rest="^frame [0-9]+ requests [0-9]+ (aiming|holed) strokes $strokes "
    local deadline=$((SECONDS + limit))
    MOVING_SHOTS=()
    while ! frame_matches "$rest"; do
        if [[ ${FRAME_STATE:-} == moving ]] && ((FRAME >= next)); then
            kill -STOP "$GAME_PID" || fail "the game ended during stroke $strokes"
            if ! read_frame || [[ $FRAME_STATE != moving ]]; then
                # It came to rest just before it was stopped.
                kill -CONT "$GAME_PID"
                continue
            fi
            stopped=$FRAME
            shot "$WORK/moving.png"
            kill -CONT "$GAME_PID"
            wait_until "frame after frame $stopped" "$limit" frame_after "$stopped"
            shown=$(sed -n "$((stopped + 1))p" "$FRAME_LOG")
            if [[ $shown == "frame $((stopped + 1)) requests "*" moving "* ]]; then
                MOVING_SHOTS+=("$WORK/moving-${#MOVING_SHOTS[@]}.png")
                mv "$WORK/moving.png" "${MOVING_SHOTS[-1]}"
            fi
            next=$((stopped + FRAMES_BETWEEN_SHOTS))
            continue
        fi
        game_alive || fail "the game ended during stroke $strokes"
        ((SECONDS < deadline)) || fail "the ball was not at rest $limit s after stroke $strokes" \
            "(the latest frame: $(tail -n 1 "$FRAME_LOG"))"
        sleep 0.02
    done
    ASKED=$FRAME_REQUESTS
    shot "$WORK/rest.png"
}

# expect_no_club_while_moving FIRST: the club must be away from its place (see make_club_mask)
# in every screenshot of MOVING_SHOTS.
readonly CLUB_GONE_PERCENT=30
expect_no_club_while_moving() {
    local moving shares=""
    for moving in "${MOVING_SHOTS[@]}"; do
        club_shown "$1" "$moving"
        shares+=" $SHOWN"
        ((SHOWN < CLUB_GONE_PERCENT)) ||
            fail "the club was still drawn while the ball moved: it shows in $SHOWN % of its" \
                "place in $(basename "$moving")"
    done
    note "while the ball moved the club showed in (%):$shares"
}
