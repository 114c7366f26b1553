#!/usr/bin/env bash
# par.txt and the par search: --par --write puts the par found into par.txt over whatever was
# there, says what that was, keeps the file's mode and leaves a link or a folder alone; --check
# notes a par the search beats or cannot reach and calls an unusable par.txt a problem.
# Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }

hole=$SCRATCH/hole
mkdir -p "$hole"
cp "$source_dir"/data/* "$hole"
cd "$hole" || exit 1
# The bundled hole's two-stroke line on a grid small enough to search quickly.
grid=(--turns -6:0:2 --backswings 30:45:2.5 --jobs 4)

# write_par EXPECTED: --par --write exits 0 and its last line is EXPECTED.
write_par() {
    local out status=0
    out=$("$shot" --par --write "${grid[@]}" 2>"$SCRATCH/err") || status=$?
    [ "$status" -eq 0 ] || fail "--par --write exits $status: $(cat "$SCRATCH/err")"
    [ "$(tail -n 1 <<<"$out")" = "$1" ] || fail "--par --write ends \"$(tail -n 1 <<<"$out")\", not \"$1\""
}

chmod 640 par.txt
write_par "par.txt: wrote 2 over 3"
[ "$(cat par.txt)" = 2 ] || fail "par.txt holds \"$(cat par.txt)\""
[ "$(stat -c %a par.txt)" = 640 ] || fail "par.txt's mode is $(stat -c %a par.txt), not 640"
write_par "par.txt: 2 already; left as it is"
printf '3.5\n' >par.txt
write_par 'par.txt: wrote 2 over a par that could not be used (par.txt:1: "3.5" is not a whole number; expected one whole number from 1 to 99)'
rm par.txt
write_par "par.txt: wrote 2 (there was none)"
# The first stroke given counts in: the search then finds one more.
out=$("$shot" --par --write "${grid[@]}" 0:5 2>&1) || fail "--par --write after 0:5 fails: $out"
[ "$(cat par.txt)" = 3 ] || fail "after 0:5 par.txt holds \"$(cat par.txt)\", not 3"
[ -z "$(find . -name 'par.txt.*')" ] || fail "a temporary file is left: $(find . -name 'par.txt.*')"

# Never through a link, never over a folder; nothing written when no line holes.
echo 7 >"$SCRATCH/target"
ln -sf "$SCRATCH/target" par.txt
out=$("$shot" --par --write "${grid[@]}" 2>&1)
status=$?
[ "$status" -eq 1 ] && grep -qx 'brimlow-shot: par.txt: not written: it is a symbolic link; write 2 into the file it points to yourself' <<<"$out" ||
    fail "a par.txt link: exit $status: $out"
[ -L par.txt ] && [ "$(cat "$SCRATCH/target")" = 7 ] || fail "the link or its target changed"
rm par.txt
mkdir par.txt
out=$("$shot" --par --write "${grid[@]}" 2>&1)
[ $? -eq 1 ] && grep -qx 'brimlow-shot: par.txt: not written: it is not a regular file' <<<"$out" ||
    fail "a par.txt folder: $out"
rmdir par.txt
echo 4 >par.txt
out=$("$shot" --par --write --turns 40:40:1 --backswings 5:5:1 --max-strokes 1 --jobs 1 2>&1)
[ $? -eq 1 ] && grep -qx 'brimlow-shot: par.txt: not written, as no par was found' <<<"$out" &&
    [ "$(cat par.txt)" = 4 ] || fail "a fruitless --par --write: $out; par.txt holds $(cat par.txt)"
out=$("$shot" --map "$SCRATCH/m.svg" --write 2>&1)
[ $? -eq 2 ] && grep -q -- '--write go with --par' <<<"$out" || fail "--write with --map: $out"

# --check: a par the search beats, one it cannot reach, one that cannot be used.
check_par() {
    printf '%s\n' "$1" >par.txt
    out=$("$shot" --check 2>&1)
    status=$?
    [ "$status" -eq "$2" ] || fail "par $1: --check exits $status, not $2"
    grep -qxF -- "$3" <<<"$out" || fail "par $1: no line
$3
in:
$out"
}
check_par 3 0 "note: par.txt:1: the par is 3, but the search holes out in 2: -4:45 -2:32.5; brimlow-shot --par --write sets it to 2"
check_par 1 0 "note: par.txt:1: the par is 1, but no line of the search's grid holes out within 1 stroke: the nearest, -4:45, rests 21.8281 from the cup; raise the par, or make the hole easier"
check_par 0 1 'problem: par.txt:1: par 0 is out of range; expected one whole number from 1 to 99; no par is shown'
check_par 2 0 "notes: 0"

# The check's search takes the grid, the beam and the workers it is given: on a grid of one
# turn and two backswings the par of 2 is out of reach. The par search's own options it refuses.
out=$("$shot" --check --turns 0:1:1 --backswings 40:45:5 --beam 1 --jobs 2 2>&1)
[ $? -eq 0 ] && grep -q "^note: par.txt:1: the par is 2, but no line of the search's grid holes out within 2 strokes: the nearest, " <<<"$out" ||
    fail "--check on a narrow grid: $out"
for option in "--max-strokes 3" "--time-limit 5" "--write"; do
    # shellcheck disable=SC2086 # an option and its value
    out=$("$shot" --check $option 2>&1)
    [ $? -eq 2 ] && grep -qx -- "brimlow-shot: --max-strokes, --time-limit and --write go with --par; --check's par search takes --turns, --backswings, --beam and --jobs" <<<"$out" ||
        fail "--check $option: $out"
done

finish "par"
