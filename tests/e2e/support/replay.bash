# replay.bash: checks that what brimlow-shot --par or --map reports replays bit for bit with a
# plain brimlow-shot run. Source it; the caller defines fail MESSAGE.

# replay_par SHOT OUTPUT WORKFILE: plays the line of OUTPUT ("par N: STROKES") with --trace and
# compares each stroke's end, "stroke N (S): rest at (X, Y, Z) after T ticks" or "... holed
# after T ticks", with the trace's last tick of that stroke: the same tick, state and %.9g
# position.
replay_par() {
    local shot=$1 output=$2 trace=$3 line number stroke outcome replayed
    line=$(sed -n 's/^par [0-9]*: //p' <<<"$output")
    [ -n "$line" ] || { fail "--par names no line: $output"; return; }
    # shellcheck disable=SC2086 # the line is a list of strokes
    "$shot" --trace "$trace" $line >/dev/null 2>&1
    while read -r number stroke outcome; do
        replayed=$(awk -v n="$number" '$1 == n { last = $2 " " $3 " " $4 " " $5 " " $6 }
            END { print last }' "$trace")
        if [[ $outcome =~ ^rest\ at\ \((.*),\ (.*),\ (.*)\)\ after\ ([0-9]+)\ ticks$ ]]; then
            [ "$replayed" = "${BASH_REMATCH[4]} aiming ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" ] ||
                fail "--par's stroke $number ($stroke) ends elsewhere when replayed: $replayed"
        elif [[ $outcome =~ ^holed\ after\ ([0-9]+)\ ticks$ ]]; then
            [ "${replayed%% *}" = "${BASH_REMATCH[1]}" ] && [ "$(cut -d' ' -f2 <<<"$replayed")" = holed ] ||
                fail "--par's stroke $number ($stroke) does not hole so when replayed: $replayed"
        else
            fail "--par's stroke $number ($stroke) ends neither at rest nor holed: $outcome"
        fi
    done < <(sed -n 's/^stroke \([0-9]*\) (\([^)]*\)): \(.*\)$/\1 \2 \3/p' <<<"$output")
}

# replay_map SHOT SVG WORKFILE: replays every resting stroke of the map SVG and compares where
# it rests with the marker's title.
replay_map() {
    local shot=$1 svg=$2 trace=$3 stroke x y z
    while read -r stroke x y z; do
        "$shot" --trace "$trace" "$stroke" >/dev/null 2>&1
        [ "$(tail -n 1 "$trace" | cut -d' ' -f3-6)" = "aiming $x $y $z" ] ||
            fail "the map's $stroke replays elsewhere: $(tail -n 1 "$trace")"
    done < <(sed -n 's/.*<title>\([^:]*:[^:]*\): rest at (\(.*\), \(.*\), \(.*\)) after .*/\1 \2 \3 \4/p' "$svg")
}
