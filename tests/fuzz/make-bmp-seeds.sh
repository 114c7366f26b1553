#!/usr/bin/env bash
# make-bmp-seeds.sh: writes the BMP seeds of the fuzz corpus with the three programs course
# designers save images with, ImageMagick, GraphicsMagick and PIL, in the header versions and
# depths each offers, at widths that leave 0 to 3 bytes of row padding.
#
# Usage: tests/fuzz/make-bmp-seeds.sh   (rewrites tests/fuzz/corpus/bmp/; the files are
# committed, so the fuzz runs need none of the three programs)
set -euo pipefail

out=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/corpus/bmp
convert=/usr/bin/convert
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$out"/*.bmp
mkdir -p "$out"

# A few pixels of distinct colours, as a plain PPM every program reads.
ppm() {
    local width=$1 height=$2 file=$3
    "$python" - "$width" "$height" "$file" <<'PY'
import sys
width, height, name = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
pixels = bytes((37 * i + 11) % 256 for i in range(width * height * 3))
with open(name, "wb") as f:
    f.write(b"P6 %d %d 255\n" % (width, height) + pixels)
PY
}

for size in 1x1 2x3 3x2 4x1; do
    width=${size%x*} height=${size#*x}
    ppm "$width" "$height" "$work/$size.ppm"
    "$convert" "$work/$size.ppm" -type TrueColor "$out/imagemagick-v5-$size.bmp"
    "$convert" "$work/$size.ppm" -type TrueColor "BMP3:$out/imagemagick-v3-$size.bmp"
    # GraphicsMagick writes the 40-byte header whichever BMP flavour is asked for.
    gm convert "$work/$size.ppm" "$out/graphicsmagick-$size.bmp"
    "$python" -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
        "$work/$size.ppm" "$out/pil-$size.bmp"
done
# Files the reader refuses, so the fuzzer starts inside those branches too.
ppm 3 2 "$work/refused.ppm"
"$convert" "$work/refused.ppm" "BMP2:$out/imagemagick-os2-3x2.bmp"
"$convert" "$work/refused.ppm" -alpha on -define bmp:format=bmp4 "$out/imagemagick-32bit-3x2.bmp"
"$convert" "$work/refused.ppm" -type Palette "BMP3:$out/imagemagick-palette-3x2.bmp"
"$python" -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).convert("L").save(sys.argv[2])' \
    "$work/refused.ppm" "$out/pil-grey-3x2.bmp"
# PIL writes rows bottom-up; the same image top-down has a negative height and rows in order.
"$python" - "$out/pil-3x2.bmp" "$out/pil-top-down-3x2.bmp" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
offset, = struct.unpack_from("<I", data, 10)
width, height = struct.unpack_from("<ii", data, 18)
row = (width * 3 + 3) // 4 * 4
rows = [data[offset + i * row: offset + (i + 1) * row] for i in range(height)]
struct.pack_into("<i", data, 22, -height)
data[offset:] = b"".join(reversed(rows))
open(sys.argv[2], "wb").write(data)
PY
ls -l "$out"
