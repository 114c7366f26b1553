#!/usr/bin/env bash
# tool-safety.sh: the tools never lose a file, never run out of memory, never misread a model in
# silence and say each problem in one line. One row a case: the command, run in a fresh copy of
# the bundled course, its exit status, its message on standard error, and bounds on its time and
# peak memory under /usr/bin/time; every file of the folder that the row does not expect to
# change must keep its bytes. Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

game=$(realpath "$1")
source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
readonly TIME=/usr/bin/time
[[ -x $TIME ]] || fail "$TIME is missing (scripts/test installs the time package)"
work=$SCRATCH
sanitized=false
grep -q '^BRIMLOW_SANITIZE:BOOL=ON' "$build_dir/CMakeCache.txt" && sanitized=true
# The sanitizers multiply time and memory; the bounds are the plain build's.
scale=1
$sanitized && scale=10

export PATH=$build_dir/tools/brimlow-shot:$build_dir/tools/brimlow-course:$build_dir/tools/make-course:$build_dir/tools/make-images:$build_dir/tools/make-terrain:$PATH
export GAME=$game
cores=$(nproc)

# --- fixtures. The course folder each row gets a copy of: the bundled course, a course.txt,
# and in model/ the example OBJ hole and small OBJ files, with no config.txt, so that an
# import there judges the level alone. The large files stay in one folder, named by $BIG.
course=$work/course
model=$course/model
export BIG=$work/big
export OUTSIDE=$work/outside.txt
mkdir -p "$model" "$BIG"
cp "$source_dir"/data/* "$course/"
printf 'course.txt is a course data file too\n' >"$course/course.txt"
cp "$source_dir/docs/examples/obj-hole/hole.obj" "$source_dir/docs/examples/obj-hole/hole.mtl" "$model/"
triangle='v 0 0 0\nv 1 0 0\nv 0 0 -1\n'
printf "${triangle}v nan 0 0\nf 1 2 3\n" >"$model/nan.obj"
printf "${triangle}v 0 inf 0\nf 1 2 3\n" >"$model/inf.obj"
printf "${triangle}v 1e39 0 0\nf 1 2 3\n" >"$model/overflow.obj"
printf "${triangle}f 1 2 4294967299\n" >"$model/wrapping-index.obj"
printf "${triangle}f\v1\v2\v3\n" >"$model/vertical-tabs.obj"
: >"$model/empty.obj"
awk 'BEGIN { srand(21); for (i = 0; i < 1000000; ++i) printf "%c", int(rand() * 255) + 1 }' >"$model/random.obj"
printf 'mtllib missing.mtl\n%busemtl red\nf 1 2 3\n' "$triangle" >"$model/missing-mtl.obj"
printf 'mtllib \033[31mred\033[0m.mtl\n%bf 1 2 3\n' "$triangle" >"$model/escape-mtl.obj"
long_name=$(printf 'x%.0s' {1..200})
printf 'mtllib hole.mtl\n%busemtl %s\nf 1 2 3\n' "$triangle" "$long_name" >"$model/long-name.obj"

# 20,000 squares of two triangles, 0.01 apart one above another: 40,000 overlapping triangles.
awk 'BEGIN {
    n = 20000; print 4 * n
    for (k = 0; k < n; ++k) { y = k * 0.01; printf "-50 %g -50\n50 %g -50\n50 %g 50\n-50 %g 50\n", y, y, y, y }
    print 2 * n
    for (k = 0; k < n; ++k) { b = 4 * k; printf "%d %d %d 0 -1 0\n%d %d %d 0 -1 0\n", b, b+3, b+2, b, b+2, b+1 }
}' >"$BIG/stacked.txt"
# A square lofted between two opposite edges, twisted so that every strip runs from a point of
# one edge to the mirrored point of the other: 20,000 long triangles crossing one another.
awk 'BEGIN {
    m = 10001; print 2 * m
    for (i = 0; i < m; ++i) printf "-50 0 %.9g\n", -50 + 100 * i / (m - 1)
    for (i = 0; i < m; ++i) printf "50 0 %.9g\n", 50 - 100 * i / (m - 1)
    print 2 * (m - 1)
    for (i = 0; i < m - 1; ++i) printf "%d %d %d 0 -1 0\n%d %d %d 0 -1 0\n", i, i+1, m+i+1, i, m+i+1, m+i
}' >"$BIG/lofted.txt"
# The same two as OBJ files, for the import.
for shape in stacked lofted; do
    awk 'NR == 1 { vertices = $1; next }
         NR <= vertices + 1 { print "v", $1, $2, $3; next }
         NR == vertices + 2 { next }
         { print "f", $1 + 1, $2 + 1, $3 + 1 }' "$BIG/$shape.txt" >"$BIG/$shape.obj"
done
# 160,000 triangles, each of a colour of its own.
awk 'BEGIN {
    print 3; print "0 0 0"; print "1 0 0"; print "0 0 -1"; print 160000
    for (i = 0; i < 160000; ++i) printf "0 1 2 %.9g 0.5 0.5\n", i / 160000
}' >"$BIG/colours.txt"
{
    printf 'f'
    head -c 100000000 /dev/zero | tr '\0' ' '
    printf '1 2 3\n'
} >"$BIG/long-face.obj"
# 6.5 million vertices, scaled on import to a number the level spells in 13 characters: a level
# of more than 256 MiB from an OBJ of 52 MB.
{
    yes 'v 1 1 1' | head -n 6500000
    printf "${triangle}f -3 -2 -1\n"
} >"$BIG/huge-level.obj"
printf 'kept\n' >"$OUTSIDE"
export GAME=$game
cores=$(nproc)
core_word=cores
((cores == 1)) && core_word=core

# --- the table: NAME|STATUS|SECONDS|MEGABYTES|CHANGES|COMMAND|MESSAGE
# CHANGES are the files the command may write (space-separated, - for none); every other file of
# the folder must keep its bytes. MESSAGE is the whole of standard error, one line; with a
# leading ~ it is an extended regular expression the last line must match instead, and the other
# lines the one after the ~~ (for the progress of a search).
rows=()
row() { rows+=("$1"); }
# first_line COMMAND...: runs COMMAND with only the first line of its standard error, the
# reason before a usage, and its exit status.
first_line() {
    # sed reads to the end: a reader that left early would end the command with SIGPIPE.
    "$@" 2>&1 >/dev/null | sed -n 1p >&2
    return "${PIPESTATUS[0]}"
}
export -f first_line

# Files destroyed without a word: generators on a folder holding their files.
row "make-course-on-a-course|1|10|50|-|make-course .|make-course: . already holds level.txt, config.txt and par.txt; give --force to replace them"
row "make-images-on-images|1|10|50|-|make-images .|make-images: . already holds ball.bmp, club.bmp, sky.bmp and grass.bmp; give --force to replace them"
row "make-terrain-on-a-course|1|10|100|-|make-terrain 1000 .|make-terrain: . already holds level.txt and config.txt; give --force to replace them"
row "make-course-through-a-link|1|10|50|level.txt|rm level.txt && ln -s \"\$OUTSIDE\" level.txt && make-course --force .|make-course: ./level.txt: is a symbolic link; nothing is written through a link, so name the file itself or remove the link"
row "make-course-failing-leaves-the-folder|1|10|50|-|ulimit -f 1; trap '' XFSZ; make-course --force .|make-course: ./level.txt: cannot write: File too large"
row "make-course-with-force|0|10|50|level.txt config.txt par.txt|make-course --force . >/dev/null && cmp -s level.txt $source_dir/data/level.txt|"
row "shot-stdout-full|1|10|100|-|brimlow-shot 0:5 >/dev/full|brimlow-shot: standard output: cannot write all of it"
row "shot-svg-full|1|10|100|-|brimlow-shot --svg /dev/full 0:5 >/dev/null|brimlow-shot: /dev/full: cannot write: No space left on device"
row "course-stdout-full|1|10|100|-|brimlow-course export level.txt --mtl new.mtl >/dev/full|brimlow-course: standard output: cannot write: No space left on device"
row "export-default-mtl-exists|1|10|100|course.mtl|touch course.mtl && brimlow-course export level.txt >/dev/null|brimlow-course: course.mtl: exists; give --force to replace it"
row "export-mtl-onto-its-input|1|10|100|mine.txt|cp level.txt mine.txt && brimlow-course export mine.txt --mtl mine.txt >/dev/null|brimlow-course: mine.txt: is read by this run; give --force to replace it"
row "export-onto-a-model|1|10|100|-|cd model && brimlow-course export ../level.txt --mtl new.mtl -o hole.obj|brimlow-course: hole.obj: exists; give --force to replace it"
row "export-onto-a-model-with-force|0|10|100|model/hole.obj model/new.mtl|cd model && brimlow-course export ../level.txt --mtl new.mtl -o hole.obj --force && grep -q '^mtllib new.mtl$' hole.obj|"
row "import-o-writes-whole|0|10|100|model/new.txt|cd model && brimlow-course import hole.obj -o new.txt && [ -s new.txt ]|"
row "trace-through-a-link|1|10|100|-|ln -s \"\$OUTSIDE\" trace.txt && brimlow-shot --trace trace.txt 0:5|brimlow-shot: trace.txt: is a symbolic link; nothing is written through a link, so name the file itself or remove the link"

# A row for each tool writing onto each protected file: the course's own files refuse unless
# --force, and the message names the file.
for file in config.txt level.txt par.txt course.txt ball.bmp club.bmp sky.bmp grass.bmp; do
    why="is a course data file"
    [[ $file == config.txt || $file == level.txt || $file == par.txt ]] && why="is read by this run"
    row "shot-svg-onto-$file|1|10|100|-|brimlow-shot --svg $file 0:5 >/dev/null|brimlow-shot: $file: $why; give --force to replace it"
    row "shot-trace-onto-$file|1|10|100|-|brimlow-shot --trace $file 0:5 >/dev/null|brimlow-shot: $file: $why; give --force to replace it"
    row "shot-check-svg-onto-$file|1|10|100|-|brimlow-shot --check --svg $file >/dev/null|brimlow-shot: $file: $why; give --force to replace it"
    row "shot-map-onto-$file|1|10|100|-|brimlow-shot --map $file --turns 0:0:1 --backswings 5:5:1|brimlow-shot: $file: $why; give --force to replace it"
    row "import-onto-$file|1|20|100|-|cd model && brimlow-course import hole.obj -o ../$file|brimlow-course: ../$file: is a course data file; give --force to replace it"
    why="is a course data file"
    [[ $file == level.txt ]] && why="is read by this run"
    row "export-mtl-onto-$file|1|10|100|-|brimlow-course export level.txt --mtl $file >/dev/null|brimlow-course: $file: $why; give --force to replace it"
    row "export-o-onto-$file|1|10|100|-|brimlow-course export level.txt --mtl new.mtl -o $file|brimlow-course: $file: $why; give --force to replace it"
done
row "shot-svg-with-force|0|10|100|par.txt|brimlow-shot --force --svg par.txt 0:5 >/dev/null && grep -q '<svg' par.txt|"

# Memory without bound: refused before any work, with the bound.
row "grid-10000-by-10000|2|10|100|-|first_line brimlow-shot --map m.svg --turns 0:9999:1 --backswings 0:9999:1|brimlow-shot: --map would hold 100000000 strokes at once, more than 4000000 ((given strokes + 1) x the grid); narrow the grid"
row "par-beam-too-wide|2|10|100|-|first_line brimlow-shot --par --beam 100000|brimlow-shot: --par would hold 329400000 strokes at once, more than 4000000 ((given strokes + --max-strokes) x --beam x the grid); narrow the grid"
row "max-ticks-near-2^31|2|10|100|-|first_line brimlow-shot --max-ticks 2147483000 0:5|brimlow-shot: --max-ticks needs a whole number from 1 to 1000000: found \"2147483000\""
row "svg-of-many-long-strokes|2|10|100|-|first_line brimlow-shot --svg s.svg --max-ticks 1000000 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5 0:5|brimlow-shot: --svg keeps every tick of every stroke: strokes x --max-ticks = 51000000, more than 50000000; lower --max-ticks or draw fewer strokes"
row "terrain-too-large|2|10|100|-|make-terrain 2000000000 t|usage: make-terrain [--force] TRIANGLES [folder]   (TRIANGLES from 2 to 3000000)"
# Without par.txt: the check's par search plays strokes, which these rows do not measure.
row "check-40000-stacked|1|10|1000|level.txt par.txt|rm par.txt && cp \"\$BIG/stacked.txt\" level.txt && brimlow-shot --check >/dev/null|"
row "check-20000-lofted|1|10|1000|level.txt par.txt|rm par.txt && cp \"\$BIG/lofted.txt\" level.txt && brimlow-shot --check >/dev/null|"
row "import-40000-stacked|1|10|1000|stacked.out|brimlow-course import \"\$BIG/stacked.obj\" -o stacked.out 2>/dev/null|"
row "import-20000-lofted|1|10|1000|lofted.out|brimlow-course import \"\$BIG/lofted.obj\" -o lofted.out 2>/dev/null|"
row "100-MB-face-line|1|10|300|-|cd \"\$BIG\" && brimlow-course import long-face.obj -o /dev/null|brimlow-course: long-face.obj:1: a line of 100000006 bytes, more than the 9182 a face of 255 corners can take"
if ! $sanitized; then
    row "out-of-memory|1|10|100|level.txt|cp \"\$BIG/stacked.txt\" level.txt && ulimit -v 20000 && brimlow-shot --check >/dev/null|brimlow-shot: out of memory: the course in this folder is too large to check or play with the memory this process may use"
fi

# Silent misreads: each refused with the OBJ line, and nothing written.
row "import-nan|1|10|100|-|cd model && brimlow-course import nan.obj -o out.txt|brimlow-course: nan.obj:4: \"nan\" is not a number"
row "import-inf|1|10|100|-|cd model && brimlow-course import inf.obj -o out.txt|brimlow-course: inf.obj:4: \"inf\" is not a number"
row "import-overflow|1|10|100|-|cd model && brimlow-course import overflow.obj -o out.txt|brimlow-course: overflow.obj:4: number \"1e39\" lies beyond the float range"
row "import-index-2^32+3|1|10|100|-|cd model && brimlow-course import wrapping-index.obj -o out.txt|brimlow-course: wrapping-index.obj:4: corner \"4294967299\" is not V, V/T, V//N or V/T/N, whole numbers other than 0 that fit in 32 bits"
row "import-vertical-tabs|1|10|100|-|cd model && brimlow-course import vertical-tabs.obj -o out.txt|brimlow-course: vertical-tabs.obj:4: \"f\\x0b1\\x0b2\\x0b3\" is no statement of an OBJ file"
row "import-empty|1|10|100|-|cd model && brimlow-course import empty.obj -o out.txt|brimlow-course: empty.obj: has no faces; a course is made of an OBJ's faces"
row "import-random-bytes|1|10|100|-|cd model && brimlow-course import random.obj -o out.txt|~^brimlow-course: random\\.obj:1: .{1,200}\$"
row "import-scale-1e38|1|10|100|-|cd model && brimlow-course import hole.obj --scale 1e38 -o out.txt|~^brimlow-course: hole\\.obj:[0-9]+: coordinate \"[-0-9.]+\" times --scale lies beyond 1e\\+06 of 0, farther than a course may reach\$"
row "import-stdout-gets-nothing|1|10|100|-|cd model && brimlow-course import inf.obj >out.txt; s=\$?; [ ! -s out.txt ] && rm out.txt; exit \$s|brimlow-course: inf.obj:4: \"inf\" is not a number"
row "import-level-over-256-MiB|1|30|1000|-|cd \"\$BIG\" && brimlow-course import huge-level.obj --scale 1.2345678e-05 -o /dev/null|~^brimlow-course: the level would be [0-9]+ bytes, more than the 268435456 the game reads; nothing is written\$~~^brimlow-course: huge-level.obj: 1 face has no material; drawn as grass\$"

# Slow or unbounded.
row "export-160000-colours|0|10|300|c.obj c.mtl|brimlow-course export \"\$BIG/colours.txt\" --mtl c.mtl -o c.obj && [ \$(grep -c newmtl c.mtl) -eq 160000 ]|"
row "jobs-100000|0|60|300|-|brimlow-shot --map m.svg --turns -2:2:2 --backswings 5:10:5 --jobs 100000 >/dev/null; s=\$?; rm -f m.svg; exit \$s|brimlow-shot: --jobs 100000 is more than the $cores $core_word here; using $cores"
row "par-time-limit|1|30|1000|config.txt|sed -i 's/^0.5 4.5 0.8 -31\$/0.5 4.5 0.8 -3100/' config.txt && brimlow-shot --par --max-strokes 40 --beam 4 --turns -60:60:0.5 --backswings 2.5:45:0.5 --time-limit 4 --jobs 2|~^brimlow-shot: par: stopped at --time-limit 4 s after [0-9]+ strokes, in stroke [0-9]+; no line of the grid holed out; the nearest, .*, rests [0-9.e+]+ from the cup\$~~^brimlow-shot: par: [0-9]+ strokes searched in [0-9.]+ s, now stroke [0-9]+ of at most 40(; none at rest yet|; the nearest so far, .*, rests [0-9.e+]+ from the cup)\$"

# One line each.
row "import-missing-mtl|0|10|100|model/out.txt|cd model && brimlow-course import missing-mtl.obj -o out.txt|brimlow-course: missing-mtl.obj:1: material file \"missing.mtl\" is not beside the OBJ file; its materials are drawn as grass"
row "import-escape-in-a-name|0|10|100|model/out.txt|cd model && brimlow-course import escape-mtl.obj -o out.txt|brimlow-course: escape-mtl.obj:1: material file \"\\x1b[31mred\\x1b[0m.mtl\" is not beside the OBJ file; its materials are drawn as grass"
row "import-long-name|0|10|100|model/out.txt|cd model && brimlow-course import long-name.obj -o out.txt|~^brimlow-course: long-name.obj: 1 face has no material; drawn as grass\$~~^brimlow-course: long-name.obj:5: material \"${long_name:0:64}…\" is in no material file the OBJ names; its faces are drawn as grass\$"
row "geometry-32767|2|10|100|-|\"\$GAME\" -geometry 32767x32767|brimlow-golf: -geometry \"32767x32767\" is not a window's size and place: WxH, WxH+X+Y or +X+Y, with a width and height from 1 to 8192, such as 800x600"
row "geometry-0x0|2|10|100|-|\"\$GAME\" -geometry 0x0|brimlow-golf: -geometry \"0x0\" is not a window's size and place: WxH, WxH+X+Y or +X+Y, with a width and height from 1 to 8192, such as 800x600"
row "geometry-words|2|10|100|-|\"\$GAME\" -geometry '800x600 and more'|brimlow-golf: -geometry \"800x600 and more\" is not a window's size and place: WxH, WxH+X+Y or +X+Y, with a width and height from 1 to 8192, such as 800x600"
row "geometry-far-place|2|10|100|-|\"\$GAME\" -geometry 800x600+99999+0|brimlow-golf: -geometry \"800x600+99999+0\" is not a window's size and place: WxH, WxH+X+Y or +X+Y, with a width and height from 1 to 8192, such as 800x600"
row "geometry-no-value|2|10|100|-|\"\$GAME\" -geometry|brimlow-golf: -geometry needs a value: WxH, WxH+X+Y or +X+Y, with a width and height from 1 to 8192, such as 800x600"

# --- run every row.
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha1sum); }
for entry in "${rows[@]}"; do
    IFS='|' read -r name status seconds megabytes changes command message <<<"$entry"
    folder=$work/cases/$name
    mkdir -p "$work/cases"
    cp -r "$course" "$folder"
    sums "$folder" >"$work/before.sums"
    # SECONDS bounds the processor time the command uses, which waiting for a core on a busy
    # machine does not add to; the wall clock only stops a command that hangs, at ten times that.
    (cd "$folder" && exec timeout --kill-after=2 $((seconds * scale * 10)) "$TIME" -f '%e %M %U %S' \
        -o "$work/time" bash -c "$command" >/dev/null 2>"$work/stderr")
    got=$?
    read -r taken peak user system < <(tail -n 1 "$work/time" 2>/dev/null || echo "0 0 0 0")
    err=$(cat "$work/stderr")
    if ((got != status)); then
        fail "$name: exit $got, not $status; stderr: ${err:0:500}"
    elif [[ $message == '~'* ]]; then
        pattern=${message#\~}
        others=
        [[ $pattern == *'~~'* ]] && others=${pattern#*~~} && pattern=${pattern%%~~*}
        last=$(tail -n 1 <<<"$err")
        [[ $last =~ $pattern ]] || fail "$name: the last line \"${last:0:500}\" is not /$pattern/"
        if [[ -n $others ]]; then
            head -n -1 <<<"$err" | grep -Evq "$others" && fail "$name: a line is not /$others/: ${err:0:500}"
            (($(grep -c '' <<<"$err") >= 2)) || fail "$name: no progress before the last line: $err"
        elif (($(grep -c '' <<<"$err") != 1)); then
            fail "$name: stderr is not one line: ${err:0:500}"
        fi
    elif [[ $err != "$message" ]]; then
        fail "$name: stderr is \"${err:0:500}\", not \"$message\""
    fi
    if awk -v u="${user:-0}" -v s="${system:-0}" -v most=$((seconds * scale)) 'BEGIN { exit !(u + s > most) }'; then
        fail "$name: took $user s and $system s of processor time, over $((seconds * scale)) s"
    fi
    if ((${peak:-0} > megabytes * 1024 * scale)); then
        fail "$name: peaked at $((peak / 1024)) MB, over $((megabytes * scale)) MB"
    fi
    # Every file but those the row may write keeps its bytes; no temporary file is left behind.
    sums "$folder" >"$work/after.sums"
    for file in $changes; do
        sed -i "\#  ./$file\$#d" "$work/before.sums" "$work/after.sums"
    done
    cmp -s "$work/before.sums" "$work/after.sums" ||
        fail "$name: files changed: $(diff "$work/before.sums" "$work/after.sums" | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
    [[ $(cat "$OUTSIDE") == kept ]] || fail "$name: wrote through a link to a file outside the folder"
    echo "$name: exit $got in $taken s, peak $((${peak:-0} / 1024)) MB"
    rm -rf "$folder"
done
finish tool-safety
