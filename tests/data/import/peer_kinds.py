# Meshes of every element kind gmsh makes, written by gmsh as .msh (2.2),
# .vtk and .unv, and by meshio as VTK 4.2 and 5.1; beside each, meshio's
# reading of gmsh's VTK file (.cells) and of its .msh file (.msh.cells) as
# the truth: one line per cell, its type and its points counted from 1
# (vertices left out).
# Also gmsh's .inp, .bdf and .stl of each case.
# Usage: python3 peer_kinds.py <folder> [mesh size [case ...]]
import os
import subprocess
import sys

import meshio
import meshio._mesh

# meshio 5.0 knows these kinds but not their dimension.
for kind in ("wedge15", "wedge18", "pyramid13", "pyramid14"):
    meshio._mesh.topological_dimension.setdefault(kind, 3)

out = sys.argv[1]
size = sys.argv[2] if len(sys.argv) > 2 else "0.5"
only = set(sys.argv[3:])
os.chdir(out)

square = """Point(1)={0,0,0,%s}; Point(2)={2,0,0,%s}; Point(3)={2,1,0,%s}; Point(4)={0,1,0,%s};
Line(1)={1,2}; Line(2)={2,3}; Line(3)={3,4}; Line(4)={4,1};
Curve Loop(1)={1,2,3,4}; Plane Surface(1)={1};
""" % ((size,) * 4)
geos = {
    "tri": square,
    "quad": square + "Recombine Surface{1};\n",
    "hex": square + "Transfinite Surface{1}; Recombine Surface{1};\n"
                    "Extrude {0,0,1} { Surface{1}; Layers{2}; Recombine; }\n",
    "wedge": square + "Extrude {0,0,1} { Surface{1}; Layers{2}; Recombine; }\n",
    "tet": 'SetFactory("OpenCASCADE"); Box(1)={0,0,0,1,1,1}; Mesh.MeshSizeMax=%s;\n' % size,
}
# name: geometry, dimension, order, incomplete second order
cases = {
    "tri1": ("tri", 2, 1, 0), "tri2": ("tri", 2, 2, 0),
    "quad1": ("quad", 2, 1, 0), "quad8": ("quad", 2, 2, 1), "quad9": ("quad", 2, 2, 0),
    "tet1": ("tet", 3, 1, 0), "tet2": ("tet", 3, 2, 0),
    "hex1": ("hex", 3, 1, 0), "hex20": ("hex", 3, 2, 1), "hex27": ("hex", 3, 2, 0),
    "wedge1": ("wedge", 3, 1, 0), "wedge15": ("wedge", 3, 2, 1), "wedge18": ("wedge", 3, 2, 0),
}


def gmsh(*args):
    subprocess.run(["gmsh", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def truth(name, mesh):
    with open(name, "w") as f:
        for block in mesh.cells:
            if block.type == "vertex":
                continue
            for row in block.data:
                f.write(block.type + " " + " ".join(str(int(p) + 1) for p in row) + "\n")


if only:
    cases = {k: v for k, v in cases.items() if k in only}
for name, (geo, dim, order, incomplete) in cases.items():
    with open(name + ".geo", "w") as f:
        f.write(geos[geo])
        f.write("Mesh.ElementOrder=%d; Mesh.SecondOrderIncomplete=%d; Mesh %d; Mesh.MshFileVersion=2.2;\n"
                % (order, incomplete, dim))
        for ext in ("msh", "vtk", "unv", "inp", "bdf", "stl"):
            f.write('Save "%s.%s";\n' % (name, ext))
    gmsh(name + ".geo", "-")
    mesh = meshio.read(name + ".vtk")
    truth(name + ".cells", mesh)
    # gmsh orders the cells of its .msh file by entity, not as in its VTK file.
    truth(name + ".msh.cells", meshio.read(name + ".msh"))
    meshio.vtk.write(name + "_42.vtk", mesh, fmt_version="4.2", binary=False)
    meshio.vtk.write(name + "_51.vtk", mesh, fmt_version="5.1", binary=False)

if only and "pyramid" not in only:
    print(" ".join(cases))
    sys.exit(0)
# Pyramids gmsh makes only between hexahedra and tetrahedra: two of each
# order, written by meshio.
pts = [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0.5, 0.5, 1], [0.5, 0.5, -1]]
mid = lambda a, b: [(x + y) / 2 for x, y in zip(pts[a], pts[b])]
edges = [(0, 1), (1, 2), (2, 3), (3, 0), (0, 4), (1, 4), (2, 4), (3, 4)]
pts13 = pts[:5] + [mid(a, b) for a, b in edges]
mesh = meshio.Mesh(pts13, [("pyramid", [[0, 1, 2, 3, 4]]), ("pyramid13", [list(range(13))])])
for v in ("42", "51"):
    meshio.vtk.write("pyramid_" + v + ".vtk", mesh, fmt_version=v[0] + "." + v[1], binary=False)
truth("pyramid.cells", meshio.read("pyramid_42.vtk"))
print(" ".join(cases))
