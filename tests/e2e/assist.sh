#!/usr/bin/env bash
# assist.sh: brimlow-golf --assist in the real window: the power meter fills with a right drag,
# the aim line turns with a left drag, the wheel zooms as the page keys do, the frames beneath
# the overlay stay as without it, and a holing round counts its strokes up to "Holed in 3".
#
# The README's picture of assist mode, docs/assist-mode.png, is aiming-2.png of this test
# (BRIMLOW_E2E_KEEP=1 keeps it) in 128 colours:
#     /usr/bin/convert aiming-2.png -strip -colors 128 docs/assist-mode.png
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

# The bundled hole's three-stroke line in whole pixels of drag (half a degree of turn and a
# quarter degree of backswing each), checked with brimlow-shot before it is played.
readonly HOLING_TURNS=(0 -24 -3) HOLING_PULLS=(180 120 48)
readonly HOLING_LINE="0:45 -12:30 -1.5:12"
readonly STROKE_LIMIT=300

make_player_course "$WORK/course"
# shellcheck disable=SC2086
shot_round=$(cd "$WORK/course" && "$SHOT" $HOLING_LINE) || fail "brimlow-shot cannot play $HOLING_LINE"
[[ $(tail -n 1 <<<"$shot_round") == "stroke 3: holed after "* ]] ||
    fail "the line $HOLING_LINE no longer holes the bundled hole; find another with brimlow-shot --par (its default grid is in whole pixels of drag):
$shot_round"

# --- The same input without and with the overlay ----------------------------------------------

# play_view_keys OUT: a few camera moves from the first frame, the frame that has drawn them in
# OUT.
play_view_keys() {
    press Left
    press Left
    press Up
    press Page_Up
    drawn_shot "$1"
}

start_game "$WORK/course"
find_window
place_window
drawn_shot "$WORK/plain-first.png"
play_view_keys "$WORK/plain-moved.png"
stop_game

start_game "$WORK/course" --assist
find_window
place_window
drawn_shot "$WORK/first.png"
expect_only_overlay_changed "$WORK/plain-first.png" "$WORK/first.png" "the first frame"
play_view_keys "$WORK/moved.png"
# An overlay that left a GL state changed would show in the frames drawn after it.
expect_only_overlay_changed "$WORK/plain-moved.png" "$WORK/moved.png" "the view after four keys"
note "after four view keys the frame beneath the overlay is the plain one ($OVERLAID pixels overlaid)"

# expect_first WHAT: the space bar brings back the first assisted frame.
expect_first() {
    restart_shot "$WORK/restarted.png"
    same_frame "$WORK/restarted.png" "$WORK/first.png" || fail "no first frame after $1"
}
expect_first "the view keys"

# --- The wheel --------------------------------------------------------------------------------

for pair in "4 Page_Up" "5 Page_Down"; do
    read -r button key <<<"$pair"
    press "$key"
    drawn_shot "$WORK/key-$key.png"
    expect_first "$key"
    click "$button"
    drawn_shot "$WORK/wheel-$button.png"
    same_frame "$WORK/key-$key.png" "$WORK/wheel-$button.png" ||
        fail "a notch of the wheel (button $button) did not zoom as $key does ($DIFFERING pixels differ)"
    expect_first "the wheel"
done
note "the wheel zooms in and out as Page Up and Page Down do"

# --- The power meter and the aim line ---------------------------------------------------------

colour_count "$WORK/first.png" "$METER_FILL" "$METER_REGION"
((COUNT == 0)) || fail "the power meter shows before any backswing ($COUNT pixels)"
drag 3 200 100 0 40 4
drawn_shot "$WORK/pulled-10.png" ' backswing 10 ' "the club pulled back by 10 degrees"
colour_count "$WORK/pulled-10.png" "$METER_FILL" "$METER_REGION"
pulled_10=$COUNT
move_held 200 140 0 140 7
drawn_shot "$WORK/pulled-45.png" ' backswing 45 ' "the club pulled back by 45 degrees"
colour_count "$WORK/pulled-45.png" "$METER_FILL" "$METER_REGION"
pulled_45=$COUNT
release_button 3
note "the meter's fill: $pulled_10 pixels at 10 degrees, $pulled_45 at 45"
((pulled_10 > 0)) || fail "a right drag of 10 degrees shows no power"
# The bar fills in proportion: 45 degrees is 4.5 times 10, give or take the rounding of rows.
((pulled_45 * 10 > pulled_10 * 40 && pulled_45 * 10 < pulled_10 * 50)) ||
    fail "the meter does not fill in proportion to the backswing: $pulled_10 then $pulled_45 pixels"
# The release swung the club and launched the ball; the restart counts that stroke away again.
expect_first "the swing"

colour_centre "$WORK/first.png" "$AIM_LINE"
straight=$CENTRE_X
drag 1 200 200 40 0 4 release
drawn_shot "$WORK/turned.png"
colour_centre "$WORK/turned.png" "$AIM_LINE"
turned=$CENTRE_X
note "the aim line's mean x: $straight, then $turned after a left drag of 20 degrees"
# A drag to the right turns the shot to the player's left.
((straight > 0 && turned > 0 && turned + 10 < straight)) ||
    fail "the aim line did not turn left with a left drag to the right ($straight, then $turned)"
expect_first "the turn"

# --- A holing round ---------------------------------------------------------------------------

score_shots=("$WORK/first.png")
for stroke in 1 2 3; do
    one_move 1 200 200 "${HOLING_TURNS[stroke - 1]}" 10
    # Held for a look before the release: still one motion event, as one_move makes.
    one_move 3 200 100 0 "${HOLING_PULLS[stroke - 1]}" hold
    drawn_shot "$WORK/aiming-$stroke.png" " aiming strokes $((stroke - 1)) backswing [1-9]" \
        "the club pulled back for stroke $stroke"
    release_button 3
    colour_count "$WORK/aiming-$stroke.png" "$METER_FILL" "$METER_REGION"
    ((COUNT > 0)) || fail "no power shows while the club is pulled back for stroke $stroke"
    wait_for_log "^stroke $stroke: " "$STROKE_LIMIT" || fail "stroke $stroke did not end within $STROKE_LIMIT s"
    note "the log: $LOG_LINE"
    wait_for_rest "$stroke" "$STROKE_LIMIT"
    shot "$WORK/after-$stroke.png"
    score_shots+=("$WORK/after-$stroke.png")
done
[[ $(sed -n 's/^stroke 3: .* holed after/holed after/p' "$WORK/game.out") == "$(tail -n 1 <<<"$shot_round" | sed 's/^stroke 3: //')" ]] ||
    fail "the round did not hole as brimlow-shot plays it:
$(cat "$WORK/game.out")"
wait_for_log "^hole: holed in 3 strokes$" || fail "the log does not say the hole was holed in 3"

# The score's first line reads differently after each stroke, and a second line comes once
# holed: "Holed in 3   Par 3" over "Space: play again", pixel for pixel as the reference
# shows them in the bitmap font.
for ((one = 0; one < ${#score_shots[@]}; ++one)); do
    "$CONVERT" "${score_shots[one]}" -crop "$SCORE_REGION" +repage "$WORK/score-$one.png"
    colour_count "$WORK/score-$one.png" "$TEXT"
    ((COUNT > 50)) || fail "the score shows only $COUNT pixels of text in $(basename "${score_shots[one]}")"
    for ((other = 0; other < one; ++other)); do
        ! same_frame "$WORK/score-$other.png" "$WORK/score-$one.png" ||
            fail "the score reads the same after strokes $other and $one"
    done
done
"$CONVERT" "$WORK/after-3.png" -crop "$HOLED_REGION" +repage "$WORK/holed.png"
same_frame "$SRC/tests/e2e/reference/holed-in-3.png" "$WORK/holed.png" ||
    fail "the score once holed is not the reference's \"Holed in 3\" (tests/e2e/reference/holed-in-3.png)"
note "the score changed with every stroke and reads \"Holed in 3\" at the end"
expect_first "the round"
wait_for_log "^hole: started again$" || fail "the log does not show the restart"
note "passed"
