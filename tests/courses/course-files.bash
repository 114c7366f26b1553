# course-files.bash: reads a course folder's course.txt and par-lines.txt for the scripts that
# play or check the nine-hole course. Source it; it defines course_holes and par_lines.

# course_holes COURSE: HOLES = the hole folders course.txt lists, in play order.
course_holes() {
    mapfile -t HOLES < <(sed -n 's/^hole[[:space:]]\+\([^[:space:]#]*\).*/\1/p' "$1/course.txt")
}

# par_lines COURSE HOLE [alt]: LINES = the hole's par lines in par-lines.txt, one a line (those
# marked "alt" with alt), and LINE = the strokes of the first.
par_lines() {
    LINES=$(awk -v hole="$2" -v kind="${3:-par}" '$1 == hole && (kind == "alt") == ($2 == "alt") {
        $1 = ""; if (kind == "alt") $2 = ""; sub(/^ +/, ""); print }' "$1/par-lines.txt")
    read -r -a LINE <<<"$LINES"
}
