#!/usr/bin/env bash
# Reading an AVS UCD result of 343,000 hexahedra (the 70 x 70 x 70 box,
# 357,911 nodes, three displacements a node) that meshio wrote: kv_bench's
# BM_ReadAvsUcdBox reading it (FrontISTR's result reader, which no script
# command of a batch run reaches; the process allocates the store as the
# program does) beside python3 reading the same file with meshio; whole
# processes, interleaved, medians; the counts of both readings must agree.
# meshio writes each line as short as its numbers; the reader takes
# FrontISTR's fixed columns, so the file is re-laid first, every number
# kept as meshio wrote it, and both sides read the re-laid file.
#   bench/avsucd_vs_meshio.sh [path to kestrovan] [path to kv_bench]
#   (defaults build/release/kestrovan and build/release/bench/kv_bench)
set -euo pipefail

uses_meshio=1
. "$(dirname "$0")/peer_common.sh"
kvb=${2:-$(dirname "$kv")/bench/kv_bench}
[ -x "$kvb" ] || { echo "kv_bench not found ($kvb); build with -DKV_BUILD_BENCH=ON" >&2; exit 2; }
kvb=$(cd "$(dirname "$kvb")" && pwd)/$(basename "$kvb")
"$py" - "$work/meshio.inp" <<'PY'
import sys, numpy as np, meshio
c = 70
p = c + 1
i, j, k = np.meshgrid(np.arange(p), np.arange(p), np.arange(p), indexing="ij")
i, j, k = (a.transpose(2, 1, 0).ravel() for a in (i, j, k))
points = np.column_stack([0.013 * i + 1e-3 * np.sin(j), -0.021 * j, 0.0007 * k * k])
g = np.arange(p ** 3).reshape(p, p, p)  # [k, j, i]
a = g[:-1, :-1, :-1].ravel()
hexa = np.column_stack([a, a + 1, a + 1 + p, a + p, a + p * p, a + 1 + p * p, a + 1 + p + p * p, a + p + p * p])
r = np.arange(1, p ** 3 + 1)
u = np.column_stack([1e-4 * (r % 101), -2.5e-4 * (r % 97), 3e-3 * (r % 13 - 6)])
meshio.write(sys.argv[1], meshio.Mesh(points, [("hexahedron", hexa)], point_data={"DISPLACEMENT": u}), file_format="avsucd")
PY
# FrontISTR's columns: number 8 wide, reals 26; a cell's number 7, its
# material 3, its kind at columns 12 to 14 and its nodes 8 wide.
awk 'NR == 1 && /^#/ { next }
  h == 0 { print; nn = $1; ne = $2; h = 1; next }
  nodes < nn { printf "%8s%26s%26s%26s\n", $1, $2, $3, $4; nodes++; next }
  cells < ne { printf "%7s%3s %s", $1, $2, $3; for (f = 4; f <= NF; f++) printf "%8s", $f; printf "\n"; cells++; next }
  NF == 4 && $1 ~ /^[0-9]+$/ { printf "%8s%26s%26s%26s\n", $1, $2, $3, $4; next }
  { print }' "$work/meshio.inp" > "$work/box.inp"
export KV_AVSUCD_FILE="$work/box.inp"
k=$("$kvb" --benchmark_filter='^BM_ReadAvsUcdBox/' --benchmark_format=json 2>/dev/null |
  "$py" -c 'import sys, json; b = json.load(sys.stdin)["benchmarks"][0]; assert "error_message" not in b, b; print(int(b["nodes"]), int(b["cells"]))')
m=$(mcounts "$work/box.inp" avsucd)
printf '%-52s %s\n' "counts (nodes elements): kestrovan, re-laid file" "$k" "counts (nodes elements): meshio, re-laid file" "$m"
[ "$k" = "$m" ] || { echo "the counts differ" >&2; exit 1; }
kcmd=("$kvb" --benchmark_filter='^BM_ReadAvsUcdBox/')
pcmd=("$py" -c 'import sys, meshio; meshio.read(sys.argv[1], file_format="avsucd")' box.inp)
versus "kv_bench BM_ReadAvsUcdBox (70^3 box, AVS UCD)" "python3 meshio.read (the same file)"
