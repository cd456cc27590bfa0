#!/usr/bin/env python3
"""Seed files of the result readers that no peer here writes: an ABAQUS
printed listing (.dat), an NEi Nastran listing (.out), a Marc post file
(.t19), an ELF result (.mag with its mesh and log), a FrontISTR AVS
result (vis_psf with its mesh) and a universal file with result datasets
55, 56 and 57, each laid out in the columns the reader reads. Parts of a seed are cut by "@@@@" lines, as the targets take them.
usage: result_seeds.py DIR   (writes DIR/res_dat, DIR/res_out, ...)"""
import os
import sys

CUT = "@@@@\n"


def at(parts):
    """A line with each text placed from its 1-based column on."""
    line = ""
    for col, text in parts:
        if len(line) < col - 1:
            line += " " * (col - 1 - len(line))
        line = line[: col - 1] + text + line[col - 1 + len(text):]
    return line + "\n"


class Line:
    def __init__(self):
        self.t = ""

    def at(self, col, text):
        if len(self.t) < col - 1 + len(text):
            self.t += " " * (col - 1 + len(text) - len(self.t))
        self.t = self.t[: col - 1] + text + self.t[col - 1 + len(text):]
        return self

    def to(self, end, x):
        s = x if isinstance(x, str) else ("%d" % x if isinstance(x, int) else "%f" % x)
        return self.at(end + 1 - len(s), s)

    def __str__(self):
        return self.t + "\n"


def abaqus_dat():
    n = lambda i, j, k: 1 + i + 3 * j + 9 * k
    t = str(Line().at(34, "N O D E   D E F I N I T I O N S")) + "  -\n" * 3
    for k in range(2):
        for j in range(3):
            for i in range(3):
                t += "%11d%15.6E%13.6E%13.6E\n" % (n(i, j, k), i, j, k)
    t += "\n" + str(Line().at(31, "E L E M E N T   D E F I N I T I O N S")) + "  -\n" * 3
    e = 0
    for j in range(2):
        for i in range(2):
            e += 1
            nodes = [n(i, j, 0), n(i + 1, j, 0), n(i + 1, j + 1, 0), n(i, j + 1, 0),
                     n(i, j, 1), n(i + 1, j, 1), n(i + 1, j + 1, 1), n(i, j + 1, 1)]
            l = Line().to(29, e)
            for q, v in enumerate(nodes, 1):
                l.to(10 * q + 30, v)
            t += str(l)
    t += "\n" + str(Line().at(4, "THE FOLLOWING TABLE IS PRINTED FOR ALL ELEMENTS WITH TYPE").at(78, "C3D8R"))
    head = Line().at(5, "ELEMENT  PT")
    for c, label in enumerate(["S11", "S22", "S33", "S12", "S13", "S23", "SP1", "SP2", "SP3", "MISES"], 1):
        head.at(12 * c + 17, label)
    head.at(143, ".")
    t += str(head) + "  -\n"
    for el in range(1, 5):
        for pt in range(1, 9):
            l = Line().to(12, el).to(16, pt)
            for c in range(1, 11):
                l.to(12 * c + 23, "%11.5E" % (c * el + 0.5 * pt))
            t += str(l)
    t += "\n" + str(Line().at(40, "N O D E   O U T P U T")) + "  -\n" * 6
    t += str(Line().at(21, "U1").at(33, "U2").at(45, "U3")) + "  -\n"
    for node in range(1, 19):
        t += "%11d%16.5E%12.5E%12.5E\n" % (node, 0.001 * node, 0.0, -0.0005 * node)
    return t + "\n"


def nei_out():
    banner = str(Line().at(92, "NEi Nastran V9"))
    # The second line carries the mark the result recognition looks for.
    t = "opening\n" + str(Line().at(92, "NEiNASTRAN VERSION 9")) + "opening\n" * 158 + banner
    t += str(Line().at(44, "G R I D   P O I N T   D A T A"))
    xy = [(0, 0), (1, 0), (1, 1), (0, 1), (2, 0), (2, 1), (0, 2)]
    for k, (x, y) in enumerate(xy, 1):
        t += str(Line().to(9, k).at(22, "0").to(40, float(x)).to(53, float(y)).to(66, 0.0))
    t += str(Line().at(5, "ELEMENT").at(70, "."))
    for e, nodes in [(1, [1, 2, 3, 4]), (2, [2, 5, 6, 3]), (3, [4, 3, 7])]:
        l = Line().to(9, e).to(22, 1)
        for end, v in zip([35, 48, 61, 74], nodes):
            l.to(end, v)
        if len(nodes) == 3:
            l.at(76, ".")
        t += str(l)
    t += str(Line().at(4, "PROPERTY")) + "-\n" + str(Line().to(9, 1).to(22, 7)) + str(Line().at(39, "I S O T R O P I C"))
    t += str(Line().at(48, "D I S P L A C E M E N T   V E C T O R"))
    for k in range(1, 8):
        t += str(Line().to(9, k).at(22, "0").to(40, 0.1 * k).to(54, 0.0).to(68, -0.05 * k).at(110, "."))
    maximum = str(Line().at(2, "MAXIMUM").at(70, "1.0"))
    t += maximum + str(Line().at(26, "S T R E S S E S   I N   Q U A D R I L A T E R A L"))
    for e in (1, 2):
        for f, nx in ((0.5, 10.0 * e), (-0.5, 2.0 * e)):
            l = Line().to(9, e) if f > 0 else Line()
            t += str(l.to(36, f).to(51, nx).to(64, 0.0).to(104, 0.0).to(117, 0.0).to(132, nx))
    t += maximum + "end\n"
    # The deck beside it.
    return t + CUT + "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nGRID,4,,0.,1.,0.\n" \
        "GRID,5,,2.,0.,0.\nGRID,6,,2.,1.,0.\nGRID,7,,0.,2.,0.\nCQUAD4,1,1,1,2,3,4\nCQUAD4,2,1,2,5,6,3\nCTRIA3,3,1,4,3,7\n"


def marc_t19(steps=3):
    f = lambda vals, w: "".join(" " * (w - len(v)) + v for v in vals)
    e = lambda v: "%13.6E" % v
    t = "title\n=beg=50200 (Post Header)\n" + f(["1", "9", "1", "9", "8", "9"], 5) + " \n=end=\n"
    t += "=beg=50300 (Nodal Coordinates)\n"
    for n in range(1, 9):
        t += f([str(n)], 5) + e(n % 2) + e(n // 3) + e(1 if n > 4 else 0) + "\n"
    t += "=end=\n=beg=50400 (Element Connectivities)\n"
    t += f(["1", "7", "1", "1", "2", "3", "4"], 5) + " \n" + f(["5", "6", "7", "8"], 5) + "\n=end=\n"
    for j in range(1, steps + 1):
        t += "Displacement\nskip\nskip\n"
        d = lambda n: e(j * n) + e(0) + e(-j)
        t += d(1) + d(2) + "\n" + d(3) + " " * 39 + "\n" + d(4) + d(5) + "\n" + d(6) + d(7) + "\n" + d(8) + "\n"
        t += "=beg=52300 (Element Nodal Data)\n"
        for k in range(1, 9):
            t += f([str(100 * j + k)], 5) + "\n"
        t += "=end=\n"
    return t


def elf_mag():
    node = lambda w, n, x, y, z: at([(1, w), (10, str(n)), (26, "%f" % x), (46, "%f" % y), (66, "%f" % z)])
    vec = lambda w, n, a, b, c: at([(1, w), (10, str(n)), (42, "%f" % a), (62, "%f" % b), (82, "%f" % c)])
    mag = "BOOK 1\n"
    for n in range(1, 6):
        mag += node("MGR1", n, n * 0.001, 0, 0)
    mag += "MQU4 1 0 7 1 2 3 4\n" + vec("M3ET ", 1, 3, 4, 12) + vec("M3GB", 5, 1, 2, 2) + "BOOK 2\n"
    for n in range(1, 6):
        mag += vec("M3GB", n, n, 2 * n, 0.5)
    mag += "BOOKEND\n"
    meg = "MGR1 1 0 0 0\nMGR1 2 1 0 0\nMGR1 3 1 1 0\nMGR1 4 0 1 0\nMGR1 5 2 0 0\nMQU4 1 0 7 1 2 3 4\nBOOKEND\n"
    return mag + CUT + meg + CUT + "head\nok\n"


def avs_psf():
    num = lambda v: "%15.7E" % v
    i8 = lambda n: "%8d" % n
    t = i8(5) + i8(2) + i8(4) + i8(0) + i8(0) + "\n"
    for n in range(1, 6):
        t += i8(n) + num(n) + num(2 * n) + num(0) + "\n"
    t += i8(1) + " 1 tet " + " ".join(i8(v) for v in (1, 2, 3, 4)) + "\n"
    t += i8(2) + " 1 tet " + " ".join(i8(v) for v in (2, 3, 4, 5)) + "\n"
    t += "2 3 1\nDISPLACEMENT, unknown\nTEMPERATURE, unknown\n"
    for n in range(1, 6):
        t += i8(n) + num(0.1 * n) + num(0.0) + num(-0.1 * n) + num(20.0 + n) + "\n"
    msh = "!HEADER\n title\n!NODE\n1,1,2,0\n2,2,4,0\n3,3,6,0\n4,4,8,0\n5,5,10,0\n" \
          "!ELEMENT, TYPE=341, EGRP=E1\n1,1,2,3,4\n2,2,3,4,5\n!END\n"
    return t + CUT + msh


def unv_results():
    """Two bricks in datasets 2411 and 2412, then the node results (dataset
    55: temperature, displacement, forces), an element result (56) and the
    element-node stresses (57), each headed by its first identification line
    as the sibling suite writes it."""
    i10 = lambda *v: "".join("%10d" % x for x in v) + "\n"
    e13 = lambda *v: "".join("%13.5E" % x for x in v) + "\n"
    d25 = lambda *v: "".join("%25.16E" % x for x in v) + "\n"
    pos = [(i, j, k) for k in (0, 1) for j in (0, 1) for i in (0, 1, 2)]
    t = "    -1\n  2411\n"
    for n, (x, y, z) in enumerate(pos, 1):
        t += i10(n, 1, 1, 11) + d25(x, y, z)
    t += "    -1\n    -1\n  2412\n"
    bricks = [[1, 2, 5, 4, 7, 8, 11, 10], [2, 3, 6, 5, 8, 9, 12, 11]]
    for e, nodes in enumerate(bricks, 1):
        t += i10(e, 115, 1, 1, 7, 8) + i10(*nodes)
    t += "    -1\n"
    ids = "NONE\n" * 4
    def node_block(head, kind, values):
        b = "    -1\n    55\n" + head + "\n" + ids + i10(1, 4, kind, 5 if kind == 1 else 8, 2, 1 if kind == 1 else 3)
        b += i10(1, 0, 1) + e13(0.0)
        for n in range(1, len(pos) + 1):
            b += i10(n) + e13(*values(n))
        return b + "    -1\n"
    t += node_block("TEMPERATURE DATASET", 1, lambda n: [20.0 + n])
    t += node_block("DISPLACEMENT DATA SET", 2, lambda n: [0.001 * n, 0.0, -0.0005 * n])
    t += node_block("TOTAL FORCE DATA SET", 2, lambda n: [n, 2.0 * n, 0.0])
    t += "    -1\n    56\nELEMENT DATASET\n" + ids + i10(1, 4, 1, 2, 2, 1) + i10(1, 0, 1) + e13(0.0)
    for e in (1, 2):
        t += i10(e, 1) + e13(100.0 * e)
    t += "    -1\n    -1\n    57\nSTRESS DATA SETS\n" + ids + i10(1, 4, 4, 2, 2, 6) + i10(1, 0, 1) + e13(0.0)
    for e in (1, 2):
        t += i10(e, 1, 8, 6)
        for k in range(8):
            t += e13(*[10.0 * e + k + 0.1 * c for c in range(6)])
    return t + "    -1\n"


def main():
    out = sys.argv[1]
    seeds = {
        "res_dat/abaqus_solids": abaqus_dat(),
        "res_out/nei_plate": nei_out(),
        "res_t19/marc_hexa": marc_t19(),
        "res_mag/elf_quad": elf_mag(),
        "res_psf/avs_tetra": avs_psf(),
        "res_unv/unv_55_56_57": unv_results(),
    }
    for name, text in seeds.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
