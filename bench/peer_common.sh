# Shared by the scripts that time kestrovan beside its peers (sourced, with
# the script's arguments; uses_meshio=1 before it when meshio is needed):
# the release kestrovan ($kv, the first argument or build/release/kestrovan),
# the checks that the peers are installed, the work folder $work, box.geo
# (the 100 x 100 x 100 transfinite hexahedral box, 1,030,301 nodes) and
# vbox.geo (the same box with its volume as a physical group, so gmsh writes
# the hexahedra alone), large_drive (a drive
# root of the program's own that starts it with the 2,000,000-row model
# size), kv_counts (what a run of the program read), and from
# best_of_three.sh timed_run, versus and alone: every figure is a median of
# interleaved whole processes beside the peer on the same files, and a failed
# run of either side fails the script.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kv=${1:-$root/build/release/kestrovan}
[ -x "$kv" ] || { echo "kestrovan release binary not found ($kv); build it first" >&2; exit 2; }
# The runs happen in a work folder: relative paths are taken from here.
kv=$(cd "$(dirname "$kv")" && pwd)/$(basename "$kv")
command -v gmsh >/dev/null || { echo "gmsh not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not installed (apt-get install time)" >&2; exit 2; }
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
{ cat "$work/box.geo"; echo 'Physical Volume("box") = {v[1]};'; } > "$work/vbox.geo"

. "$root/bench/best_of_three.sh"

# large_drive [ROWS]: the program runs on a drive root of its own
# ($work/drive) whose settings file starts it with the second preset,
# 2,000,000 rows (the default holds 1,000,000 rows, and the 100^3 box has
# 1,030,301 nodes), or ROWS rows and node numbers when given. A first run
# writes the default settings file.
large_drive() {
  export KESTROVAN_DRIVE="$work/drive"
  mkdir -p "$KESTROVAN_DRIVE"
  printf 'c=0\nend\n' > "$work/first.kva"
  (cd "$work" && "$kv" first.kva >/dev/null) || { echo "kestrovan failed on a two-line script" >&2; exit 1; }
  local ini
  ini=$(find "$KESTROVAN_DRIVE" -name '*.ini' | head -1)
  [ -n "$ini" ] || { echo "kestrovan wrote no settings file under $KESTROVAN_DRIVE" >&2; exit 1; }
  sed -i 's/^Shoki=1/Shoki=2/' "$ini"
  # The first set of sizes in the file is the second preset's.
  local key
  if [ -n "${1:-}" ]; then
    for key in node_ele_max node_num_max node_ele_dat; do
      sed -i "0,/^$key=[0-9]*/s//$key=$1/" "$ini"
    done
  fi
}

# kv_counts SCRIPT: "nodes elements" of the model after a run of SCRIPT (in
# $work): its last line, "end", gives way to a warning line with the largest
# node number and the element count (gmsh numbers its nodes from 1 on, so
# the largest number is the count). Fails when the run fails.
kv_counts() {
  local c="$work/counted_$1" out
  sed '/^end$/d' "$work/$1" > "$c"
  printf 'warning,"kv_counts "+nodemax+" "+elemmax\nend\n' >> "$c"
  out=$(cd "$work" && "$kv" "$c") || { echo "kestrovan failed on $1" >&2; printf '%s\n' "$out" | tail -5 >&2; exit 1; }
  printf '%s\n' "$out" | tr -d '\r' | awk '{ for (i = 1; i < NF - 1; i++) if ($i == "kv_counts") { print $(i + 1), $(i + 2); f = 1 } } END { exit !f }' | tail -1 ||
    { echo "no counts in the output of $1:" >&2; printf '%s\n' "$out" | tail -5 >&2; exit 1; }
}

# check_counts SCRIPT FILE FORMAT: kestrovan's counts after SCRIPT beside
# meshio's reading of FILE; different counts fail the script.
check_counts() {
  local k m
  k=$(kv_counts "$1")
  m=$(mcounts "$work/$2" "$3")
  printf '%-52s %s\n' "counts (nodes elements): kestrovan" "$k" "counts (nodes elements): meshio" "$m"
  [ "$k" = "$m" ] || { echo "the counts differ" >&2; exit 1; }
}

# kv_check SCRIPT NODES ELEMENTS: kestrovan's counts after SCRIPT must be these.
kv_check() {
  local k
  k=$(kv_counts "$1")
  printf '%-52s %s (expected %s %s)\n' "counts (nodes elements): kestrovan" "$k" "$2" "$3"
  [ "$k" = "$2 $3" ] || { echo "the counts differ" >&2; exit 1; }
}

# read_vs_meshio FILE FORMAT: kestrovan running a two-line script that reads
# $work/FILE (its extension choosing the reader) beside python3 reading the
# same file with meshio, after their counts are found equal.
read_vs_meshio() {
  local name=${1%.*} ext=.${1##*.}
  printf 'input_file,%s,%s\nend\n' "$name" "$ext" > "$work/read_$name.kva"
  check_counts "read_$name.kva" "$1" "$2"
  kcmd=("$kv" "read_$name.kva")
  pcmd=("$py" -c 'import sys, meshio; meshio.read(sys.argv[1], file_format=sys.argv[2])' "$1" "$2")
  versus "kestrovan read_$name.kva ($1)" "python3 meshio.read (the same $1)"
}

# mcounts FILE [FORMAT]: "points cells" of meshio's reading of FILE.
mcounts() {
  "$py" - "$1" "${2:-}" <<'PY'
import sys, meshio
m = meshio.read(sys.argv[1], file_format=sys.argv[2] or None)
print(len(m.points), sum(len(c.data) for c in m.cells))
PY
}

# The script lines of the box of c x c x c hexahedra of unit size, one node
# row copied into a grid and one element copied along x, y and z.
box_lines() {
  local c=$1 p l
  p=$((c + 1))
  l=$((p * p))
  cat <<KVA
h=1/$c
node,1,0,0,0
nodecopy,$p,1,1,1,1,h,0,0
nodecopy,$p,$p,1,$p,1,0,h,0
nodecopy,$p,$l,1,$l,1,0,0,h
elem,1,2,$((p + 2)),$((p + 1)),$((l + 1)),$((l + 2)),$((l + p + 2)),$((l + p + 1))
elemcopy,$c,1,-1
elemcopy,$c,$p,-$c
elemcopy,$c,$l,-$((c * c))
KVA
}

# gmsh's two command files for mesh $2 in folder $1: $2_print.geo prints the
# picture at the program's view (angles and size), $2_leave.geo only reads
# the mesh, so their difference is the picture's cost.
gmsh_picture_geos() {
  local work=$1 m=$2
  cat > "$work/${m}_print.geo" <<GEO
General.Trackball = 0;
General.RotationX = 30; General.RotationY = 20; General.RotationZ = 10;
General.GraphicsWidth = 1000; General.GraphicsHeight = 653;
Mesh.SurfaceFaces = 1;
Print "${m}_gmsh.png";
Exit;
GEO
  printf 'Exit;\n' > "$work/${m}_leave.geo"
}
