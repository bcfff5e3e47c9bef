#!/usr/bin/env bash
# Black box: the game destroys nothing it did not write. A save re-encoded as UTF-16 and a save
# file that is a link to a notes file outside the data folder are kept aside, whole, under a new
# name beside the save; the game starts a new save there, and the notes stay as they were.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"

save='player_stats;3;700;3
game_manager;2;(1.00, 1.00, 1.00)
tray;1;(1.85000, 0.20000, 0.00000);(-1.85000, 0.20000, 0.00000)
'
plain_save() { head -c 13 "$1" | grep -q '^player_stats;'; }

d="$dir/utf16"
mkdir -p "$d"
printf '%s' "$save" | iconv -f UTF-8 -t UTF-16 >"$d/save_data.data"
cp "$d/save_data.data" "$dir/utf16.copy"
"$bin" --headless --frames 400 --data-dir "$d" >/dev/null 2>"$d.err"
check "UTF-16: the game plays and exits 0" "[ $? -eq 0 ]"
check "UTF-16: the file is kept aside byte for byte" "cmp -s '$dir/utf16.copy' '$d/save_data.data.kept-1'"
check "UTF-16: a new save is written in its place" "plain_save '$d/save_data.data'"
check "UTF-16: the log says where the file went" "grep -q 'as $d/save_data.data.kept-1' '$d.err'"

d="$dir/link"
mkdir -p "$d"
printf 'Shopping: rope; chalk\nCall the guide on Friday\n' >"$dir/notes.txt"
cp "$dir/notes.txt" "$dir/notes.copy"
ln -s "$dir/notes.txt" "$d/save_data.data"
"$bin" --headless --frames 400 --data-dir "$d" >/dev/null 2>"$d.err"
check "a link to notes: the game plays and exits 0" "[ $? -eq 0 ]"
check "a link to notes: the notes are intact" "cmp -s '$dir/notes.copy' '$dir/notes.txt'"
check "a link to notes: the link is kept aside" \
  "[ -L '$d/save_data.data.kept-1' ] && [ \"\$(readlink '$d/save_data.data.kept-1')\" = '$dir/notes.txt' ]"
check "a link to notes: a plain save is written in its place" \
  "[ ! -L '$d/save_data.data' ] && plain_save '$d/save_data.data'"
exit $fail
