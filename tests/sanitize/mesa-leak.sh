#!/usr/bin/env bash
# mesa-leak.sh: the leaks the sanitized run leaves aside are still Mesa's and still left
# aside. Run by ctest in the sanitized build with the mesa-leak program, tests/sanitize/lsan.supp
# and Mesa's driver. Each leak must show in a bare run (or Mesa no longer has it and the
# measure against it should go) and must vanish with that measure (or it no longer works, and
# the game's runs would fail on Mesa's leak): the display-list leak with the suppressions; the
# leak at exit, whose frames the unloaded driver leaves nameless, with the suppressions and
# the driver preloaded, as the window tests run the game.
set -euo pipefail

if (($# != 3)); then
    echo "usage: bash $0 <mesa-leak> <lsan.supp> <Mesa's DRI driver>" >&2
    exit 2
fi
program=$(realpath "$1")
suppressions=$(realpath "$2")
driver=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/brimlow-mesa-leak-XXXXXX")
# A shell helper only: the leak program itself must hold none of the game's code.
# shellcheck source=../e2e/support/xserver.bash
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/xserver.bash"
X_PID=""
cleanup() {
    if [[ -n $X_PID ]]; then
        kill "$X_PID" 2>/dev/null || true
        wait "$X_PID" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "mesa-leak: FAIL: $*" >&2
    failures=$((failures + 1))
}

# leak_report NAME MEASURE ARGS...: runs the program bare, with the suppressions (suppress) or
# with the suppressions and the driver preloaded (preload), leaving whatever the sanitizer reported in $work/NAME.log (empty when it reported nothing).
leak_report() {
    local name=$1 measure=$2
    shift 2
    local lsan="exitcode=23" preload=${LD_PRELOAD:-}
    [[ $measure != bare ]] && lsan+=":suppressions=$suppressions:print_suppressions=0"
    [[ $measure == preload ]] && preload=$driver
    rm -f "$work/$name".[0-9]*
    ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:log_path=$work/$name" \
        LSAN_OPTIONS=$lsan LD_PRELOAD=$preload "$program" "$@" >"$work/$name.out" 2>&1 || true
    cat "$work/$name".[0-9]* >"$work/$name.log" 2>/dev/null || true
    # A run that never got to its GL calls reports nothing either.
    grep -q '^mesa-leak: done$' "$work/$name.out" || {
        fail "$name: the program did not run to its end with the $measure:"
        sed 's/^/    /' "$work/$name.out" >&2
    }
}

# check NAME MEASURE PATTERN ARGS...: a bare run leaks, and its report matches PATTERN; a run
# with MEASURE reports nothing.
check() {
    local name=$1 measure=$2 pattern=$3 before=$failures
    shift 3
    leak_report "$name-bare" bare "$@"
    if ! grep -q 'LeakSanitizer: detected memory leaks' "$work/$name-bare.log"; then
        fail "$name: no leak in a bare run; Mesa no longer leaks here, so drop the $measure"
    elif ! grep -Eq "$pattern" "$work/$name-bare.log"; then
        fail "$name: the leak no longer matches $pattern:"
        sed 's/^/    /' "$work/$name-bare.log" >&2
    fi
    leak_report "$name-$measure" "$measure" "$@"
    if [[ -s $work/$name-$measure.log ]]; then
        fail "$name: the $measure no longer keeps the leak out:"
        sed 's/^/    /' "$work/$name-$measure.log" >&2
    fi
    ((failures > before)) ||
        echo "mesa-leak: $name: a bare run leaks ($(grep -m1 SUMMARY "$work/$name-bare.log")), one with the $measure reports nothing"
}

check lists suppress swrast_dri.so lists 3

# The window needs an X server.
start_x_server mesa-leak
# The driver is gone by the time the leak check runs, so the report cannot name it.
check window preload 'unknown module' window

exit $((failures > 0))
