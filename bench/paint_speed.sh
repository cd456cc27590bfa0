#!/usr/bin/env bash
# The element view repainted after a rotation at 1920 x 1080 (the 1M-quad
# plate flat, shaded and as contour bands; the 100^3 and 200^3 boxes' outer
# faces): for each case the median over five runs of the wall time and of
# the main thread's CPU time per repaint, with the load average before and
# after, since the cores the painters share may be busy with other work.
#   bench/paint_speed.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)   cores: $(nproc)"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The CSV reporter wants one set of counters a run: the plate and the boxes
# (which count their faces) run apart.
for cases in 'BM_(Paint|Contour)ShellPlate' 'BM_(Paint|Contour)HexBox'; do
  QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter="$cases" \
    --benchmark_repetitions=5 --benchmark_format=csv >>"$out" 2>/dev/null ||
    { echo "kv_bench failed" >&2; exit 1; }
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %12s %16s\n' case "wall (ms)" "main CPU (ms)"
awk -F, '$1 ~ /_median"?$/ { n = $1; gsub(/"|\/iterations:[0-9]+_median/, "", n); printf "%-34s %12.1f %16.1f\n", n, $3, $4 }' "$out"
