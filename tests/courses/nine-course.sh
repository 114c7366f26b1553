#!/usr/bin/env bash
# nine-course.sh: the nine-hole course as a whole. Its generated files are exactly what its
# regenerate script writes now, and nothing else lies in its hole folders; its images are the
# bundled ones; it is nine holes of par 2 to 5, par 27 to 32 in all; and its par lines, played
# one after another as a round, make a round the shot tool replays line for line (so the game
# reads the course, and no stroke of them is out of bounds or past the stroke limit) in at
# most the course's par. Its page, docs/courses/nine.md, and the pictures of its holes there
# are what docs/courses/make-pages writes now.
# Arguments: the course folder, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"
# shellcheck source=course-files.bash
source "$(dirname "${BASH_SOURCE[0]}")/course-files.bash"

course=$(realpath "$1")
source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
shot=$build_dir/tools/brimlow-shot/brimlow-shot
[ -x "$shot" ] || { echo "FAIL: $shot is not built" >&2; exit 1; }
[ -f "$course/course.txt" ] || { echo "FAIL: $course holds no course.txt" >&2; exit 1; }

# The holes in play order, and the course's name, as course.txt lists them.
course_holes "$course"
holes=("${HOLES[@]}")
name=$(sed -n 's/^course: //p' "$course/course.txt")
generated=(hole.obj hole.mtl level.txt config.txt par.txt)

# --- the files, regenerated into a scratch folder beside copies of the course's own (course.txt
# and the images, which the import's check reads): every file of a hole folder is one that
# regenerate writes, and the same byte for byte. Each hole's own test runs --check, whose par
# search is the one regenerate writes par.txt from, so here regenerate leaves it out.
mkdir "$SCRATCH/generated"
cp "$course/course.txt" "$course"/*.bmp "$SCRATCH/generated/"
if ! "$course/regenerate" --without-par "$build_dir" "$SCRATCH/generated" >"$SCRATCH/regenerate.log" 2>&1; then
    fail "regenerate fails: $(cat "$SCRATCH/regenerate.log")"
fi
for hole in "${holes[@]}"; do
    for file in "${generated[@]}"; do
        # par.txt is left to the par search: --check, in each hole's own test, proves it.
        [ -f "$SCRATCH/generated/$hole/$file" ] || [ "$file" = par.txt ] ||
            fail "regenerate does not write $hole/$file"
    done
    for file in "$SCRATCH/generated/$hole"/*; do
        cmp -s "$file" "$course/$hole/${file##*/}" ||
            fail "$hole/${file##*/} differs from what regenerate writes now ($(cmp "$file" "$course/$hole/${file##*/}" 2>&1 | head -n 1))"
    done
    for file in "$course/$hole"/*; do
        [ -f "$SCRATCH/generated/$hole/${file##*/}" ] || [ "${file##*/}" = par.txt ] ||
            fail "$hole/${file##*/} is no file regenerate writes"
    done
done
for image in ball.bmp club.bmp sky.bmp grass.bmp; do
    cmp -s "$course/$image" "$source_dir/data/$image" || fail "$image is not the bundled hole's"
done

# --- nine holes of par 2 to 5, par 27 to 32.
total=0
for hole in "${holes[@]}"; do
    par=$(tr -d ' \n' <"$course/$hole/par.txt")
    [[ $par =~ ^[2-5]$ ]] || fail "$hole has par $par, not 2 to 5"
    total=$((total + par))
done
[ "${#holes[@]}" -eq 9 ] || fail "the course has ${#holes[@]} holes, not nine"
[ "$total" -ge 27 ] && [ "$total" -le 32 ] || fail "the course's par is $total, not 27 to 32"

# --- the par lines as a round of one player: the log the game would write, from the shot
# tool's own play of each line in its hole, and the round's replay of it.
against() {
    if (($1 > 0)); then echo "+$1"; elif (($1 < 0)); then echo "$1"; else echo E; fi
}
log=$SCRATCH/round.log
echo "round: $name (${#holes[@]} holes, par $total); players Player 1; stroke limit par + 5" >"$log"
taken=0
number=0
for hole in "${holes[@]}"; do
    number=$((number + 1))
    par_lines "$course" "$hole"
    line=("${LINE[@]}")
    played=$(cd "$course/$hole" && "$shot" "${line[@]}" 2>&1) || fail "$hole: the par line does not play: $played"
    index=0
    while read -r _ count outcome; do
        echo "hole $number Player 1 stroke ${count%:}: ${line[index]} $outcome"
        index=$((index + 1))
    done <<<"$played" >>"$log"
    par=$(tr -d ' \n' <"$course/$hole/par.txt")
    strokes=${#line[@]}
    echo "hole $number Player 1: holed in $strokes $( ((strokes == 1)) && echo stroke || echo strokes), par $par, $(against $((strokes - par)))" >>"$log"
    taken=$((taken + strokes))
done
echo "round Player 1: $taken strokes, par $total, $(against $((taken - total)))" >>"$log"
lines=$(wc -l <"$log")
out=$("$shot" --round "$course" "$log" 2>&1) || fail "the par lines' round does not replay as logged:
$(head -n 20 <<<"$out")"
[ "$out" = "round replayed: $taken strokes, $lines lines, every one the same" ] ||
    fail "the par lines' round replays so: $out"
((taken <= total)) || fail "the par lines take $taken strokes, more than the course's par, $total"

# --- its page and pictures, docs/courses/, are what docs/courses/make-pages writes now.
pages=$source_dir/docs/courses
"$pages/make-pages" "$build_dir" "$course" "$SCRATCH/pages" 2>"$SCRATCH/pages.err" ||
    fail "make-pages fails: $(cat "$SCRATCH/pages.err")"
for page in "$SCRATCH"/pages/*; do
    cmp -s "$page" "$pages/${page##*/}" ||
        fail "docs/courses/${page##*/} differs from what make-pages writes now; run docs/courses/make-pages $build_dir"
done
for svg in "$pages"/*.svg; do
    [ -f "$SCRATCH/pages/${svg##*/}" ] || fail "docs/courses/${svg##*/} is no picture make-pages writes"
done

finish "the nine-hole course"
