#!/usr/bin/env bash
# Black box: the real window draws the demo scene and --screenshot writes a PNG of it that is
# neither blank nor the wrong size.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"
[ -n "${DISPLAY:-}" ] || skip "no display: run under xvfb-run"
"$bin" --demo --data-dir "$dir/d" --size 360x640 --screenshot "$dir/shot.png" --at 0.5 --frames 40 \
  >"$dir/out" 2>&1 || { cat "$dir/out"; exit 1; }
python3 - "$dir/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat, width, height = 8, b'', 0, 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        width, height, depth, ctype = struct.unpack('>IIBB', body[:10])
        channels = {2: 3, 6: 4}[ctype]
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
assert (width, height) == (360, 640), (width, height)
raw = zlib.decompress(idat)
stride = width * channels + 1
colours = set()
for y in range(0, height, 16):
    row = raw[y * stride + 1:(y + 1) * stride]  # the filter byte skews values; enough to count
    for x in range(0, width, 16):
        colours.add(bytes(row[x * channels:x * channels + 3]))
assert len(colours) > 20, f'only {len(colours)} distinct samples: blank frame?'
print('ok: screenshot', width, 'x', height, 'with', len(colours), 'distinct samples')
PY
