#!/usr/bin/env bash
# The element view at 1920 x 1080. First the draws as a rotation makes them
# (BM_Draw*: nodes turned, face list built again from the elements, sorted,
# painted; each picture checked for the model's pixels): the 100^3 box
# flat, shaded and as contour bands, the 1M-quad plate flat and shaded.
# Then the painters alone on ready-made faces (the 1M-quad plate flat,
# shaded and as contour bands; the 100^3 and 200^3 boxes' outer faces).
# For each case the median over five runs of the wall time and of the main
# thread's CPU time per draw, with the load average before and after, since
# the cores the painters share may be busy with other work. A case that
# fails (or is missing from the output) fails the script.
#   bench/paint_speed.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)   cores: $(nproc)"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The CSV reporter wants one set of counters a run: the groups run apart.
groups=('BM_DrawHexBox' 'BM_DrawQuadPlate' 'BM_(Paint|Contour)ShellPlate' 'BM_(Paint|Contour)HexBox')
failed=0
for cases in "${groups[@]}"; do
  names=$(QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter="$cases" --benchmark_list_tests=true)
  [ -n "$names" ] || { echo "no case matches $cases" >&2; failed=1; continue; }
  QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter="$cases" \
    --benchmark_repetitions=5 --benchmark_format=csv >>"$out" 2>/dev/null ||
    { echo "kv_bench failed on $cases" >&2; failed=1; }
  for n in $names; do
    base=${n%%/*}
    # An errored run has error_occurred "true" and the reason in the next column.
    if grep -q "^\"\?$base[/\"].*,true,\"" "$out"; then
      echo "FAILED: $base: $(grep "^\"\?$base[/\"].*,true,\"" "$out" | head -1 | sed 's/.*,true,//')" >&2
      failed=1
    elif ! grep -q "^\"\?$base[/\"].*_median\"\?," "$out"; then
      echo "FAILED: $base gave no median" >&2
      failed=1
    fi
  done
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %12s %16s\n' case "wall (ms)" "main CPU (ms)"
awk -F, '$1 ~ /_median"?$/ { n = $1; gsub(/"|\/iterations:[0-9]+_median/, "", n); printf "%-34s %12.1f %16.1f\n", n, $3, $4 }' "$out"
exit "$failed"
