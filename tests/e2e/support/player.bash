# player.bash: what the window tests that play the hole or look at the overlay share, on top of
# e2e.bash (source that first): the shot tool, the game's log, single-event drags, the overlay's
# colours and places, and pixel counts by colour.

SHOT=$BUILD/tools/brimlow-shot/brimlow-shot
[[ -x $SHOT ]] || fail "$SHOT is not built"

# The overlay's colours, as app/AssistOverlay.cpp draws them with no blending: panel, text,
# empty meter, meter fill, aim line, warning.
readonly PANEL="rgb(16,24,64)" TEXT="rgb(255,255,255)" METER_EMPTY="rgb(64,80,128)"
readonly METER_FILL="rgb(255,136,0)" AIM_LINE="rgb(255,255,0)" WARNING="rgb(255,96,96)"
readonly OVERLAY_COLOURS=("$PANEL" "$TEXT" "$METER_EMPTY" "$METER_FILL" "$AIM_LINE" "$WARNING")

# Where the overlay draws in a 400 x 400 window, as ImageMagick geometry WxH+X+Y from the top
# left: the first line of the score ("Strokes: N   Par 3"), inside its panel; the score's two
# lines once holed, inside their panel; and the power meter at the bottom left.
readonly SCORE_REGION=150x30+10+10
readonly HOLED_REGION=150x50+10+10
readonly METER_REGION=80x200+0+200

# make_player_course DIR: the bundled course with its par.
make_player_course() {
    make_course "$1"
    cp "$SRC/data/par.txt" "$1/"
}

# wait_for_log PATTERN [SECONDS]: LOG_LINE = the first line of the game's log (GAME_OUT)
# matching the extended regular expression PATTERN; false when none comes within SECONDS.
wait_for_log() {
    local pattern=$1 deadline=$((SECONDS + ${2:-$PATIENCE}))
    while true; do
        LOG_LINE=$(grep -E -m 1 "$pattern" "$GAME_OUT") || LOG_LINE=""
        [[ -n $LOG_LINE ]] && return 0
        game_alive || fail "the game ended before its log showed a line matching: $pattern"
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# one_move BUTTON X0 Y0 DX DY [hold]: presses BUTTON at (X0, Y0), moves by (DX, DY) in one
# motion event and lets go unless asked to hold it, so the game gets exactly one drag amount,
# as brimlow-shot's TURN or BACKSWING.
one_move() {
    local -a chain=(mousemove --window "$WID" "$2" "$3" sleep 0.05 mousedown "$1" sleep 0.05
        mousemove --window "$WID" $(($2 + $4)) $(($3 + $5)))
    [[ ${6:-} == hold ]] || chain+=(sleep 0.05 mouseup "$1")
    xdotool "${chain[@]}"
    (($4 == 0 && $5 == 0)) || expect_redraws 1
}

# click BUTTON: one press and release with the pointer in the middle of the window; a notch of
# the wheel (button 4 or 5) asks for the assist mode's one redraw.
click() {
    xdotool mousemove --window "$WID" 200 200 click "$1"
    [[ $1 != [45] ]] || expect_redraws 1
}

# colour_mask IMAGE COLOUR OUT [REGION]: white where IMAGE (cut to REGION) shows COLOUR.
colour_mask() {
    local -a crop=()
    [[ -n ${4:-} ]] && crop=(-crop "$4" +repage)
    "$CONVERT" "$1" "${crop[@]}" -alpha off -fuzz 1% -fill black +opaque "$2" -fill white \
        -opaque "$2" "$3" || fail "cannot pick $2 out of $1"
}

# colour_count IMAGE COLOUR [REGION]: COUNT = how many pixels show COLOUR.
colour_count() {
    colour_mask "$1" "$2" "$WORK/colour.png" "${3:-}"
    mask_count "$WORK/colour.png"
}

# colour_centre IMAGE COLOUR: CENTRE_X = the mean x of the pixels showing COLOUR (0 for none).
colour_centre() {
    colour_mask "$1" "$2" "$WORK/colour.png"
    CENTRE_X=$("$CONVERT" "$WORK/colour.png" -colorspace gray txt:- |
        awk -F '[,:]' '/#FFFFFF|gray\(255\)/ { sum += $1; n++ } END { print n ? int(sum / n) : 0 }')
}

# expect_only_overlay_changed PLAIN ASSIST WHAT: every pixel where ASSIST differs from PLAIN
# shows one of the overlay's colours, so the frame beneath is exactly the plain one; OVERLAID is
# how many differ.
expect_only_overlay_changed() {
    local index masks=()
    mask_of_difference "$1" "$2" "$WORK/overlaid.png"
    for index in "${!OVERLAY_COLOURS[@]}"; do
        colour_mask "$2" "${OVERLAY_COLOURS[index]}" "$WORK/overlay-$index.png"
        masks+=("$WORK/overlay-$index.png")
    done
    "$CONVERT" "${masks[@]}" -background black -compose lighten -flatten -negate \
        "$WORK/not-overlay.png" || fail "cannot combine the overlay's colours"
    mask_and "$WORK/overlaid.png" "$WORK/not-overlay.png" "$WORK/stray.png"
    mask_count "$WORK/stray.png"
    ((COUNT == 0)) || fail "$3: $COUNT pixels differ from the plain frame in colours the overlay never draws"
    mask_count "$WORK/overlaid.png"
    OVERLAID=$COUNT
}

# drawn_count IMAGE COLOUR [REGION]: COUNT = the pixels the overlay drew in COLOUR, those of the
# last expect_only_overlay_changed (IMAGE is the assisted frame it was given).
drawn_count() {
    local -a crop=()
    [[ -n ${3:-} ]] && crop=(-crop "$3" +repage)
    colour_mask "$1" "$2" "$WORK/colour.png"
    mask_and "$WORK/colour.png" "$WORK/overlaid.png" "$WORK/drawn.png"
    "$CONVERT" "$WORK/drawn.png" "${crop[@]}" "$WORK/drawn.png" || fail "cannot cut out $3"
    mask_count "$WORK/drawn.png"
}

# play_stroke STROKE: plays TURN:BACKSWING, in brimlow-shot's notation, as one left drag of the
# turn (half a degree a pixel) and one right drag of the backswing (a quarter degree a pixel),
# each a single motion, so that the game turns and pulls back by exactly those amounts. A
# stroke with an aim, or one the pixels cannot give exactly, fails.
play_stroke() {
    [[ $1 =~ ^(-?[0-9]+(\.[0-9]+)?):([0-9]+(\.[0-9]+)?)$ ]] ||
        fail "the stroke $1 is not TURN:BACKSWING, which a drag can play"
    local dx dy
    dx=$(awk -v t="${BASH_REMATCH[1]}" 'BEGIN { p = t * 2; if (p != int(p) || p < -360 || p > 360) exit 1; printf "%d", p }') ||
        fail "the turn of $1 is no whole number of half degrees up to 180"
    dy=$(awk -v b="${BASH_REMATCH[3]}" 'BEGIN { p = b * 4; if (p != int(p) || p > 180) exit 1; printf "%d", p }') ||
        fail "the backswing of $1 is no whole number of quarter degrees up to 45"
    ((dx == 0)) || one_move 1 $((200 - dx / 2)) 200 "$dx" 0
    one_move 3 200 100 0 "$dy"
}

# play_strokes HOLE STROKE...: plays the strokes one after another on hole HOLE of a round of
# the one default player, each once the log has the one before (penalty or not).
play_strokes() {
    local hole=$1 number stroke
    shift
    for stroke in "$@"; do
        number=$(($(grep -c "^hole $hole Player 1 stroke " "$GAME_OUT" || true) + 1))
        play_stroke "$stroke"
        wait_until "the log of hole $hole's stroke $number ($stroke)" "$PATIENCE" \
            strokes_logged "$hole" "$number"
    done
}

# play_line HOLE STROKE...: play_strokes, then waits for the log's line that ends the hole.
play_line() {
    play_strokes "$@"
    wait_for_log "^hole $1 Player 1: " || fail "hole $1: the log does not end the hole"
}

# strokes_logged HOLE N: the log holds N strokes of hole HOLE at least.
strokes_logged() {
    local count
    count=$(grep -c "^hole $1 Player 1 stroke " "$GAME_OUT" || true)
    ((count >= $2))
}
