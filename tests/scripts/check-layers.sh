#!/usr/bin/env bash
# check-layers.sh: the layer check on a small tree of its own lists each forbidden include as
# file:line, an include by a bare name, a file outside every folder, a sanctioned edge no
# longer used and an include cycle through headers (but not two sources that include each
# other's headers), and passes the same tree once they are gone. Argument: the source folder.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

check=$(realpath "$1")/scripts/check-layers
tree=$SCRATCH

mkdir -p "$tree"/{docs,geometry,course,ball,tools/first,tools/second,misc}
cat >"$tree/docs/layers.md" <<'TABLE'
# Layers

## Folders

| Folder | May include | What lives there |
|---|---|---|
| `geometry/` | | points |
| `course/` | `geometry/` | shapes |
| `ball/` | `geometry/` `course/` | the ball |
| `tools/*/` | `geometry/` `course/` `ball/` | tools |

## Sanctioned upward edges

| File | Includes | Why |
|---|---|---|
| `course/Cup.cpp` | `ball/Ball.h` | the cup reads the ball |
| `course/Gone.cpp` | `ball/Ball.h` | a file since deleted |
TABLE
touch "$tree/geometry/Point.h" "$tree/ball/Ball.h" "$tree/tools/second/Other.h"
printf '#include "course/Shape.h"\n#include "geometry/Point.h"\n' >"$tree/course/Shape.cpp"
printf '// Cup\n#include "ball/Ball.h"\n' >"$tree/course/Cup.cpp"
printf '#include "course/Shape.h"\n\n#  include "ball/Ball.h"\n#include <vector>\n' \
    >"$tree/course/Up.cpp"
printf '#include "ball/Ball.h"\n#include "tools/first/Tool.h"\n#include "tools/second/Other.h"\n' \
    >"$tree/tools/first/Tool.cpp"
printf '#include "Point.h"\n' >"$tree/geometry/Bare.cpp"
printf 'int main() {}\n' >"$tree/misc/Stray.cpp"
# The grid's header needs the line's through the cell's, and the line's source the grid's.
printf '#include "tools/first/Cell.h"\n' >"$tree/tools/first/Grid.h"
printf '#include "tools/first/Line.h"\n' >"$tree/tools/first/Cell.h"
printf '#include "tools/first/Line.h"\n#include "tools/first/Grid.h"\n' >"$tree/tools/first/Line.cpp"
touch "$tree/tools/first/Line.h"
# Each source includes the other's header, as the game and its accessors do: no cycle.
printf '#include "geometry/Point.h"\n#include "geometry/Angle.h"\n' >"$tree/geometry/Point.cpp"
printf '#include "geometry/Angle.h"\n#include "geometry/Point.h"\n' >"$tree/geometry/Angle.cpp"
touch "$tree/geometry/Angle.h"

expected='tools/first/Line.cpp:2: #include "tools/first/Grid.h" comes back to tools/first/Line.h (tools/first/Grid.h -> tools/first/Cell.h -> tools/first/Line.h): an include cycle; move what both need into a header of its own
course/Up.cpp:3: #include "ball/Ball.h": course/ may not include ball/ (see docs/layers.md)
geometry/Bare.cpp:1: #include "Point.h" names no folder of docs/layers.md; include by the path from the source root
misc/Stray.cpp:1: lies in no folder of docs/layers.md
tools/first/Tool.cpp:3: #include "tools/second/Other.h": tools/first/ may not include tools/second/ (see docs/layers.md)
docs/layers.md:17: sanctioned edge course/Gone.cpp -> ball/Ball.h is not an upward include of that file; drop the row'
output=$("$check" "$tree" 2>/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "a tree with forbidden includes gave status $status, not 1"
[ "$output" = "$expected" ] || fail "the report differs:
$(diff <(echo "$expected") <(echo "$output"))"

rm "$tree/course/Up.cpp" "$tree/geometry/Bare.cpp" "$tree/misc/Stray.cpp"
sed -i '/Grid.h/d' "$tree/tools/first/Line.cpp"
sed -i '/tools\/second/d' "$tree/tools/first/Tool.cpp"
sed -i '/Gone.cpp/d' "$tree/docs/layers.md"
output=$("$check" "$tree" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the cleaned tree gave status $status, not 0: $output"

printf '## Folders\n\nno table\n' >"$tree/docs/layers.md"
"$check" "$tree" >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "an unreadable table gave status $status, not 2"

finish check-layers
