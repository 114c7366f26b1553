# common.bash: what the scripts share: the Debian packages each of them installs, and the two
# passes in which scripts/test and scripts/test-sanitized run a build's suite. Source it.
# shellcheck disable=SC2034 # the lists are for the scripts that source this

# What the game's build needs, with tinyobjloader for the course tool: scripts/play installs
# these, the other scripts these and their own.
BUILD_PACKAGES=(cmake g++ make freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libegl-dev
    libx11-dev libtinyobjloader-dev)
# What the tests need on top: GoogleTest, Mesa's EGL, the X server and tools the window tests
# drive the game with, ImageMagick, xmllint, the format check, /usr/bin/time for the hostile
# files' memory, Google Benchmark (the test build builds the benchmarks), and /usr/bin/python3
# for the layer check, the course tool's test and the benchmarks' table.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libegl-mesa0 xvfb
    xdotool x11-utils imagemagick libxml2-utils clang-format-14 time libbenchmark-dev python3)

# run_suite JOBS [CTEST OPTION...]: runs the suite of the build folder one is in, the options
# added to both passes: every test but the window tests on JOBS cores into ctest.log, then the
# window tests, at most three at a time, into ctest-window.log. The window tests watch a game's
# frames against the clock, so they run after the rest, where the other tests' load cannot
# starve the game they watch. The status is the last failing pass's, 0 when both pass.
run_suite() {
    local jobs=$1 status=0
    shift
    ctest --output-on-failure --no-tests=error -j "$jobs" -LE window "$@" 2>&1 | tee ctest.log ||
        status=$?
    ctest --output-on-failure --no-tests=error -j "$((jobs < 3 ? jobs : 3))" -L window "$@" 2>&1 |
        tee ctest-window.log || status=$?
    return "$status"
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
