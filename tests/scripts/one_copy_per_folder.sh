#!/usr/bin/env bash
# Black box: one copy of the game per data folder. While a first copy plays from a folder, a
# second one on the same folder plays nothing and writes nothing there (exit status 3, with a
# log line saying why), and the first one's progress is what it saved. Once the first copy is
# gone, even killed, the folder is free again.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"
# shellcheck source=lib/save_facts.sh
source "$here/lib/save_facts.sh"

d="$dir/data"
"$bin" --headless --autoplay --seed 3 --seconds 900 --data-dir "$d" >/dev/null 2>"$dir/first.err" &
first=$!
wait_for_sale "$d"
# Frozen, the first copy writes nothing while the second runs: whatever changes is the second's.
kill -STOP "$first"
cp -a "$d" "$dir/before"
"$bin" --headless --autoplay --seed 5 --seconds 120 --data-dir "$d" >/dev/null 2>"$dir/second.err"
status=$?
check "a second copy exits with status 3" "[ $status -eq 3 ]"
check "it says another copy is playing" "grep -q 'another copy of the game is playing' '$dir/second.err'"
check "it wrote nothing in the folder" "diff -r '$dir/before' '$d' >/dev/null"
kill -CONT "$first"
kill -TERM "$first"
wait "$first"
check "the first copy leaves with status 0" "[ $? -eq 0 ]"

# A killed copy holds nothing: the next one plays.
"$bin" --headless --autoplay --seed 3 --seconds 900 --data-dir "$d" >/dev/null 2>&1 &
killed=$!
sleep 1
kill -KILL "$killed"
wait "$killed" 2>/dev/null
"$bin" --headless --frames 60 --data-dir "$d" >/dev/null 2>"$dir/after.err"
check "after a killed copy the folder is free" "[ $? -eq 0 ]"
exit $fail
