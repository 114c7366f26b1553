#!/usr/bin/env bash
# Every tool answers --help with its usage on standard output and exit status 0, and writes
# nothing: make-course once made a folder named --help. Arguments: the game, the source and
# build folders.
set -u

build_dir=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/brimlow-help-e2e-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
for tool in brimlow-shot brimlow-course make-course make-images; do
    program=$build_dir/tools/$tool/$tool
    for option in --help -h; do
        out=$("$program" "$option" 2>"$work/stderr")
        status=$?
        if [ "$status" -ne 0 ] || [[ $out != "usage: $tool "* ]] || [ -s "$work/stderr" ] ||
            [ -n "$(ls -A "$work" | grep -vx stderr)" ]; then
            echo "FAIL: $tool $option: exit $status, stdout \"$out\", stderr \"$(cat "$work/stderr")\", files: $(ls -A "$work")" >&2
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] || exit 1
echo "help: every tool answers"
