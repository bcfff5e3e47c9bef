#!/usr/bin/env bash
# Black box: on a small disk the log leaves the room to the save. The bot plays on a 96 KB disk
# with 72 KB free, which the save and its replacement beside it nearly fill; at the end the money saved is the
# money played, and the log wrote nothing that could take the save's room. Needs a tmpfs mount
# (root); skipped without one.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"

disk="$dir/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=96k tmpfs "$disk" 2>/dev/null; then
  echo "skipped: cannot mount a small disk here"
  exit 77
fi
trap 'umount "$disk"; rm -rf "$dir"' EXIT
# Other files have taken all but 72 KB: room for the save and its replacement beside it, in
# whole pages (a level-3 save is about 26 KB).
head -c $((24 * 1024)) /dev/zero >"$disk/other"

"$bin" --headless --autoplay --seed 3 --seconds 300 --data-dir "$disk/data" \
  --stats "$dir/stats.json" >/dev/null 2>"$dir/err"
check "the game plays to the end and exits 0" "[ $? -eq 0 ]"
played=$(python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s['level'], s['money'])" "$dir/stats.json")
saved=$(python3 -c "
import sys
for line in open(sys.argv[1], encoding='utf-8'):
    p = line.rstrip('\n').split(';')
    if p[0] == 'player_stats': print(p[1], p[2]); break
" "$disk/data/save_data.data")
echo "  played: $played, saved: $saved"
check "the money and level saved are those played" "[ '$played' = '$saved' ]"
check "no save failed for want of room" "! grep -q 'No space left' '$dir/err'"
check "the log took none of the disk" "[ \$(stat -c %s '$disk/data/rockface.log') -eq 0 ]"
exit $fail
