#!/usr/bin/env bash
# Black box: a fresh level writes one record per block and per charge and then the wall's
# marker; starting the same level again rebuilds the wall and leaves the save file as it was.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"

"$bin" --headless --seed 5 --frames 300 --data-dir "$dir/d" >/dev/null 2>"$dir/err1"
check "fresh run exits 0" "[ $? -eq 0 ]"
save="$dir/d/save_data.data"
check "wall records, charges and the marker after them" "python3 - '$save' <<'PY'
import re, sys
lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
assert lines[-1] == '', 'the last line must end with a line break'
lines = lines[:-1]
marker = [i for i, l in enumerate(lines) if l == 'enviorment_manager;']
assert len(marker) == 1, marker
rocks = [i for i, l in enumerate(lines) if re.fullmatch(r'-?\d+;rock_\d+_\d+;\(.*\);\(.*\);(5|50|125|275|500|900|1600);(True|False)', l)]
charges = [i for i, l in enumerate(lines) if re.fullmatch(r'd_-?\d+;dynamite;\d+(;-?\d+)+', l)]
assert rocks and charges, (len(rocks), len(charges))
assert max(rocks + charges) < marker[0]
ids = [lines[i].split(';')[0] for i in rocks + charges]
assert len(ids) == len(set(ids)), 'one record per block and per charge'
rock_ids = {lines[i].split(';')[0] for i in rocks}
for i in charges:
    assert set(lines[i].split(';')[3:]) <= rock_ids, lines[i]
PY"
cp "$save" "$dir/first"
"$bin" --headless --seed 5 --frames 300 --data-dir "$dir/d" >/dev/null 2>"$dir/err2"
check "second run exits 0" "[ $? -eq 0 ]"
check "second run rebuilds the wall" "grep -q 'Loading Rocks' '$dir/err2'"
check "save file byte-identical after the rebuild" "cmp -s '$save' '$dir/first'"
exit $fail
