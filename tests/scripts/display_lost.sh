#!/usr/bin/env bash
# Black box: the game's X connection failing under it while the bot sells. The display server
# stopped, the game's client killed (as xkill does) and the window destroyed by another client
# each leave through the app pause, which commits the sale under way, with status 1 and no
# abort; the money shown at the end is the money saved, and no sold gem is back in the wall.
# Each case runs on a display server of its own, which it stops or leaves for good.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"
# shellcheck source=lib/save_facts.sh
source "$here/lib/save_facts.sh"

command -v Xvfb >/dev/null || skip "no Xvfb to stop under the game"

for how in server kill destroy; do
  d="$dir/$how"
  mkdir -p "$d"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$d.display" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do [ -s "$d.display" ] && break; sleep 0.1; done
  display=":$(cat "$d.display")"
  DISPLAY=$display "$bin" --autoplay --seed 3 --size 270x480 --data-dir "$d" --stats "$d.json" \
    >/dev/null 2>"$d.err" &
  pid=$!
  # The bot's first sale: the connection fails once the shop has paid for some of its gems,
  # while others are still in the air.
  for _ in $(seq 1200); do
    grep -q ': selling at' "$d.err" && break
    sleep 0.05
  done
  sleep 0.8
  case $how in
    server) kill "$server" ;;
    *) DISPLAY=$display python3 "$here/close_window.py" "$pid" "$how" ;;
  esac
  # A game that hangs instead must not hang the test: the kill fails the status check.
  bash -c 'sleep 30 && kill -KILL "$1" 2>/dev/null' watchdog "$pid" &
  watchdog=$!
  wait "$pid"
  status=$?
  kill "$watchdog" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  check "$how: it was selling" "grep -q ': selling at' '$d.err'"
  check "$how: exit status 1, no abort (was $status)" \
    "[ $status -eq 1 ] && ! grep -q 'double free\|corruption' '$d.err'"
  check "$how: left through the pause" "grep -q 'leaving the game with the' '$d.err'"
  saved=$(facts "$d/save_data.data")
  echo "  saved: $saved"
  check "$how: the shop's payments are in the file" \
    "echo '$saved' | grep -q ' money=[1-9]'"
  check "$how: the money shown is the money saved" \
    "[ -f '$d.json' ] && [ \"\$(stat '$d.json')\" = \"\$(echo '$saved' | sed 's/ scene=.*//')\" ]"
  check "$how: sold gems are out of the file" "echo '$saved' | grep -q 'gems_add_up=True'"
  if [ $fail -ne 0 ]; then
    ls -la "$d"
    grep -v '^bot \|^tween\|^index\|grounded\|player entered' "$d.err" | tail -20
  fi
done
exit $fail
