#!/usr/bin/env bash
# desktop-files.sh: what the install gives the desktop holds together: the menu entry passes
# desktop-file-validate, the AppStream entry appstreamcli's checks, alone and with the rest of
# an install into a DESTDIR, and each icon PNG is the SVG drawn at its size, as
# packaging/icons/render draws it. Arguments: the game, the source and build folders.
# shellcheck source=../support/checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.bash"

source_dir=$(realpath "$2")
build_dir=$(realpath "$3")
app_id=org.brimlow.BrimlowGolf
icons=$source_dir/packaging/icons

if ! desktop-file-validate "$source_dir/packaging/$app_id.desktop" >"$SCRATCH/out" 2>&1 ||
    [ -s "$SCRATCH/out" ]; then
    fail "desktop-file-validate: $(cat "$SCRATCH/out")"
fi
appstreamcli validate --no-net "$build_dir/packaging/$app_id.metainfo.xml" >"$SCRATCH/out" 2>&1 ||
    fail "appstreamcli validate: $(cat "$SCRATCH/out")"

# Installed, the entries must find each other and the icon.
if DESTDIR=$SCRATCH/root cmake --install "$build_dir" --prefix /usr >"$SCRATCH/install" 2>&1; then
    appstreamcli validate-tree --no-net "$SCRATCH/root/usr" >"$SCRATCH/out" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$SCRATCH/out")"
    for size in 48 128 256; do
        [ -f "$SCRATCH/root/usr/share/icons/hicolor/${size}x$size/apps/brimlow-golf.png" ] ||
            fail "the install has no ${size}x$size icon"
    done
else
    fail "cmake --install: $(tail -n 3 "$SCRATCH/install")"
fi

for size in 48 128 256; do
    png=$icons/brimlow-golf-$size.png
    shape=$(/usr/bin/identify -format '%wx%h %[channels]' "$png" 2>&1)
    [[ $shape == "${size}x$size srgba"* ]] || fail "$png: $shape, not ${size}x$size with alpha"
    rsvg-convert --width "$size" --height "$size" --output "$SCRATCH/icon.png" "$icons/brimlow-golf.svg"
    # A newer renderer may round an edge otherwise; a changed drawing moves far more pixels.
    differing=$(/usr/bin/compare -metric AE -fuzz 2% "$png" "$SCRATCH/icon.png" null: 2>&1)
    [ "$differing" = 0 ] ||
        fail "$png differs from the SVG drawn at $size in $differing pixels: run packaging/icons/render"
done
finish desktop-files
