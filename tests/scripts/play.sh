#!/usr/bin/env bash
# play.sh: what scripts/play starts the game with, in a copy of the script whose build and
# game only say what they were given: with no folder the round of courses/nine, with a folder
# that folder in full, with --watch or --help no folder, and always in data/. Argument: the
# source folder.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

root=$SCRATCH/root
mkdir -p "$root"/{scripts,build,data,courses/nine,elsewhere/links}
cp "$(realpath "$1")"/scripts/{play,common.bash} "$root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/install-missing"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/build"
printf '#!/bin/sh\necho "in $PWD:" "$@"\n' >"$root/build/brimlow-golf"
chmod +x "$root"/scripts/* "$root/build/brimlow-golf"

# Each case: the arguments, then what the game is started with, from the folder elsewhere/.
cases=(
    "|in $root/data: $root/courses/nine"
    "-geometry 800x800 --assist|in $root/data: -geometry 800x800 --assist $root/courses/nine"
    "--players Ann,Bob --max-strokes 8 links|in $root/data: --players Ann,Bob --max-strokes 8 $root/elsewhere/links"
    "../data|in $root/data: $root/data"
    "--watch|in $root/data: --watch"
    "--help|in $root/data: --help"
    "--players links|in $root/data: --players links $root/courses/nine"
    "missing|in $root/data: missing"
)
cd "$root/elsewhere" || exit 1
for case in "${cases[@]}"; do
    IFS='|' read -r arguments expected <<<"$case"
    # shellcheck disable=SC2086 # the arguments are words
    got=$(DISPLAY=:99 "$root/scripts/play" $arguments 2>&1)
    [ "$got" = "$expected" ] || fail "scripts/play $arguments starts \"$got\", not \"$expected\""
done
got=$(DISPLAY='' "$root/scripts/play" 2>&1)
[ $? -eq 1 ] && grep -q '^play: no X display' <<<"$got" || fail "scripts/play without a display: $got"

finish "play"
