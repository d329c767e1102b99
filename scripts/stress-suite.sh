#!/usr/bin/env bash
# The whole suite run again and again under a CPU load, as a busy workshop PC or a small CI
# machine gives it: every test waits for its event, so none may fail for being slow.
#   scripts/stress-suite.sh [RUNS] [CORES]
# RUNS (default 5) runs of the suite in build/ (built first), pinned to CORES cores (default all)
# with twice that many stress-ng workers on the same cores. Needs stress-ng (Debian: stress-ng).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
cores=${2:-$(nproc)}
command -v stress-ng >/dev/null || { echo "stress-ng is not installed (apt-get install stress-ng)"; exit 2; }
"$top/scripts/kes.sh" build >/dev/null
cpus="0-$((cores - 1))"
taskset -c "$cpus" stress-ng --cpu $((2 * cores)) --timeout 3600s >/dev/null 2>&1 &
load=$!
trap 'kill $load 2>/dev/null; wait $load 2>/dev/null || true' EXIT
sleep 3
failed=0
for i in $(seq 1 "$runs"); do
    start=$SECONDS
    if QT_QPA_PLATFORM=offscreen taskset -c "$cpus" ctest --test-dir "$top/build" -j "$cores" \
            --output-on-failure > "$top/build/stress-run-$i.log" 2>&1; then
        result=passed
    else
        result=FAILED; failed=1
    fi
    echo "run $i of $runs on $cores cores with $((2 * cores)) stress workers: $result in $((SECONDS - start)) s," \
         "load $(cut -d' ' -f1 /proc/loadavg) ($(grep -E 'tests passed|tests failed' "$top/build/stress-run-$i.log" | tail -1))"
done
exit $failed
