#!/usr/bin/env bash
# search-holing.sh: looks for strokes that hole the course in the working directory, using
# brimlow-shot. Stroke by stroke it tries every turn and backswing of a grid; a stroke that
# holes ends the search, otherwise the one that rests nearest the cup (seen from above) is kept
# and the next stroke is searched from there. Prints the sequence, ready to pass to brimlow-shot.
set -u

usage="usage: search-holing.sh [--tool PATH] [--strokes N] [--turns FROM:TO:STEP] \
[--backswings FROM:TO:STEP] [--max-ticks N] [--jobs N]"
tool=${BRIMLOW_SHOT:-brimlow-shot}
strokes=3
turns=-45:45:1
backswings=2.5:45:2.5
max_ticks=5000
jobs=4

while [ $# -gt 0 ]; do
    case $1 in
        --tool) tool=${2:?$usage}; shift 2 ;;
        --strokes) strokes=${2:?$usage}; shift 2 ;;
        --turns) turns=${2:?$usage}; shift 2 ;;
        --backswings) backswings=${2:?$usage}; shift 2 ;;
        --max-ticks) max_ticks=${2:?$usage}; shift 2 ;;
        --jobs) jobs=${2:?$usage}; shift 2 ;;
        -h|--help) echo "$usage"; exit 0 ;;
        *) echo "search-holing.sh: unknown argument \"$1\"" >&2; echo "$usage" >&2; exit 2 ;;
    esac
done

# The values FROM, FROM + STEP, ... up to TO, as plain decimals brimlow-shot accepts.
grid() {
    awk -v range="$1" 'BEGIN {
        n = split(range, part, ":")
        if (n != 3 || part[3] <= 0) { exit 1 }
        for (i = 0; part[1] + i * part[3] <= part[2] + 1e-9; ++i) {
            value = sprintf("%.4f", part[1] + i * part[3])
            sub(/\.?0+$/, "", value)
            print (value == "-0" ? "0" : value)
        }
    }'
}
turn_values=$(grid "$turns") || { echo "search-holing.sh: bad --turns \"$turns\"" >&2; exit 2; }
backswing_values=$(grid "$backswings") ||
    { echo "search-holing.sh: bad --backswings \"$backswings\"" >&2; exit 2; }

check=$("$tool" --check) || exit 1
cup=$(sed -n 's/^cup: (\([^,]*\), [^,]*, \([^)]*\)), radius .*/\1 \2/p' <<<"$check")
[ -n "$cup" ] || { echo "search-holing.sh: no cup in the output of $tool --check" >&2; exit 1; }

export tool max_ticks
# One candidate: "INDEX STROKE" in, "INDEX STROKE LAST-SUMMARY-LINE" out.
try_candidate() {
    local index=$1 stroke=$2
    shift 2
    local last
    last=$("$tool" --max-ticks "$max_ticks" "$@" "$stroke" 2>/dev/null | tail -n 1)
    echo "$index $stroke $last"
}
export -f try_candidate

played=()
for ((number = 1; number <= strokes; ++number)); do
    candidates=$(for turn in $turn_values; do
        for backswing in $backswing_values; do echo "$turn:$backswing"; done
    done | awk '{ print NR, $0 }')
    # Run in parallel, then restore the grid's order so ties go to the first candidate.
    results=$(xargs -P "$jobs" -L 1 bash -c 'try_candidate "$@" '"${played[*]:-}" _ \
        <<<"$candidates" | sort -n)
    holed=$(awk -v n="$number" '$3 == "stroke" && $4 == n":" && $5 == "holed" { print $2; exit }' \
        <<<"$results")
    if [ -n "$holed" ]; then
        played+=("$holed")
        echo "holing sequence: ${played[*]}"
        exit 0
    fi
    best=$(awk -v n="$number" -v cup="$cup" '
        BEGIN { split(cup, c, " ") }
        $4 == n":" && $5 == "rest" {
            line = $0
            sub(/.*rest at \(/, "", line); sub(/\).*/, "", line)
            split(line, p, ", ")
            d = (p[1] - c[1]) ^ 2 + (p[3] - c[2]) ^ 2
            if (!found || d < bestDistance) { found = 1; bestDistance = d; best = $2 }
        }
        END { if (found) printf "%s %.6g\n", best, sqrt(bestDistance) }' <<<"$results")
    if [ -z "$best" ]; then
        echo "search-holing.sh: no stroke $number of the grid comes to rest" >&2
        exit 1
    fi
    played+=("${best%% *}")
    echo "stroke $number: ${best%% *} rests ${best#* } from the cup" >&2
done
echo "search-holing.sh: no holing sequence within $strokes strokes; nearest: ${played[*]}" >&2
exit 1
