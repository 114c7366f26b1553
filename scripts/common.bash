# common.bash: what the scripts share: the Debian packages each of them installs. Source it.
# shellcheck disable=SC2034 # the lists are for the scripts that source this

# What the game's build needs, with tinyobjloader for the course tool: scripts/play installs
# these, the other scripts these and their own.
BUILD_PACKAGES=(cmake g++ make freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libegl-dev
    libtinyobjloader-dev)
# What the tests need on top: GoogleTest, Mesa's EGL, the X server and tools the window tests
# drive the game with, ImageMagick, xmllint, the format check, /usr/bin/time for the hostile
# files' memory, Google Benchmark (the test build builds the benchmarks), and /usr/bin/python3
# for the layer check, the course tool's test and the benchmarks' table.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" googletest libgtest-dev libegl-mesa0 libx11-dev xvfb
    xdotool x11-utils imagemagick libxml2-utils clang-format-14 time libbenchmark-dev python3)

