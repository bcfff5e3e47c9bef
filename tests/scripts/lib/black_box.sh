# shellcheck shell=bash
# Sourced by the black-box tests with the test's own arguments: the game binary under test
# ($1) in $bin, a scratch folder in $dir that goes when the test ends, and
#   check NAME CONDITION
# which prints ok or FAIL for each check and goes on, so that one run names every failure; the
# test ends with `exit $fail`. `skip REASON` ends it as skipped (ctest's SKIP_RETURN_CODE), so a
# check that could not run never reads as a pass. It lives apart from the tests, so ctest does not run it as one.
set -u
bin="${1:-}"
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "usage: bash $0 GAME_BINARY (no executable at '$bin')" >&2
  exit 2
fi
dir=$(mktemp -d)
# Only the test's own shell empties it: a subshell of it that is stopped (a watchdog) may run
# the exit trap too.
main_shell=$BASHPID
trap '[ "$BASHPID" = "$main_shell" ] && rm -rf "$dir"' EXIT
fail=0
# The sourcing test reads $fail.
# shellcheck disable=SC2034
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }
skip() { echo "skipped: $1"; exit 77; }
