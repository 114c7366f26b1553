#!/usr/bin/env bash
# bad-files.sh: with unusable course files the game says which file is wrong, on stderr, and
# exits 1 instead of playing.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

# expect_refusal NAME PATTERN: the game, started in WORK/NAME, must exit 1 with a line on stderr
# matching the extended regular expression PATTERN.
expect_refusal() {
    local name=$1 pattern=$2
    start_game "$WORK/$name"
    wait_for_exit || fail "$name: the game still runs $PATIENCE s after it started"
    [[ $GAME_STATUS -eq 1 ]] || fail "$name: the game exited with status $GAME_STATUS, not 1"
    grep -Eq "$pattern" "$WORK/game.err" || fail "$name: no line on stderr matches: $pattern"
    cp "$WORK/game.err" "$WORK/$name.err"
    note "$name: exit 1, \"$(grep -E "$pattern" "$WORK/game.err" | head -n 1)\""
}

make_course "$WORK/good"

mkdir "$WORK/no-config"
cp "$WORK"/good/*.bmp "$WORK/good/level.txt" "$WORK/no-config/"
expect_refusal no-config '^brimlow-golf: config\.txt: cannot open: .+$'

# The course's own numbers, all but the last.
cp -r "$WORK/good" "$WORK/short-config"
awk '{ for (i = 1; i <= NF; ++i) if (count++ < 24) print $i }' "$WORK/good/config.txt" \
    >"$WORK/short-config/config.txt"
[[ $(wc -l <"$WORK/short-config/config.txt") -eq 24 ]] || fail "the course's config.txt has fewer than 24 numbers"
expect_refusal short-config '^brimlow-golf: config\.txt: number 25 \(sky radius\) is missing$'

cp -r "$WORK/good" "$WORK/bad-level"
printf '3\n0 0 0\n1 0 0\n0 0 1\n1\n0 1 99 0 -1 0\n' >"$WORK/bad-level/level.txt"
expect_refusal bad-level '^brimlow-golf: level\.txt(:[0-9]+)?: .*\b99\b'

note "passed"
