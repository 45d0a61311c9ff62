#!/usr/bin/env bash
# Runs random sequences of editing operations for a given time and prints
# the seeds that failed, each with the shortest run of its steps that fails
# and the command that repeats it.
#
#   bash scripts/random_ops.sh [MINUTES [STEPS [FIRST_SEED]]]
#
# Defaults: 15 minutes, 200 steps a seed, seeds from 1000 on. Needs the
# tests built in build/ (scripts/test.sh or cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-15}
steps=${2:-200}
seed=${3:-1000}
batch=10
program=build/tests/test_edit
[ -x "$program" ] || { echo "$program is missing: build the tests first" >&2; exit 1; }

end=$(( $(date +%s) + minutes * 60 ))
runs=0
failed=()
log=$(mktemp)
trap 'rm -f "$log"' EXIT
while [ "$(date +%s)" -lt "$end" ]; do
  KINBOX_RANDOM_FIRST_SEED=$seed KINBOX_RANDOM_SEEDS=$batch KINBOX_RANDOM_STEPS=$steps \
    QT_QPA_PLATFORM=offscreen "$program" --gtest_also_run_disabled_tests \
    --gtest_filter=RandomOps.DISABLED_Soak >"$log" 2>&1 || true
  runs=$(( runs + $(grep -cE '^seed [0-9]+ (passes|fails)' "$log" || true) ))
  while read -r line; do
    failed+=("$line")
  done < <(grep -E '^seed [0-9]+ fails after' "$log" || true)
  seed=$(( seed + batch ))
done

echo "Seeds run: $runs, $steps steps each; failed: ${#failed[@]}"
for line in "${failed[@]}"; do
  s=$(echo "$line" | awk '{print $2}')
  n=$(echo "$line" | awk '{print $5}')
  echo "  $line; repeat with:"
  echo "    KINBOX_RANDOM_FIRST_SEED=$s KINBOX_RANDOM_SEEDS=1 KINBOX_RANDOM_STEPS=$n" \
    "$program --gtest_also_run_disabled_tests --gtest_filter=RandomOps.DISABLED_Soak"
done
[ "${#failed[@]}" -eq 0 ]
