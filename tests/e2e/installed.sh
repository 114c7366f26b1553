#!/usr/bin/env bash
# installed.sh: the game installed into a DESTDIR and started in a folder with no config.txt
# plays the installed bundled hole, found from its own folder, and says so on stderr; in a
# folder with a broken config.txt it says what the game built in the tree says, and only that;
# the nine-hole course is installed to play as a round.
# shellcheck source=support/e2e.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/e2e.bash" "$@"
# shellcheck source=support/player.bash
source "$(dirname "${BASH_SOURCE[0]}")/support/player.bash"

root=$WORK/root
DESTDIR=$root cmake --install "$BUILD" --prefix /usr >"$WORK/install.out" 2>&1 ||
    fail "cmake --install failed: $(tail -n 3 "$WORK/install.out")"
installed=$(find "$root/usr" -type f -name brimlow-golf -perm -u+x)
[[ -n $installed && $installed != *$'\n'* ]] || fail "the install holds no single brimlow-golf: $installed"
note "installed $installed"

# The sanitized build's game is a wrapper that preloads Mesa's driver: the installed game runs
# under one of its own, made the same way.
tree_game=$GAME
if [[ $(head -c 2 "$GAME") == '#!' ]]; then
    sed "s|^exec [^ ]* |exec $installed |" "$GAME" >"$WORK/installed-game"
    chmod +x "$WORK/installed-game"
    grep -q "^exec $installed " "$WORK/installed-game" || fail "no exec line in the wrapper $GAME"
    installed_game=$WORK/installed-game
else
    installed_game=$installed
fi

# The bundled hole's first frame, as the game in the tree shows it in a copy of data/.
make_player_course "$WORK/course"
start_game "$WORK/course"
find_window
place_window
drawn_shot "$WORK/tree-first.png"
stop_game

mkdir "$WORK/empty"
GAME=$installed_game
start_game "$WORK/empty"
find_window
place_window
drawn_shot "$WORK/installed-first.png"
count_differing "$WORK/tree-first.png" "$WORK/installed-first.png"
((DIFFERING == 0)) ||
    fail "from an empty folder the installed game's first frame differs from the bundled hole's in $DIFFERING pixels"
played=$(realpath "$root/usr/share/brimlow-golf/bundled-hole")
expected="brimlow-golf: no config.txt in this folder; playing $played"
[[ $(cat "$WORK/game.err") == "$expected" ]] ||
    fail "stderr is not the one line \"$expected\""
note "from an empty folder: the bundled hole's first frame, and \"$expected\""
stop_game

# A broken config.txt is the course the player meant: no installed hole in its place.
mkdir "$WORK/broken"
printf '0.01 9.8 0.3\n' >"$WORK/broken/config.txt"
GAME=$tree_game
start_game "$WORK/broken"
wait_for_exit || fail "the game in the tree still runs $PATIENCE s after it started on a broken config.txt"
mv "$WORK/game.err" "$WORK/tree-broken.err"
GAME=$installed_game
start_game "$WORK/broken"
wait_for_exit || fail "the installed game still runs $PATIENCE s after it started on a broken config.txt"
((GAME_STATUS == 1)) || fail "on a broken config.txt the installed game exited $GAME_STATUS, not 1"
line=$(cat "$WORK/game.err")
[[ $line =~ ^brimlow-golf:\ config\.txt:\ number\ 4\ .*\ is\ missing$ ]] ||
    fail "on a broken config.txt stderr is not the one line about number 4"
cmp -s "$WORK/tree-broken.err" "$WORK/game.err" ||
    fail "on a broken config.txt the installed game says otherwise than the game in the tree: \"$(cat "$WORK/tree-broken.err")\""
note "a broken config.txt: exit 1, \"$line\""

# The nine-hole course is installed as the game plays it, file for file, without its sources,
# and the installed game plays it as a round.
course=$(sed -n 's/^BRIMLOW_NINE:PATH=//p' "$BUILD/CMakeCache.txt")
nine=$root/usr/share/brimlow-golf/courses/nine
# shellcheck source=../courses/course-files.bash
source "$SRC/tests/courses/course-files.bash"
course_holes "$course"
expected=$(cd "$course" && { printf '%s\n' course.txt ./*.bmp; for hole in "${HOLES[@]}"; do
    printf '%s\n' "$hole"/{config,level,par}.txt; done; } | sed 's|^\./||' | sort)
got=$(cd "$nine" && find . -type f | sed 's|^\./||' | sort)
[[ $got == "$expected" ]] || fail "the installed course holds otherwise than the course's files to play:
$(diff <(echo "$expected") <(echo "$got"))"
while read -r file; do
    cmp -s "$course/$file" "$nine/$file" || fail "the installed course's $file differs from $course/$file"
done <<<"$got"
export XDG_DATA_HOME=$WORK/data
start_game "$WORK/empty" "$nine"
find_window
place_window
wait_for_log '^round: ' || fail "the installed course starts no round"
[[ $LOG_LINE == "round: $(sed -n 's/^course: //p' "$course/course.txt") ("* ]] ||
    fail "the installed course starts the round \"$LOG_LINE\""
note "the installed course, $(wc -l <<<"$got") files: $LOG_LINE"
note "passed"
