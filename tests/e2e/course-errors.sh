#!/usr/bin/env bash
# course-errors.sh: a course or folder the game cannot play is refused before any window opens,
# with one line on stderr naming course.txt's line and the hole's own file, and exit status 1,
# within a second: a missing hole folder, a hole without par.txt, a bad number in hole 4's
# config.txt, a FIFO for course.txt, 37 holes, an empty course, a course without holes, and a
# folder that is neither a hole nor a course. The second is of processor time: waiting for a
# core on a loaded machine is not the game's doing.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"

readonly LIMIT_MS=1000
readonly TIME=/usr/bin/time

# hole DIR: a small playable hole (the test course's first) in DIR.
hole() {
    mkdir -p "$1"
    cp "$SRC"/tests/e2e/round-course/01-short/*.txt "$1/"
}

# course DIR HOLES...: course.txt naming the holes, each made playable.
course() {
    local dir=$1 name
    shift
    mkdir -p "$dir"
    echo "course: Broken" >"$dir/course.txt"
    for name in "$@"; do
        echo "hole $name" >>"$dir/course.txt"
        hole "$dir/$name"
    done
}

case_dir() {
    CASE=$WORK/$1
    rm -rf "$CASE"
}

# expect FOLDER PATTERN: the game refuses FOLDER with exactly one line matching PATTERN.
expect() {
    local folder=$1 pattern=$2 elapsed status=0 user system
    "$TIME" -f '%U %S' -o "$WORK/time" "$GAME" "$folder" >"$WORK/case.out" 2>"$WORK/game.err" \
        </dev/null || status=$?
    ((status == 1)) || fail "$folder: exit status $status, not 1"
    read -r user system < <(tail -n 1 "$WORK/time")
    elapsed=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1000 }')
    ((elapsed <= LIMIT_MS)) || fail "$folder: took $elapsed ms of processor time, more than $LIMIT_MS"
    (($(wc -l <"$WORK/game.err") == 1)) || fail "$folder: not one line on stderr"
    grep -Eq "^brimlow-golf: $pattern\$" "$WORK/game.err" ||
        fail "$folder: the line does not match \"$pattern\": $(cat "$WORK/game.err")"
    [[ ! -s $WORK/case.out ]] || fail "$folder: wrote to standard output: $(cat "$WORK/case.out")"
    note "refused in $elapsed ms of processor time: $(cat "$WORK/game.err")"
}

cd "$WORK"

case_dir missing-folder
course "$CASE" 01
echo "hole 02-gone" >>"$CASE/course.txt"
expect missing-folder 'missing-folder/course.txt:3: hole 2: missing-folder/02-gone: no such folder'

case_dir no-par
course "$CASE" 01 02
rm "$CASE/02/par.txt"
expect no-par 'no-par/course.txt:3: hole 2: no-par/02/par.txt: missing; every hole of a round has one'

case_dir bad-config
course "$CASE" 01 02 03 04
sed -i '1s/^0.01 9.8 0.45/0.01 9.8 fast/' "$CASE/04/config.txt"
expect bad-config 'bad-config/course.txt:5: hole 4: bad-config/04/config.txt: number 3 \(course friction\) is not a number: found "fast"'

case_dir fifo
mkdir -p "$CASE"
mkfifo "$CASE/course.txt"
expect fifo 'fifo/course.txt: is not a regular file \(a FIFO\)'

case_dir too-many
mkdir -p "$CASE"
hole "$CASE/01"
{
    echo "course: Long"
    for _ in $(seq 37); do echo "hole 01"; done
} >"$CASE/course.txt"
expect too-many 'too-many/course.txt:38: a hole past the 36th; a course has at most 36 holes'

case_dir empty
mkdir -p "$CASE"
: >"$CASE/course.txt"
expect empty 'empty/course.txt: is empty; it starts with a line "course: NAME"'

case_dir no-holes
mkdir -p "$CASE"
printf '# nothing to play yet\ncourse: Bare\n' >"$CASE/course.txt"
expect no-holes 'no-holes/course.txt: lists no hole; add a line "hole FOLDER \[TITLE\]" for each'

case_dir neither
mkdir -p "$CASE"
cp "$SRC/data/level.txt" "$CASE/"
expect neither 'neither: holds neither course.txt \(a course\) nor config.txt \(a hole\)'

expect "$WORK/nowhere" "$WORK/nowhere: no such folder"
note "passed"
