#!/usr/bin/env bash
# The Blender script in docs/examples/blender-hole builds a hole with a Boolean-cut cup and
# exports it as OBJ and glTF; both import to levels that check clean and play a stroke. Skipped
# (exit 77) where Blender is not installed. Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
course=$build_dir/tools/brimlow-course/brimlow-course
shot=$build_dir/tools/brimlow-shot/brimlow-shot
if ! command -v blender >/dev/null; then
    echo "blender-hole: skipped: Blender is not installed"
    exit 77
fi
cd "$SCRATCH" || exit 1
blender --background --factory-startup --python "$source_dir/docs/examples/blender-hole/make-hole.py" \
    -- exported >blender.log 2>&1 || fail "the Blender script fails: $(tail -n 5 blender.log)"
for model in hole.obj hole.gltf; do
    mkdir "${model#*.}"
    (
        cd "${model#*.}" || exit 1
        cp ../exported/config.txt "$source_dir"/data/*.bmp .
        "$course" import "../exported/$model" >level.txt 2>import.err ||
            fail "$model imports with: $(cat import.err)"
        [ "$(sed -n 's/^problems: //p' < <("$shot" --check))" = 0 ] ||
            fail "$model does not check clean: $("$shot" --check)"
        [[ $("$shot" 0:30 2>&1) =~ ^stroke\ 1:\ (rest\ at|holed) ]] || fail "a stroke on $model: $("$shot" 0:30 2>&1)"
        exit "$failures"
    ) || failures=$((failures + 1))
done
finish blender-hole
