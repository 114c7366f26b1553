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
GAME_STATUS=""
WID=""
FAILED=""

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
        wait "$GAME_PID" 2>/dev/null || true
        GAME_PID=""
    fi
}

keep_artifacts() {
    local keep="$BUILD/e2e-artifacts/$TEST_NAME"
    rm -rf "$keep"
    if mkdir -p "$keep" 2>/dev/null; then
        find "$WORK" -maxdepth 1 \( -name '*.png' -o -name '*.err' -o -name '*.out' \) -exec cp {} "$keep" \;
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
# arguments, its standard output (the round's log) into FILE (WORK/game.out unless given) and
# its stderr into WORK/game.err. --under names an array holding a command to run the game
# under, such as setpriv; it must exec the game, so that GAME_PID stays the game's.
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
    (cd "$dir" && exec "${under[@]}" "$GAME" "$@") >"$out" 2>"$WORK/game.err" &
    GAME_PID=$!
}

# wait_for_exit SECONDS: true once the game has ended, with its status in GAME_STATUS.
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while game_alive; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
}

# --- The window -------------------------------------------------------------------------------

# find_window: waits for the game's window and puts its id in WID.
find_window() {
    local deadline=$((SECONDS + 20))
    while true; do
        WID=$(xdotool search --name "^$WINDOW_TITLE\$" 2>/dev/null | head -n 1) || true
        [[ -n $WID ]] && return 0
        game_alive || fail "the game ended before it opened a window"
        ((SECONDS < deadline)) || fail "no window titled \"$WINDOW_TITLE\" within 20 s"
        sleep 0.1
    done
}

# There is no window manager to place the window, and GLUT leaves it one pixel off the screen;
# at (0, 0) a screenshot holds all of it.
place_window() {
    xdotool windowmove "$WID" 0 0
}

# press KEY: one key, as the player types it with the pointer over the window.
press() {
    xdotool mousemove --window "$WID" 200 200 windowfocus "$WID" key "$1"
}

# drag BUTTON X0 Y0 DX DY STEPS [release]: presses BUTTON at (X0, Y0) in the window and moves by
# (DX, DY) in STEPS even motion events; the button is let go only when asked.
drag() {
    local button=$1 x0=$2 y0=$3 dx=$4 dy=$5 steps=$6 release=${7:-}
    local -a chain=(mousemove --window "$WID" "$x0" "$y0" sleep 0.05 mousedown "$button" sleep 0.05)
    local step
    for ((step = 1; step <= steps; ++step)); do
        chain+=(mousemove --window "$WID" $((x0 + dx * step / steps)) $((y0 + dy * step / steps))
            sleep 0.03)
    done
    if [[ $release == release ]]; then
        chain+=(mouseup "$button")
    fi
    xdotool "${chain[@]}"
}

# move_held X0 Y0 DX DY STEPS: goes on with a drag whose button is still held.
move_held() {
    local x0=$1 y0=$2 dx=$3 dy=$4 steps=$5
    local -a chain=()
    local step
    for ((step = 1; step <= steps; ++step)); do
        chain+=(mousemove --window "$WID" $((x0 + dx * step / steps)) $((y0 + dy * step / steps))
            sleep 0.03)
    done
    xdotool "${chain[@]}"
}

release_button() {
    xdotool mouseup "$1"
}

# --- Screenshots ------------------------------------------------------------------------------

shot() {
    # Under load the server may answer a grab with "Resource temporarily unavailable": try again.
    local attempt
    for attempt in 1 2 3 4 5; do
        "$IMPORT" -window "$WID" "$1" 2>"$WORK/import.err" && return 0
        sleep 0.2
    done
    fail "cannot take a screenshot of the window: $(cat "$WORK/import.err")"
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

# wait_for_still_frame OUT: waits until the window shows a drawn frame (not one flat colour)
# that two screenshots half a second apart agree on, and keeps it as OUT.
wait_for_still_frame() {
    local out=$1 deadline=$((SECONDS + 30))
    shot "$WORK/still-a.png"
    while true; do
        sleep 0.5
        shot "$WORK/still-b.png"
        if same_frame "$WORK/still-a.png" "$WORK/still-b.png" &&
            [[ $("$CONVERT" "$WORK/still-b.png" -format '%[fx:standard_deviation > 0]' info:) == 1 ]]
        then
            mv "$WORK/still-b.png" "$out"
            return 0
        fi
        game_alive || fail "the game ended while its first frame was awaited"
        ((SECONDS < deadline)) || fail "the window did not settle on a drawn frame within 30 s"
        mv "$WORK/still-b.png" "$WORK/still-a.png"
    done
}

# wait_for_frame OUT REFERENCE same|different [SECONDS]: screenshots until the frame is (or is
# not) REFERENCE pixel for pixel; false at the time limit, with the last screenshot in OUT.
wait_for_frame() {
    local out=$1 reference=$2 wanted=$3 deadline=$((SECONDS + ${4:-5}))
    while true; do
        shot "$out"
        if same_frame "$out" "$reference"; then
            [[ $wanted == same ]] && return 0
        else
            [[ $wanted == different ]] && return 0
        fi
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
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
    wait_for_frame "$WORK/turned.png" "$first" different 5 || fail "a left drag did not turn the club"
    sleep 0.3
    shot "$WORK/turned.png"
    expect_club_change "$first" "$WORK/turned.png" "a left drag"
    press space
    wait_for_frame "$WORK/restarted.png" "$first" same 5 ||
        fail "the space bar after a left drag did not bring back the first frame"

    drag 3 200 100 0 180 18
    wait_for_frame "$WORK/pulled.png" "$first" different 5 || fail "a right drag did not pull the club back"
    sleep 0.3
    shot "$WORK/pulled.png"
    expect_club_change "$first" "$WORK/pulled.png" "a right drag"

    make_club_mask "$first" "$WORK/turned.png" "$WORK/pulled.png"
    note "the club at rest covers $CLUB_PIXELS pixels"
}

# --- After the release ------------------------------------------------------------------------

# follow_release AT_LEAST_MS STILL_MS LIMIT_MS: screenshots WORK/after-N.png as fast as they come,
# from the release on, until AT_LEAST_MS have passed and the picture has then stayed the same for
# STILL_MS, or until LIMIT_MS have passed. FRAMES lists them in order; SETTLED is 1 when it ended
# on a still picture.
follow_release() {
    local at_least=$1 still=$2 limit=$3
    local start now frame previous="" still_since
    start=$(now_ms)
    still_since=$start
    FRAMES=()
    SETTLED=0
    while true; do
        frame="$WORK/after-${#FRAMES[@]}.png"
        shot "$frame"
        FRAMES+=("$frame")
        now=$(now_ms)
        if [[ -n $previous ]] && same_frame "$previous" "$frame"; then
            if ((now - start >= at_least && now - still_since >= still)); then
                SETTLED=1
                return 0
            fi
        else
            still_since=$now
        fi
        ((now - start < limit)) || return 0
        previous=$frame
    done
}

# classify_frames BEFORE: sorts the screenshots of FRAMES that differ from the one before them
# (the first from BEFORE, taken just before the release). CHANGED lists them and KINDS says what
# each is: "swing" when only the club moved (the camera is where it was before the release),
# "still" when the next screenshot is the same, "moving" when the next one differs too, and
# "last" when there is no next one. MOVING counts the moving ones.
classify_frames() {
    local before=$1 previous=$1 index next
    CHANGED=()
    KINDS=()
    MOVING=0
    for ((index = 0; index < ${#FRAMES[@]}; ++index)); do
        if ! same_frame "$previous" "${FRAMES[index]}"; then
            CHANGED+=("${FRAMES[index]}")
            count_differing "$before" "${FRAMES[index]}"
            next=$((index + 1))
            if ((DIFFERING * 100 < CLUB_CHANGE_PERCENT * WINDOW_PIXELS)); then
                KINDS+=(swing)
            elif ((next == ${#FRAMES[@]})); then
                KINDS+=(last)
            elif same_frame "${FRAMES[index]}" "${FRAMES[next]}"; then
                KINDS+=(still)
            else
                KINDS+=(moving)
                MOVING=$((MOVING + 1))
            fi
        fi
        previous=${FRAMES[index]}
    done
}

# expect_no_club_while_moving FIRST: the club must be away from its place (see make_club_mask)
# in every moving screenshot.
readonly CLUB_GONE_PERCENT=30
expect_no_club_while_moving() {
    local change shares=""
    for ((change = 0; change < ${#CHANGED[@]}; ++change)); do
        [[ ${KINDS[change]} == moving ]] || continue
        club_shown "$1" "${CHANGED[change]}"
        shares+=" $SHOWN"
        ((SHOWN < CLUB_GONE_PERCENT)) ||
            fail "the club was still drawn while the ball moved: it shows in $SHOWN % of its" \
                "place in $(basename "${CHANGED[change]}")"
    done
    note "while the ball moved the club showed in (%):$shares"
}
