# Shared by the scripts that time kestrovan beside its peers (sourced, with
# the script's arguments; uses_meshio=1 before it when meshio is needed):
# the release kv_bench ($bench, the first argument or the default build) and
# the kestrovan program beside it ($kv),
# the checks that the peers are installed, the work folder, the 100 x 100 x
# 100 transfinite hexahedral box that gmsh meshes once into $work/box.msh,
# the 90^3 box wbox.geo of the whole-process runs, best(), the best of three wall times,
# mread FILE FORMAT, meshio's best of three reads of a file (the import of
# the module not counted; 0 when meshio cannot read it; mread_counts also
# gives the point and cell counts), and row and ratio, the printed lines.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$root/build/release/bench/kv_bench}
[ -x "$bench" ] || { echo "kv_bench release binary not found; build it first" >&2; exit 2; }
# The runs happen in a work folder: relative paths are taken from here.
bench=$(cd "$(dirname "$bench")" && pwd)/$(basename "$bench")
kv=$(cd "$(dirname "$bench")/.." && pwd)/kestrovan
[ -x "$kv" ] || { echo "kestrovan not found beside $bench; build it first" >&2; exit 2; }
command -v gmsh >/dev/null || { echo "gmsh not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
py=/usr/bin/python3
if [ "${uses_meshio:-0}" = 1 ]; then
  "$py" -c 'import meshio' 2>/dev/null ||
    { echo "meshio not installed (scripts/install-deps.sh installs python3-meshio)" >&2; exit 2; }
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/box.geo" <<'GEO'
Point(1) = {0, 0, 0};
l[] = Extrude {1, 0, 0} { Point{1}; Layers{100}; };
s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{100}; Recombine; };
v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{100}; Recombine; };
GEO
# vbox.geo, the same box with its volume as a physical group (gmsh then
# writes the hexahedra alone).
{ cat "$work/box.geo"; echo 'Physical Volume("box") = {v[1]};'; } > "$work/vbox.geo"
(cd "$work" && gmsh -3 box.geo -format msh22 -o box.msh >/dev/null)
# wbox.geo: a 90 x 90 x 90 box (729,000 hexahedra, 753,571 nodes) with its
# volume as a physical group, for the whole-process runs: the program's
# default capacity holds it, the 100^3 box's 1,030,301 nodes it does not.
sed 's/Layers{100}/Layers{90}/g' "$work/vbox.geo" > "$work/wbox.geo"

. "$root/bench/best_of_three.sh"

# mread_counts FILE [FORMAT]: "seconds points cells", meshio's best of three
# reads (format guessed from the name without FORMAT); "0 0 0" and the
# reason when meshio cannot read the file.
mread_counts() {
  /usr/bin/python3 - "$1" "${2:-}" <<'PY'
import sys, time, meshio
best, m = None, None
try:
    for _ in range(3):
        t = time.perf_counter()
        m = meshio.read(sys.argv[1], file_format=sys.argv[2] or None)
        t = time.perf_counter() - t
        best = t if best is None or t < best else best
    print(f"{best:.3f} {len(m.points)} {sum(len(c.data) for c in m.cells)}")
except Exception as e:
    print(f"meshio cannot read {sys.argv[1]}: {type(e).__name__} {e}", file=sys.stderr)
    print("0 0 0")
PY
}
mread() { mread_counts "$@" | cut -d' ' -f1; }

row() { printf '%-46s %8.3f s\n' "$1" "$2"; }
ratio() { awk -v k="$2" -v g="$3" -v t="$1" 'BEGIN { printf "%-46s %8.2f x\n", t, (g > 0 ? k / g : 0) }'; }

# versus KLABEL PLABEL: the whole processes in the arrays kcmd (kestrovan)
# and pcmd (the peer), each run in $work on the same files, five rounds
# interleaved (the first to run alternates); prints both medians and the
# ratio. Any failed run fails the script.
versus() {
  local i kt=() pt=()
  for i in 1 2 3 4 5; do
    if [ $((i % 2)) = 1 ]; then
      (cd "$work" && timed_run "$work/k.t" "${kcmd[@]}") || exit 1
      (cd "$work" && timed_run "$work/p.t" "${pcmd[@]}") || exit 1
    else
      (cd "$work" && timed_run "$work/p.t" "${pcmd[@]}") || exit 1
      (cd "$work" && timed_run "$work/k.t" "${kcmd[@]}") || exit 1
    fi
    kt+=("$(tail -1 "$work/k.t" | cut -d' ' -f1)")
    pt+=("$(tail -1 "$work/p.t" | cut -d' ' -f1)")
  done
  local km pm
  km=$(printf '%s\n' "${kt[@]}" | sort -g | sed -n 3p)
  pm=$(printf '%s\n' "${pt[@]}" | sort -g | sed -n 3p)
  row "$1 (whole process, median of 5)" "$km"
  row "$2 (whole process, median of 5)" "$pm"
  ratio "ratio kestrovan / peer (whole processes)" "$km" "$pm"
}
