#!/usr/bin/env bash
# The CalculiX .frd of the 100 x 100 x 100 hexahedral box (1,030,301 nodes,
# one DISP and one STRESS block): ccx makes it once from a deck with every
# node's displacement prescribed (about 40 s); then the release kestrovan
# reader on it (kv_bench, mean of 3) beside cgx reading it in batch and
# showing the stress (best of 3), and the ratio; and the von Mises pass.
#   bench/calculix_frd_vs_cgx.sh [path to kv_bench]   (default build/release/bench/kv_bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
command -v ccx >/dev/null || { echo "ccx not installed (scripts/install-deps.sh installs calculix-ccx)" >&2; exit 2; }
command -v cgx >/dev/null || { echo "cgx not installed (scripts/install-deps.sh installs calculix-cgx)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nodes numbered 1 + x + 101 (y + 101 z) on a grid of 0.01, elements in the
# same order as the bench's own box model; u = (0, 0, 0.001 z).
/usr/bin/python3 - "$work/box.inp" <<'PY'
import sys
n = 100
p = n + 1
out = open(sys.argv[1], "w")
w = out.write
w("*NODE\n")
for z in range(p):
    for y in range(p):
        for x in range(p):
            w(f"{1 + x + p * (y + p * z)},{x * 0.01:.2f},{y * 0.01:.2f},{z * 0.01:.2f}\n")
w("*ELEMENT,TYPE=C3D8,ELSET=EALL\n")
e = 0
idn = lambda x, y, z: 1 + x + p * (y + p * z)
for z in range(n):
    for y in range(n):
        for x in range(n):
            e += 1
            w(f"{e},{idn(x,y,z)},{idn(x+1,y,z)},{idn(x+1,y+1,z)},{idn(x,y+1,z)},"
              f"{idn(x,y,z+1)},{idn(x+1,y,z+1)},{idn(x+1,y+1,z+1)},{idn(x,y+1,z+1)}\n")
w("*MATERIAL,NAME=STEEL\n*ELASTIC\n210000.,0.3\n*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\n")
w("*STEP\n*STATIC\n*BOUNDARY\n")
for z in range(p):
    for y in range(p):
        for x in range(p):
            k = 1 + x + p * (y + p * z)
            w(f"{k},1,2,0.\n{k},3,3,{0.001 * z * 0.01:.8f}\n")
w("*NODE FILE\nU\n*EL FILE\nS\n*END STEP\n")
PY
start=$(date +%s)
(cd "$work" && ccx -i box >/dev/null 2>&1) || { echo "ccx failed on the box deck" >&2; exit 1; }
echo "ccx made box.frd ($(du -m "$work/box.frd" | cut -f1) MB) in $(( $(date +%s) - start )) s"

. "$root/bench/best_of_three.sh"

secs() {
  KV_BENCH_FRD="$work/box.frd" "$bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, -v n="$1" '$1 ~ n { print $3 / 1000 }'
}
kt=$(secs BM_ReadCalculixFrdBox)
km=$(secs BM_MisesCalculixBox)
# cgx in batch: read the file and show the stress (the von Mises entity of the STRESS set).
printf 'read %s\nds 2 e 7\nquit\n' "$work/box.frd" > "$work/show.fbd"
ct=$(cd "$work" && best cgx -bg show.fbd)
printf '%-44s %8.3f s   (target 1.5 s)\n' "in process: kestrovan .frd read (kv_bench, mean of 3)" "$kt"
printf '%-44s %8.3f s\n' "cgx -bg read and stress shown (best of 3)" "$ct"
awk -v k="$kt" -v c="$ct" 'BEGIN { printf "%-44s %8.2f x   (kestrovan / cgx)\n", "in-process ratio", (c > 0 ? k / c : 0) }'
printf '%-44s %8.3f s   (target 0.1 s)\n' "Mises_calculix over 1,030,301 nodes" "$km"
