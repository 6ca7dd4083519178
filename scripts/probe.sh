#!/usr/bin/env bash
# A long probe of the game as a hostile user and a failing machine would try it, on the sanitizer
# build: the driver fuzz, the monkey and the kill loop, each with a count from the command line,
# then the figures each one reports.
#
#   scripts/probe.sh [fuzz-lines] [monkey-actions] [kills] [seed]
#   scripts/probe.sh 100000 10000 600 7      # the defaults: about an hour on two cores
#
# BINGO_JOBS sets the build's parallel jobs (4 by default). Exits non-zero when any run fails.
set -uo pipefail
cd "$(dirname "$0")/.."
lines=${1:-100000}
actions=${2:-10000}
kills=${3:-600}
seed=${4:-7}
for n in "$lines" "$actions" "$kills" "$seed"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "usage: scripts/probe.sh [fuzz-lines] [monkey-actions] [kills] [seed]" >&2; exit 2; }
done

cmake --preset ci >/dev/null && cmake --build --preset ci -j "${BINGO_JOBS:-4}" >/dev/null || {
  echo "probe: the sanitizer build failed" >&2
  exit 1
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
# The fuzz asks for screenshots at made-up relative paths: the runs stand in a scratch folder, not
# in the checkout.
root=$PWD
mkdir -p "$log/cwd"

failed=0
# Runs one test binary with a filter; keeps its output and says how long it took.
run() {
  local name=$1 binary=$2 filter=$3
  local began=$SECONDS
  if (cd "$log/cwd" && "$root/$binary" --gtest_filter="$filter") >"$log/$name.txt" 2>&1; then
    echo "$name: passed in $((SECONDS - began)) s"
  else
    echo "$name: FAILED in $((SECONDS - began)) s (the last lines follow)"
    grep -v '^\[bingo\]' "$log/$name.txt" | tail -n 30
    failed=1
  fi
}

BINGO_FUZZ_LINES=$lines BINGO_FUZZ_SEED=$seed run fuzz build/ci/tests/test_e2e 'DriverFuzzTest.EveryLine*'
BINGO_MONKEY_ACTIONS=$actions BINGO_MONKEY_SEED=$seed run monkey build/ci/tests/test_e2e 'MonkeyTest.*'
BINGO_KILL_ROUNDS=$kills run kills build/ci/tests/test_unit 'StoreDurability.*'

echo
echo "figures:"
cat "$log"/*.txt | grep -E '^(driver fuzz|monkey|store durability):' | sed 's/^/  /'
if grep -l 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error:' "$log"/*.txt >/dev/null 2>&1; then
  echo "  sanitizer reports: yes (see above)"
  failed=1
else
  echo "  sanitizer reports: none"
fi
exit "$failed"
