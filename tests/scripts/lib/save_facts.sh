# shellcheck shell=bash
# Sourced by the black-box tests that read a save file's progress.
# The save's progress and whether its gems add up: those in the file and those sold make the
# level's total, so no sold gem is back in the wall.
facts() {
  python3 - "$1" <<'PY'
import sys
records = {}
gem_money = 0
prices = [10, 20, 30, 50, 70, 100, 150, 200, 300, 400, 550, 800, 1000, 1500, 2000, 2500, 3500,
          5000, 6000, 8000, 10000]
for line in open(sys.argv[1], encoding='utf-8').read().split('\n')[:-1]:
    parts = line.split(';')
    records.setdefault(parts[0], parts[1:])
    if len(parts) > 3 and parts[1].startswith('gem_'):
        gem_money += prices[int(parts[3]) - 1]
total = int(records.get('gems_controller', ['0'])[0])
sold = int(records.get('gem_shop', ['0'])[0])
stats = records['player_stats']
print(f"level={stats[0]} money={stats[1]} scene={stats[2]} "
      f"tool={records['game_manager'][0]} tray={records['tray'][0]} "
      f"gems_add_up={gem_money + sold == total and total > 0}")
PY
}
stat() { python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(f\"level={s['level']} money={s['money']}\")" "$1"; }
progress_of() { echo "$1" | sed 's/ gems_add_up=.*//'; }
# Waits up to 30 s for the first sale of the game playing on data folder $1: 0 once it sold.
wait_for_sale() {
  for _ in $(seq 600); do
    grep -qE '^gem_shop;[1-9]' "$1/save_data.data" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
