#!/usr/bin/env bash
# Every tool answers --help with its usage on standard output and exit status 0, and writes
# nothing: make-course once made a folder named --help. Arguments: the game, the source and
# build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

build_dir=$(realpath "$3")
work=$SCRATCH
cd "$work" || exit 1
for tool in brimlow-shot brimlow-course make-course make-images; do
    program=$build_dir/tools/$tool/$tool
    for option in --help -h; do
        out=$("$program" "$option" 2>"$work/stderr")
        status=$?
        if [ "$status" -ne 0 ] || [[ $out != "usage: $tool "* ]] || [ -s "$work/stderr" ] ||
            [ -n "$(ls -A "$work" | grep -vx stderr)" ]; then
            fail "$tool $option: exit $status, stdout \"$out\", stderr \"$(cat "$work/stderr")\", files: $(ls -A "$work")"
        fi
    done
done
# The game answers before it looks for a display.
out=$(env -u DISPLAY "$1" --help 2>"$work/stderr")
status=$?
[ "$status" -eq 0 ] && [[ $out == "usage: brimlow-golf "* ]] && [ ! -s "$work/stderr" ] ||
    fail "brimlow-golf --help: exit $status, stdout \"$out\", stderr \"$(cat "$work/stderr")\""
finish help
