#!/usr/bin/env bash
# hostile-files.sh: data files a careless or hostile course folder may hold (a FIFO, a folder,
# broken links, a device, a word without end, gigabytes of line breaks, numbers that break the
# physics, an OS/2 bitmap) each end in one line naming the file: the game refuses them at start-up with exit 1,
# plays on when they appear at a restart, and the shot tool's check refuses them too; each case
# within a bounded processor time and peak memory.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

readonly TIME=/usr/bin/time
[[ -x $TIME ]] || fail "$TIME is missing (scripts/test installs the time package)"

# Seconds of processor time: a refusal takes well under this, even sanitized, and a flood more.
# Waiting for a core on a loaded machine is not the program's fault, so the clock only bounds
# a freeze, at PATIENCE.
readonly START_LIMIT_S=20
readonly SHOT_LIMIT_S=10
readonly RESTART_LIMIT_S=10
# Peak resident memory allowed over what the same program needs on the good course: room for
# the 100 MB word, which is read whole before it is refused.
readonly EXTRA_MEMORY_KB=$((160 * 1024))

# The bundled course's numbers, one a line, so that a case can replace one of them.
make_course "$WORK/good"
mapfile -t NUMBERS < <(tr -s ' \t\r\n' '\n' <"$WORK/good/config.txt" | grep -v '^$')
((${#NUMBERS[@]} >= 25)) || fail "the bundled config.txt has fewer than 25 numbers"

# config_with POSITION WORD: the bundled config.txt with number POSITION replaced by WORD
# (printf escapes allowed, so that a NUL can be written).
config_with() {
    local position=$1 word=$2 index
    for ((index = 0; index < 25; ++index)); do
        if ((index + 1 == position)); then
            printf "$word\n"
        else
            printf '%s\n' "${NUMBERS[index]}"
        fi
    done
}

# Every case makes FILE in the folder it is given; the expected line follows in the table.
make_fifo() { mkfifo "$1/$2"; }
make_directory() { mkdir "$1/$2"; }
make_dangling() { ln -s nowhere.txt "$1/$2"; }
make_loop() { ln -s "$2" "$1/$2"; }
make_zero() { ln -s /dev/zero "$1/$2"; }
make_unreadable() {
    cp "$WORK/good/$2" "$1/$2"
    chmod 000 "$1/$2"
}
# Digits without end: today's reader stops after 65 of them.
make_long_word() {
    {
        printf '1\n'
        head -c 100000000 /dev/zero | tr '\0' '7'
    } >"$1/$2"
}
make_nul_number() { config_with 3 '0.3\x005' >"$1/$2"; }
# 2.1 GB, refused for its size before a byte is read: a few line breaks and then a hole, so the
# test neither writes nor stores the gigabytes.
make_line_breaks() {
    head -c 65536 /dev/zero | tr '\0' '\n' >"$1/$2"
    truncate -s 2100000000 "$1/$2"
}
make_nan() { printf '1\nnan 0 0\n0\n' >"$1/$2"; }
make_inf() { printf '1\n0 -inf 0\n0\n' >"$1/$2"; }
make_big_gravity() { config_with 2 1e30 >"$1/$2"; }
make_big_power() { config_with 23 1e30 >"$1/$2"; }
# What ImageMagick's BMP2 writes: a 12-byte header with 16-bit sizes.
make_os2_bmp() { "$CONVERT" -size 8x8 xc:red "BMP2:$1/$2"; }

# name | file | maker | the one line (after "brimlow-golf: ")
readonly CASES=(
    "fifo|level.txt|make_fifo|level.txt: is not a regular file (a FIFO)"
    "directory|config.txt|make_directory|config.txt: is not a regular file (a directory)"
    "dangling-link|level.txt|make_dangling|level.txt: cannot open: the link points to \"nowhere.txt\", which does not exist"
    "link-loop|level.txt|make_loop|level.txt: cannot open: Too many levels of symbolic links"
    "unreadable|level.txt|make_unreadable|level.txt: cannot open: Permission denied"
    "dev-zero|level.txt|make_zero|level.txt: is not a regular file (a character device)"
    "100-MB-word|level.txt|make_long_word|level.txt:2: vertex 0, x is too long for a number (more than 64 characters): found \"77777777777777777777777777777777…\""
    "nul-in-a-number|config.txt|make_nul_number|config.txt: number 3 (course friction) is not a number: found \"0.3\\05\""
    "2.1-GB-of-line-breaks|level.txt|make_line_breaks|level.txt: the file is too large (2100000000 bytes, at most 268435456)"
    "nan|level.txt|make_nan|level.txt:2: vertex 0, x is not a number: found \"nan\""
    "inf|level.txt|make_inf|level.txt:2: vertex 0, y is not a number: found \"-inf\""
    "gravity-1e30|config.txt|make_big_gravity|config.txt: number 2 (gravity) must lie within 2.5e+10 of 0: in one tick of 0.04 s it changes the ball's speed by 4e+28 course units per second"
    "club-power-1e30|config.txt|make_big_power|config.txt: number 23 (club power) must lie within 2.22222e+07 of 0: a full backswing of 45 degrees launches the ball at 4.5e+31 course units per second"
    "fifo-image|sky.bmp|make_fifo|sky.bmp: is not a regular file (a FIFO); the sky is drawn untextured"
    "os2-image|ball.bmp|make_os2_bmp|ball.bmp: an OS/2 bitmap; save it as a Windows BMP with 24 bits per pixel; the ball is drawn plain white"
)

# flunk NAME WHY: a case failed; the others still run, so that one run shows every fault.
FLUNKED=()
flunk() {
    echo "$TEST_NAME: FAIL: $1: $2" >&2
    FLUNKED+=("$1")
}

# Root reads files whatever their permission bits say. As root the programs run without the
# two capabilities that let it, still as root, so that they reach whatever root reaches (a
# checkout in a folder only root may enter) except a file its bits forbid. That they really
# cannot read such a file is checked first; the case is skipped only when no tool drops them.
NO_READ_POWER=()
if ((EUID == 0)); then
    echo secret >"$WORK/probe"
    chmod 000 "$WORK/probe"
    for tool in setpriv capsh; do
        command -v "$tool" >/dev/null || continue
        # shellcheck disable=SC2016,SC2054 # capsh runs bash after --, which runs the command
        case $tool in
        setpriv)
            runner=(setpriv --inh-caps=-dac_override,-dac_read_search
                --bounding-set=-dac_override,-dac_read_search)
            ;;
        capsh) runner=(capsh --drop=cap_dac_override,cap_dac_read_search -- -c 'exec "$@"' no-read-power) ;;
        esac
        if "${runner[@]}" true 2>/dev/null && ! "${runner[@]}" cat "$WORK/probe" >/dev/null 2>&1; then
            NO_READ_POWER=("${runner[@]}")
            break
        fi
    done
    rm -f "$WORK/probe"
    if ((${#NO_READ_POWER[@]} == 0)); then
        note "SKIP unreadable: running as root, and neither setpriv nor capsh drops its power to read"
    else
        note "as root, the programs run under ${NO_READ_POWER[0]}, which leaves them unable to read a file of mode 000"
    fi
fi

# runner_for NAME: the command prefix the case runs under ("skip" when it cannot run).
runner_for() {
    RUNNER=("${NO_READ_POWER[@]}")
    if [[ $1 == unreadable && $EUID -eq 0 && ${#NO_READ_POWER[@]} -eq 0 ]]; then
        RUNNER=(skip)
    fi
}

# fresh_course NAME FILE MAKER: a good course in WORK/NAME with FILE made by MAKER.
fresh_course() {
    local dir=$WORK/$1
    rm -rf "$dir"
    make_course "$dir"
    rm -f "$dir/$2"
    "$3" "$dir" "$2"
}

is_image() { [[ $1 == *.bmp ]]; }

# measure DIR OUT COMMAND...: runs COMMAND in DIR under time, and under timeout at PATIENCE;
# STATUS, SECONDS_TAKEN (of the clock), CPU_SECONDS (user and system), PEAK_KB, and the stderr
# in OUT.err, the stdout in OUT.out.
measure() {
    local dir=$1 out=$2 user system
    shift 2
    STATUS=0
    (cd "$dir" && exec timeout --kill-after=2 "$PATIENCE" "$TIME" -f '%e %U %S %M' -o "$out.time" "$@") \
        >"$out.out" 2>"$out.err" </dev/null || STATUS=$?
    if [[ -s $out.time ]]; then
        read -r SECONDS_TAKEN user system PEAK_KB < <(tail -n 1 "$out.time")
        CPU_SECONDS=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
    else
        SECONDS_TAKEN=$PATIENCE CPU_SECONDS=0 PEAK_KB=0
    fi
}

# over LIMIT: true when CPU_SECONDS exceeds LIMIT seconds.
over() {
    awk -v c="$CPU_SECONDS" -v l="$1" 'BEGIN { exit !(c > l) }'
}

# The good course's own figures, to bound the others by.
measure "$WORK/good" "$WORK/good-shot" "${NO_READ_POWER[@]}" "$SHOT" --check
((STATUS == 0)) || fail "the shot tool's check of the good course exited $STATUS: $(cat "$WORK/good-shot.err")"
SHOT_BASE_KB=$PEAK_KB
# The game's, up to the moment it would read the files: an empty folder stops it there.
mkdir "$WORK/empty"
measure "$WORK/empty" "$WORK/empty-start" "${NO_READ_POWER[@]}" "$GAME"
((STATUS == 1)) || fail "the game in an empty folder exited $STATUS, not 1"
GAME_BASE_KB=$PEAK_KB
note "peak memory on the good course: shot tool $SHOT_BASE_KB KB; the game refusing an empty folder $GAME_BASE_KB KB"

# At start-up: a bad config.txt or level.txt ends the game with exit 1 and the one line; an
# image it cannot read leaves the object plain, and the game plays.
for entry in "${CASES[@]}"; do
    IFS='|' read -r name file maker line <<<"$entry"
    runner_for "$name"
    [[ ${RUNNER[0]:-} == skip ]] && continue
    fresh_course "$name" "$file" "$maker"
    if is_image "$file"; then
        start_game --under RUNNER "$WORK/$name"
        find_window
        # The images are read before the first frame is drawn.
        wait_for_drawn "" "the first frame"
        if ! game_alive; then
            flunk "$name" "the game ended at start-up"
        elif ! grep -Fxq "brimlow-golf: $line" "$WORK/game.err"; then
            flunk "$name" "at start-up no line reads: brimlow-golf: $line"
        else
            note "start-up $name: plays on, \"$line\""
        fi
        stop_game
        continue
    fi
    measure "$WORK/$name" "$WORK/$name-start" "${RUNNER[@]}" "$GAME"
    lines=$(grep -c '' "$WORK/$name-start.err" || true)
    if ((STATUS == 124 || STATUS == 137)); then
        flunk "$name" "the game still ran $PATIENCE s after it started"
    elif over "$START_LIMIT_S"; then
        flunk "$name" "the game took $CPU_SECONDS s of processor time, over $START_LIMIT_S s"
    elif ((STATUS != 1)); then
        flunk "$name" "the game exited with status $STATUS, not 1: $(head -c 500 "$WORK/$name-start.err")"
    elif [[ $(cat "$WORK/$name-start.err") != "brimlow-golf: $line" ]]; then
        flunk "$name" "at start-up stderr is not the one line brimlow-golf: $line; it is $lines lines: $(head -c 500 "$WORK/$name-start.err")"
    elif ((PEAK_KB > GAME_BASE_KB + EXTRA_MEMORY_KB)); then
        flunk "$name" "the game peaked at $PEAK_KB KB, over $((GAME_BASE_KB + EXTRA_MEMORY_KB)) KB"
    else
        note "start-up $name: exit 1 after $CPU_SECONDS s of processor time ($SECONDS_TAKEN s of the clock), peak $PEAK_KB KB"
    fi
done

# The same through the shot tool's check: one line and exit 1 for the text files; the images'
# reasons come in its list of problems.
for entry in "${CASES[@]}"; do
    IFS='|' read -r name file maker line <<<"$entry"
    runner_for "$name"
    [[ ${RUNNER[0]:-} == skip ]] && continue
    fresh_course "$name" "$file" "$maker"
    measure "$WORK/$name" "$WORK/$name-shot" "${RUNNER[@]}" "$SHOT" --check
    if ((STATUS == 124 || STATUS == 137)); then
        flunk "$name" "the shot tool still ran $PATIENCE s after it started"
    elif over "$SHOT_LIMIT_S"; then
        flunk "$name" "the shot tool took $CPU_SECONDS s of processor time, over $SHOT_LIMIT_S s"
    elif is_image "$file" && ! grep -Fxq "problem: ${line%; *}" "$WORK/$name-shot.out"; then
        flunk "$name" "the check lists no problem: ${line%; *}"
    elif ! is_image "$file" && ((STATUS != 1)); then
        flunk "$name" "the shot tool exited with status $STATUS, not 1"
    elif ! is_image "$file" && [[ $(cat "$WORK/$name-shot.err") != "brimlow-golf: $line" ]]; then
        flunk "$name" "the shot tool's stderr is not the one line brimlow-golf: $line; it is: $(head -c 500 "$WORK/$name-shot.err")"
    elif ((PEAK_KB > SHOT_BASE_KB + EXTRA_MEMORY_KB)); then
        flunk "$name" "the shot tool peaked at $PEAK_KB KB, over $((SHOT_BASE_KB + EXTRA_MEMORY_KB)) KB"
    else
        note "shot $name: exit $STATUS after $CPU_SECONDS s of processor time ($SECONDS_TAKEN s of the clock), peak $PEAK_KB KB (good course: $SHOT_BASE_KB KB)"
    fi
done

# At a restart: one game on a good course sees each hostile file in turn; each restart prints
# its one line and the hole in play goes on, drawing the frame the space bar asks for.
play=$WORK/play
start_play() {
    make_course "$play"
    start_game --under NO_READ_POWER "$play"
    find_window
    place_window
    drawn_shot "$WORK/first.png"
}

# cpu_ticks: CPU_TICKS = the processor time the game has taken so far, in clock ticks.
TICKS_PER_SECOND=$(getconf CLK_TCK)
readonly TICKS_PER_SECOND
cpu_ticks() {
    CPU_TICKS=$(awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat")
}

start_play
PLAY_BASE_KB=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
for entry in "${CASES[@]}"; do
    IFS='|' read -r name file maker line <<<"$entry"
    runner_for "$name"
    [[ ${RUNNER[0]:-} == skip ]] && continue
    mv "$play/$file" "$WORK/saved-$file"
    "$maker" "$play" "$file"
    before=$(grep -c '' "$WORK/game.err" || true)
    cpu_ticks
    started=$CPU_TICKS
    press space
    expected="brimlow-golf: $line"
    is_image "$file" || expected+="; the game in play goes on"
    outcome=""
    deadline=$((SECONDS + PATIENCE))
    while ! tail -n +"$((before + 1))" "$WORK/game.err" | grep -Fxq "$expected"; do
        if ! game_alive; then
            outcome="the game ended at the restart"
            break
        fi
        if ((SECONDS >= deadline)); then
            outcome="no line \"$expected\" within $PATIENCE s of the restart"
            break
        fi
        sleep 0.1
    done
    if [[ -z $outcome ]]; then
        if ! game_alive; then
            outcome="the game ended after its restart"
        else
            wait_for_drawn "" "the game in play after the restart"
            cpu_ticks
            took=$(((CPU_TICKS - started) * 1000 / TICKS_PER_SECOND))
            ((took <= RESTART_LIMIT_S * 1000)) ||
                outcome="the restart took $took ms of processor time, over $RESTART_LIMIT_S s"
        fi
    fi
    rm -rf "${play:?}/$file"
    mv "$WORK/saved-$file" "$play/$file"
    if [[ -n $outcome ]]; then
        flunk "$name" "$outcome"
        # A frozen or ended game is of no use to the next case.
        stop_game
        start_play
        continue
    fi
    note "restart $name: the line after $took ms of processor time, and the game plays on"
done
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
note "the game's peak memory over the restarts: $peak KB (after its first frame: $PLAY_BASE_KB KB)"
((peak <= PLAY_BASE_KB + EXTRA_MEMORY_KB)) ||
    flunk restarts "the game peaked at $peak KB, over $((PLAY_BASE_KB + EXTRA_MEMORY_KB)) KB"
# Back on the good files the hole starts as it always does.
restart_shot "$WORK/again.png"
same_frame "$WORK/first.png" "$WORK/again.png" ||
    fail "a restart on the good files did not bring back the first frame"
stop_game
((${#FLUNKED[@]} == 0)) || fail "${#FLUNKED[@]} cases failed: ${FLUNKED[*]}"
note "passed"
