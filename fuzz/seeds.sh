#!/usr/bin/env bash
# Writes the seed corpora into DIR/<format>: the test fixtures and examples,
# small decks of each format, and what the peers (gmsh, meshio) write of the
# fixtures' geometry when they are installed. Parts of a multi-file seed are
# cut by "@@@@" lines, as the targets read them.
set -euo pipefail
dir=$1
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_FUZZ_BUILD:-$top/build/fuzz}
rm -rf "$dir"
mkdir -p "$dir"/{script,settings,inp,nas,msh,dat,vtk,stl,meg,star,foam,table,unv,gmsh} \
  "$dir"/{res_frd,res_out,res_dat,res_t19,res_mag,res_vtk,res_unv,res_psf}
cp "$top"/tests/data/results/*.vtk "$dir/res_vtk/"
cp "$top"/examples/*.kva "$dir/script/"
cp "$top"/tests/data/import/*.inp "$dir/inp/"
cp "$top"/tests/data/import/*.bdf "$dir/nas/"
cp "$top"/tests/data/import/*.msh "$dir/gmsh/"
# The result listings no peer here writes, in the columns their readers read.
/usr/bin/python3 "$top/fuzz/result_seeds.py" "$dir"
# A thermal step and its structural file, as the sibling solver's series holds them.
[ -f "$dir/res_unv/unv_55_56_57" ] &&
  { cat "$dir/res_unv/unv_55_56_57"; printf '@@@@\n'; cat "$dir/res_unv/unv_55_56_57"; } > "$dir/res_unv/unv_series"
printf 'a=1\nloop,k,1,3\n  a=a*2+k\nloop_end\nif,a>5\n  node,1,a,0,0\nend_if\ninclude,a.kva\nend\n@@@@\nnode,2,1,1,1\n' > "$dir/script/loop_include.kva"

"$build/fuzz/fuzz_settings" -runs=0 >/dev/null 2>&1 || true
KV_FUZZ_SEED="$dir/settings/default" "$build/fuzz/fuzz_settings" >/dev/null 2>&1 || true

printf 'title  job\nsizing 0 2 8\nconnectivity\n         0         0         1\n         1         7         1         2         3         4         5         6         7         8\ncoordinates\n         3         8         0         1\n         1 0.0 0.0 0.0\n         2 1.0 0.0 0.0\n         3 1.0 1.0 0.0\n         4 0.0 1.0 0.0\n         5 0.0 0.0 1.0\n         6 1.0 0.0 1.0\n         7 1.0 1.0 1.0\n         8 0.0 1.0 1.0\nend option\n' > "$dir/dat/hexa.dat"
printf 'MGSC 0.001\nMGR1 1 0.0 0.0 0.0\nMGR1 2 1.0 0.0 0.0\nMGR1 3 1.0 1.0 0.0\nMGR1 4 0.0 1.0 0.0\nMGR2 1 0.0 0.0 5.0\nMMQU4 10 0 7 1 2 3 4\nMWTR3 11 0 8 1 2 3\nMCO6 12 0 9 1 2 3 1 2 3\nBOOKEND\n' > "$dir/meg/quad.meg"
printf '1 1 2 3 4 5 6 7 8 1 1\n2 1 2 3 5 1 1\n\n@@@@\n  1  0.0  0.0  0.0\n  2  1.0  0.0  0.0\n  3  1.0  1.0  0.0\n  4  0.0  1.0  0.0\n  5  0.0  0.0  1.0\n  6  1.0  0.0  1.0\n  7  1.0  1.0  1.0\n  8  0.0  1.5  3.5\n@@@@\n1 1 2 3 4 1 0 A\n3 1 2 6 5 2 0 B\n' > "$dir/star/cube.cel"
printf 'Pump A\nflow - head\nstart, id1=1, id2=20\n0.0, 35.2\n10.0, 34.8\nend\nstart,id1=2,id2=3\n1,2\nend\n' > "$dir/table/pumps.txt"
printf '(0 "fluent")\n(2 3)\n(10 (0 1 4 0))\n(10 (1 1 4 1 3)\n(\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n))\n(12 (0 1 1 0))\n(13 (0 1 1 0))\n(13 (3 1 1 3 4)(\n1 2 3 4 1 0\n))\n' > "$dir/msh/fluent.msh"
printf '2\n0 1 2 3\n 1\t2 3 4\n5\n0 0 0\n1.0 0 0 9\n0 1.5 0\n0 0 2\n1.0 2.0\n' > "$dir/msh/adventure.msh"
printf '!HEADER\n title\n!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n!ELEMENT, TYPE=361, EGRP=Solid\n1, 1,2,3,4,5,6,7,8\n!END\n' > "$dir/msh/frontistr.msh"
foam_head() { printf 'FoamFile\n{\n    version 2.0;\n    format ascii;\n    class %s;\n    object %s;\n}\n' "$1" "$2"; }
{
  foam_head vectorField points; printf '8\n(\n(0 0 0)\n(1 0 0)\n(1 1 0)\n(0 1 0)\n(0 0 1)\n(1 0 1)\n(1 1 1)\n(0 1 1)\n)\n\n@@@@\n'
  foam_head faceList faces; printf '6\n(\n4(0 3 2 1)\n4(4 5 6 7)\n4(0 1 5 4)\n4(2 3 7 6)\n4(1 2 6 5)\n4(0 4 7 3)\n)\n\n@@@@\n'
  foam_head labelList owner; printf '6\n(\n0\n0\n0\n0\n0\n0\n)\n\n@@@@\n'
  foam_head labelList neighbour; printf '0\n(\n)\n\n@@@@\n'
  foam_head polyBoundaryMesh boundary; printf '1\n(\nwalls\n{\n    type wall;\n    nFaces 6;\n    startFace 0;\n}\n)\n\n@@@@\n'
  foam_head dictionary controlDict; printf 'application icoFoam;\nstartTime 0;\nendTime 0.5;\ndeltaT 0.005;\n'
} > "$dir/foam/cube"

# Results as CalculiX writes them: a static and a heat run of one brick,
# the run's deck after the result as the reader takes it.
if command -v ccx >/dev/null; then
  w=$(mktemp -d)
  mesh='*NODE, NSET=NALL\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n*ELEMENT, TYPE=C3D8, ELSET=EALL\n1,1,2,3,4,5,6,7,8\n*NSET, NSET=BOT\n1,2,3,4\n*NSET, NSET=TOP\n5,6,7,8\n*MATERIAL, NAME=M\n*ELASTIC\n210000, 0.3\n*CONDUCTIVITY\n50\n*SOLID SECTION, ELSET=EALL, MATERIAL=M\n'
  printf "$mesh"'*BOUNDARY\nBOT,1,3\n*STEP\n*STATIC\n*BOUNDARY\nTOP,3,3,0.001\n*NODE FILE\nU\n*EL FILE\nS\n*NODE PRINT, NSET=NALL\nU\n*EL PRINT, ELSET=EALL\nS\n*END STEP\n' > "$w/s.inp"
  printf "$mesh"'*STEP\n*HEAT TRANSFER, STEADY STATE\n*BOUNDARY\nBOT,11,11,20\nTOP,11,11,100\n*NODE FILE\nNT\n*END STEP\n' > "$w/h.inp"
  # Two bricks' first modes: the eigenvalue records, in a seed of a few KB.
  printf '*NODE, NSET=NALL\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n9,0,0,2\n10,1,0,2\n11,1,1,2\n12,0,1,2\n*ELEMENT, TYPE=C3D8, ELSET=EALL\n1,1,2,3,4,5,6,7,8\n2,5,6,7,8,9,10,11,12\n*NSET, NSET=BOT\n1,2,3,4\n*MATERIAL, NAME=M\n*ELASTIC\n210000, 0.3\n*DENSITY\n7.8e-9\n*SOLID SECTION, ELSET=EALL, MATERIAL=M\n*BOUNDARY\nBOT,1,3\n*STEP\n*FREQUENCY\n3\n*NODE FILE\nU\n*END STEP\n' > "$w/f.inp"
  for j in s h f; do
    (cd "$w" && ccx "$j" >/dev/null 2>&1) && { cat "$w/$j.frd"; printf '@@@@\n'; cat "$w/$j.inp"; } > "$dir/res_frd/$j" || true
  done
  [ -f "$w/s.dat" ] && cp "$w/s.dat" "$dir/res_dat/ccx_static.dat"
  rm -rf "$w"
fi

# Results and decks ccx wrote for its own test suite (calculix-ccx-test),
# those small enough for a case: each result with its deck.
suite=/usr/share/doc/calculix-ccx-test/examples/test
if [ -d "$suite" ]; then
  unpack() { if [ -f "$1" ]; then cat "$1"; elif [ -f "$1.gz" ]; then gzip -dc "$1.gz"; else return 1; fi; }
  for f in "$suite"/*.frd*; do
    b=$(basename "$f"); b=${b%%.frd*}
    w=$(mktemp)
    # Whole seeds only: run.sh's -max_len cuts a longer one inside its deck.
    { { unpack "$suite/$b.frd" || unpack "$suite/$b.frd.ref"; } && printf '@@@@\n' && unpack "$suite/$b.inp"; } > "$w" 2>/dev/null &&
      [ "$(stat -c %s "$w")" -le 65536 ] && mv "$w" "$dir/res_frd/ccx_$b" || true
    rm -f "$w"
  done
  n=0
  for f in "$suite"/*.inp; do
    [ "$(stat -c %s "$f")" -lt 20000 ] || continue
    cp "$f" "$dir/inp/ccx_$(basename "$f")"
    n=$((n + 1)); [ $n -ge 40 ] && break
  done
fi

# The peers' files of the fixtures' geometry.
geo=$top/tests/data/import/three_kinds.geo
if command -v gmsh >/dev/null; then
  w=$(mktemp -d)
  for f in "msh22 msh/gmsh22.msh" "msh41 msh/gmsh41.msh" "inp inp/gmsh.inp" "bdf nas/gmsh.nas" \
           "vtk vtk/gmsh.vtk" "stl stl/gmsh.stl" "unv res_unv/gmsh.unv" "unv unv/gmsh.unv" \
           "msh22 gmsh/gmsh22.msh" "msh2 gmsh/gmsh2.msh" "msh1 gmsh/gmsh1.msh"; do
    set -- $f
    gmsh -3 "$geo" -format "$1" -o "$w/out" >/dev/null 2>&1 && cp "$w/out" "$dir/$2" || true
  done
  if /usr/bin/python3 -c 'import meshio' 2>/dev/null && [ -f "$dir/msh/gmsh22.msh" ]; then
    for f in "ansys msh/meshio_fluent.msh" "abaqus inp/meshio.inp" "nastran nas/meshio.nas" \
             "vtk vtk/meshio.vtk" "stl stl/meshio.stl"; do
      set -- $f
      /usr/bin/python3 - "$dir/msh/gmsh22.msh" "$w/out.${2##*.}" "$1" >/dev/null 2>&1 <<'PY' && cp "$w/out.${2##*.}" "$dir/$2" || true
import sys, meshio
m = meshio.read(sys.argv[1])
keep = ("triangle",) if sys.argv[3] == "stl" else ("triangle", "quad", "tetra", "hexahedron", "wedge", "pyramid")
m = meshio.Mesh(m.points, [c for c in m.cells if c.type in keep])
kw = {"binary": False} if sys.argv[3] in ("vtk", "stl", "ansys") else {}
meshio.write(sys.argv[2], m, file_format=sys.argv[3], **kw)
PY
    done
  fi
  rm -rf "$w"
fi
