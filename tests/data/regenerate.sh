#!/usr/bin/env bash
# regenerate.sh: the committed data/ and the README's picture are exactly what their generators
# write: make-images for the four images, make-course for level.txt, config.txt and par.txt, and the
# shot tool's SVG of the README's round for docs/bundled-hole.svg. Arguments: the source and
# build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$SCRATCH

# same FILE COMMITTED: FILE, just written, must equal the committed one byte for byte.
same() {
    if [ ! -f "$1" ]; then
        fail "$(basename "$1") was not written"
    elif ! cmp -s "$1" "$2"; then
        fail "${2#"$source_dir"/} differs from what its generator writes now ($(cmp "$1" "$2" 2>&1 | head -n 1))"
    fi
}

mkdir "$work/generated"
"$build_dir/tools/make-images/make-images" "$work/generated" >/dev/null || fail "make-images failed"
"$build_dir/tools/make-course/make-course" "$work/generated" >/dev/null || fail "make-course failed"
for name in ball.bmp club.bmp sky.bmp grass.bmp level.txt config.txt par.txt; do
    same "$work/generated/$name" "$source_dir/data/$name"
done
# Nothing else belongs in data/: a file there that no generator writes would not be checked.
extra=$(cd "$source_dir/data" && ls -A | grep -vxE '(ball|club|sky|grass)\.bmp|level\.txt|config\.txt|par\.txt')
[ -z "$extra" ] || fail "data/ holds files no generator writes: $extra"

# The README's round, drawn in a copy of data/ so that the tool reads exactly the committed files.
cp -r "$source_dir/data" "$work/data"
(cd "$work/data" && "$build_dir/tools/brimlow-shot/brimlow-shot" --svg hole.svg 0:45 -12:30 -1.4:12 >/dev/null) ||
    fail "brimlow-shot could not draw the README's round"
same "$work/data/hole.svg" "$source_dir/docs/bundled-hole.svg"
grep -q '0:45 -12:30 -1.4:12' "$source_dir/README.md" || fail "the README no longer shows the round 0:45 -12:30 -1.4:12"

finish "regenerated data"
