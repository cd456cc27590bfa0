# Meshes at a realistic size, written by gmsh as .msh (2.2), .inp, .unv and
# .vtk, and by meshio as VTK 5.1 (a form gmsh does not write): a box of about
# 250,000 tetrahedra, a box of quadratic tetrahedra, and a plate of
# quadrilaterals beside triangles, linear and quadratic. Beside each file
# meshio's reading of it (.unv, which meshio does not read: of the .msh gmsh
# wrote with it; so also an .inp meshio cannot read), one line per cell, its type and its points counted from 1.
# Prints one line per file: the file, its truth, meshio's cell count and
# reading time in seconds.
# Usage: python3 peer_large.py <folder> [size factor]
import os
import subprocess
import sys
import time

import meshio

out = sys.argv[1]
f = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
os.chdir(out)

box = """SetFactory("OpenCASCADE"); Box(1)={0,0,0,1,1,1}; Mesh.MeshSizeMax=%g;
Mesh.Algorithm3D=10; Physical Volume(1)={1};
"""
# Quadrilaterals on the left half, triangles on the right.
plate = """Point(1)={0,0,0,%g}; Point(2)={2,0,0,%g}; Point(3)={4,0,0,%g};
Point(4)={4,1,0,%g}; Point(5)={2,1,0,%g}; Point(6)={0,1,0,%g};
Line(1)={1,2}; Line(2)={2,3}; Line(3)={3,4}; Line(4)={4,5}; Line(5)={5,6}; Line(6)={6,1}; Line(7)={2,5};
Curve Loop(1)={1,7,5,6}; Plane Surface(1)={1}; Curve Loop(2)={2,3,4,-7}; Plane Surface(2)={2};
Recombine Surface{1}; Physical Surface(1)={1,2};
"""
# name: geometry, dimension, order (second order incomplete: quad8)
cases = {
    "box": (box % (0.025 * f), 3, 1),
    "box10": (box % (0.06 * f), 3, 2),
    "plate": (plate % ((0.01 * f,) * 6), 2, 1),
    "plate8": (plate % ((0.02 * f,) * 6), 2, 2),
}


def truth(name, mesh):
    with open(name, "w") as o:
        for block in mesh.cells:
            if block.type == "vertex":
                continue
            for row in block.data:
                o.write(block.type + " " + " ".join(str(int(p) + 1) for p in row) + "\n")


for name, (geo, dim, order) in cases.items():
    with open(name + ".geo", "w") as o:
        o.write(geo)
        o.write("Mesh.ElementOrder=%d; Mesh.SecondOrderIncomplete=1; Mesh %d; Mesh.MshFileVersion=2.2;\n" % (order, dim))
        for ext in ("msh", "inp", "unv", "vtk"):
            o.write('Save "%s.%s";\n' % (name, ext))
    subprocess.run(["gmsh", name + ".geo", "-"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for ext in ("msh", "inp", "vtk"):
        start = time.perf_counter()
        try:
            mesh = meshio.read(name + "." + ext)
        except (meshio.ReadError, SystemExit):  # meshio 5 reads no CPS8 from .inp, and exits
            print(name + "." + ext, name + ".msh.cells", 0, "-")
            continue
        took = time.perf_counter() - start
        truth(name + "." + ext + ".cells", mesh)
        print(name + "." + ext, name + "." + ext + ".cells", sum(len(b.data) for b in mesh.cells), "%.2f" % took)
        if ext == "vtk":
            meshio.vtk.write(name + "_51.vtk", mesh, fmt_version="5.1", binary=False)
    print(name + ".unv", name + ".msh.cells", 0, "-")
    print(name + "_51.vtk", name + ".vtk.cells", 0, "-")
