#!/usr/bin/env bash
# make-terrain takes its triangle count only as a whole number of at least 2, the whole
# argument, and then writes both files, into a folder it makes when it is not there. Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

terrain=$(realpath "$3")/tools/make-terrain/make-terrain
cd "$SCRATCH" || exit 1
usage='usage: make-terrain [--force] TRIANGLES [folder]   (TRIANGLES from 2 to 3000000)'
for count in 100abc 1e3 " 100" +100 1 -100 99999999999 ""; do
    out=$("$terrain" "$count" 2>"$SCRATCH/stderr")
    status=$?
    if [ "$status" -ne 2 ] || [ -n "$out" ] || [ "$(cat "$SCRATCH/stderr")" != "$usage" ] ||
        [ -e level.txt ] || [ -e config.txt ]; then
        fail "\"$count\": exit $status, stdout \"$out\", stderr \"$(cat "$SCRATCH/stderr")\""
    fi
    rm -f level.txt config.txt
done
"$terrain" 2 >/dev/null && [ -s level.txt ] && [ -s config.txt ] ||
    fail "a count of 2 does not write level.txt and config.txt"
"$terrain" 2 new/course >/dev/null && [ -s new/course/level.txt ] && [ -s new/course/config.txt ] ||
    fail "make-terrain 2 new/course does not make the folder"
finish terrain
