#!/usr/bin/env bash
# Black box: the bot's first loop through the four level scenes on seeds 1 to 5 (the balance
# script's own bounds): each level between 90 s and 10 minutes of game time, never 20 s without
# a gem freed or collected, each scene bringing gem colours the earlier ones did not and all
# seven by level 4, with no wall fault. Prints both tables.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"

bash "$root/scripts/bot_levels.sh" --levels 4 --bin "$bin" >"$dir/tables" 2>&1
rc=$?
cat "$dir/tables"
check "the first loop keeps its bounds" "[ $rc -eq 0 ]"
check "a row of stretches and colours for each level" \
    "[ \"\$(grep -cE '^\| [1-4] \|( [0-9.]+ s \|){6} .*red' '$dir/tables')\" -eq 4 ]"
exit $fail
