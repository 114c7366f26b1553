# common.bash: what the scripts share: the Debian packages each of them installs, and how
# scripts/test and scripts/test-sanitized run a build's suite. Source it.
# shellcheck disable=SC2034 # the lists are for the scripts that source this

# What the game's build needs, with tinyobjloader and tinygltf for the course tool, and Xlib,
# which the window's frame log syncs with: scripts/build installs these, on a machine with no
# display too; the other scripts these and their own.
BUILD_PACKAGES=(cmake g++ make freeglut3-dev libglu1-mesa-dev libgl-dev libegl-dev libx11-dev
    libtinyobjloader-dev libtinygltf-dev)
# What playing needs on top: Mesa's drivers draw the window. scripts/play installs these.
PLAY_PACKAGES=(libgl1-mesa-dri)
# What scripts/package needs on top: dpkg-shlibdeps (and file) for the package's Depends, and
# lintian to judge the package.
PACKAGE_PACKAGES=("${BUILD_PACKAGES[@]}" dpkg-dev file lintian)
# What the tests need on top: GoogleTest, Mesa's EGL, the X server and tools the window tests
# drive the game with, ImageMagick, xmllint, the format check, /usr/bin/time for the hostile
# files' memory, Google Benchmark (the test build builds the benchmarks), /usr/bin/python3
# for the layer check, the course tool's test and the benchmarks' table, and the checkers of
# what the install ships: the desktop entry, the AppStream file, the manual pages, the icons.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" "${PLAY_PACKAGES[@]}" googletest libgtest-dev libegl-mesa0
    xvfb xdotool x11-utils imagemagick libxml2-utils clang-format-14 time libbenchmark-dev
    python3 desktop-file-utils appstream man-db groff-base librsvg2-bin)
# What scripts/fuzz needs: clang 14 with its sanitizers' runtime, and the game's headers, with
# tinyobjloader and tinygltf for the OBJ import's target.
FUZZ_PACKAGES=(cmake make clang-14 libclang-rt-14-dev freeglut3-dev libx11-dev libglu1-mesa-dev
    libgl-dev libegl-dev libtinyobjloader-dev libtinygltf-dev)

# build_folder SOURCE FOLDER JOBS [CMAKE OPTION...]: configures FOLDER as a test build of SOURCE
# (RelWithDebInfo, warnings as errors, the assertions kept, the tests on) with the options, and
# builds everything there on JOBS cores.
build_folder() {
    local source=$1 folder=$2 jobs=$3
    shift 3
    cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMLOW_WERROR=ON \
        -DBRIMLOW_ASSERTS=ON -DBRIMLOW_TESTS=ON "$@" && cmake --build "$folder" -j "$jobs"
}

# run_suite JOBS [CTEST OPTION...]: runs the suite of the build folder one is in on JOBS cores,
# with the options, into ctest.log. The window tests run beside the rest: they wait on the
# game's frame log, never on the clock, so another test's load only slows them down.
run_suite() {
    local jobs=$1
    shift
    ctest --output-on-failure --no-tests=error -j "$jobs" "$@" 2>&1 | tee ctest.log
}

# print_summaries SCRIPT LOG...: one line "SCRIPT: LOG: ..." for each LOG.log of the folder one
# is in, with ctest's last "N% tests passed" line.
print_summaries() {
    local script=$1 log summary
    shift
    for log in "$@"; do
        summary=$(grep -E '^[0-9]+% tests passed' "$log.log" | tail -n 1) || true
        echo "$script: $log: ${summary:-ctest gave no summary}"
    done
}

# start_phases FILE: from here on timed notes each phase in FILE, unless the script that runs
# this one notes them already (BRIMLOW_PHASES is then set); print_phases prints them at the end.
start_phases() {
    if [[ -z ${BRIMLOW_PHASES:-} ]]; then
        export BRIMLOW_PHASES=$1 BRIMLOW_PHASES_START=$EPOCHSECONDS
        : >"$BRIMLOW_PHASES"
        PHASES_OWNED=1
    fi
}

# timed NAME COMMAND...: runs COMMAND, with its status, and notes when it started and how long
# it took. Phases that run beside others overlap.
timed() {
    local name=$1 start=$EPOCHSECONDS status=0
    shift
    "$@" || status=$?
    if [[ -n ${BRIMLOW_PHASES:-} ]]; then
        echo "$name|$((start - BRIMLOW_PHASES_START))|$((EPOCHSECONDS - start))|$status" >>"$BRIMLOW_PHASES"
    fi
    return "$status"
}

# print_phases SCRIPT: the table of phases, by the script that started it.
print_phases() {
    [[ -n ${PHASES_OWNED:-} ]] || return 0
    local name start took status
    echo "$1: phases on $(nproc) cores (start and length in seconds; some run side by side):"
    while IFS='|' read -r name start took status; do
        printf '%s: %7d %7d  %s%s\n' "$1" "$start" "$took" "$name" "$( ((status == 0)) || echo ' (failed)')"
    done <"$BRIMLOW_PHASES"
    echo "$1: $((EPOCHSECONDS - BRIMLOW_PHASES_START)) s in all"
}
