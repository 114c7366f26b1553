#!/usr/bin/env bash
# The hole docs/examples/blender-hole's script made in Blender, as the OBJ and the glTF it
# exported: each imports with no message to a level that checks clean, holes the stroke that
# holes it, and holds a stroke that clears the walls on the ground beyond them. Needs no
# Blender. Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
course=$build_dir/tools/brimlow-course/brimlow-course
shot=$build_dir/tools/brimlow-shot/brimlow-shot
example=$source_dir/docs/examples/blender-hole
cd "$SCRATCH" || exit 1
for model in hole.obj hole.gltf; do
    mkdir "$model"
    (
        cd "$model" || exit 1
        cp "$example/config.txt" "$source_dir"/data/*.bmp .
        "$course" import "$example/$model" >level.txt 2>import.err ||
            fail "$model: $(cat import.err)"
        [ ! -s import.err ] || fail "$model imports with: $(cat import.err)"
        check=$("$shot" --check 2>&1) && [[ $check == *$'\nproblems: 0\nnotes: 0' ]] ||
            fail "$model does not check clean: $check"
        [[ $("$shot" 0:35 2>&1) =~ ^stroke\ 1:\ holed\ after\ [0-9]+\ ticks$ ]] ||
            fail "0:35 on $model: $("$shot" 0:35 2>&1)"
        # Over the far wall, to rest on the ground beyond it.
        [[ $("$shot" 0:80 2>&1) =~ ^stroke\ 1:\ rest\ at\ \(.*,\ 0\.2,\ -[0-9.]+\)\ after ]] ||
            fail "0:80 on $model: $("$shot" 0:80 2>&1)"
        exit "$failures"
    ) || failures=$((failures + 1))
done
finish blender-exports
