#!/usr/bin/env python3
"""Draws the help window's pictures into help/Picture (standard library only).

Each picture is a small drawing of what its help topic shows (a window with
its panels, a script, a mesh, an arc of elements, a selection). PNG, GIF
(LZW) and baseline JPEG are written by the encoders below.
Grabs of the program replace drawings: the ui test HelpPictures.GrabWindows
(windows) and the e2e test HelpPictures.GrabModels (the topics' example models
run from the script window and drawn) save them into KV_HELP_PICTURE_DIR (GIF
ones as PPM), and --grabs <that folder> takes them in:
  KV_HELP_PICTURE_DIR=/tmp/g QT_QPA_PLATFORM=offscreen build/test/tests/kv_ui_tests \
      --gtest_filter=HelpPictures.GrabWindows
  KV_HELP_PICTURE_DIR=/tmp/g QT_QPA_PLATFORM=offscreen build/test/tests/kv_e2e_tests \
      --gtest_filter=HelpPictures.GrabModels
  python3 scripts/make_help_pictures.py --grabs /tmp/g
The English set (shown in English mode) is grabbed with KV_HELP_PICTURE_LANG=en
set for both tests and written beside the Japanese one, "_e" before each
extension:
  python3 scripts/make_help_pictures.py --english --grabs /tmp/g_en
Run: python3 scripts/make_help_pictures.py [--english] [--grabs folder] [out-folder]
"""
import math
import os
import struct
import sys
import zlib

BG = (236, 233, 216)
TITLE = (10, 36, 106)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (160, 160, 160)
BLUE = (40, 90, 200)
RED = (210, 30, 30)
GREEN = (30, 150, 60)
YELLOW = (250, 220, 60)
MESH = (90, 160, 220)


class Canvas:
    def __init__(self, w, h, fill=BG):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y * self.w + x] = list(c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1 - 1, y0, c)
        self.line(x0, y1 - 1, x1 - 1, y1 - 1, c)
        self.line(x0, y0, x0, y1 - 1, c)
        self.line(x1 - 1, y0, x1 - 1, y1 - 1, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def dot(self, x, y, c, r=2):
        self.rect(x - r, y - r, x + r + 1, y + r + 1, c)

    def rows(self):
        return [self.px[y * self.w:(y + 1) * self.w] for y in range(self.h)]


def window(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, BG)
    c.frame(x0, y0, x1, y1, GREY)
    c.rect(x0 + 1, y0 + 1, x1 - 1, y0 + 14, TITLE)
    for i in range(3):
        c.rect(x1 - 13 - 12 * i, y0 + 3, x1 - 4 - 12 * i, y0 + 12, BG)


def mesh(c, x0, y0, nx, ny, step, colour=MESH, mark=None):
    for j in range(ny):
        for i in range(nx):
            x, y = x0 + i * step, y0 + j * step
            if mark and (i, j) in mark:
                c.rect(x + 1, y + 1, x + step, y + step, mark[(i, j)])
            c.frame(x, y, x + step + 1, y + step + 1, colour)
    for j in range(ny + 1):
        for i in range(nx + 1):
            c.dot(x0 + i * step, y0 + j * step, BLACK, 1)


def arc(c, cx, cy, r0, r1, deg, n):
    for k in range(n + 1):
        a = math.radians(deg * k / n)
        ca, sa = math.cos(a), -math.sin(a)
        c.line(cx + round(r0 * ca), cy + round(r0 * sa), cx + round(r1 * ca), cy + round(r1 * sa), MESH)
    for r in (r0, (r0 + r1) // 2, r1):
        for k in range(n * 8):
            a0, a1 = math.radians(deg * k / (n * 8)), math.radians(deg * (k + 1) / (n * 8))
            c.line(cx + round(r * math.cos(a0)), cy - round(r * math.sin(a0)),
                   cx + round(r * math.cos(a1)), cy - round(r * math.sin(a1)), MESH)


def text_lines(c, x0, y0, widths, indents=None, colour=BLACK):
    for i, w in enumerate(widths):
        ind = (indents[i] if indents else 0) * 12
        c.rect(x0 + ind, y0 + i * 12, x0 + ind + w, y0 + i * 12 + 5, colour)


def draw(kind, w=240, h=170):
    c = Canvas(w, h, WHITE)
    window(c, 0, 0, w, h)
    if kind == "main":
        c.rect(1, 15, w - 1, 27, BG)
        for i in range(6):
            c.rect(6 + 30 * i, 18, 28 + 30 * i, 24, GREY)
        c.rect(6, 32, 60, h - 6, (214, 222, 236))
        c.rect(66, 32, w - 6, h - 6, BLACK)
        mesh(c, 90, 60, 6, 3, 20)
    elif kind == "panel":
        c.rect(8, 24, w - 8, h - 8, (214, 222, 236))
        for i in range(5):
            c.rect(16, 32 + 24 * i, 70, 44 + 24 * i, GREY)
            c.rect(80, 32 + 24 * i, w - 16, 44 + 24 * i, WHITE)
            c.frame(80, 32 + 24 * i, w - 16, 44 + 24 * i, GREY)
    elif kind in ("script", "indent", "debug"):
        c.rect(6, 22, w - 6, h - 6, WHITE)
        c.frame(6, 22, w - 6, h - 6, GREY)
        text_lines(c, 12, 28, [90, 60, 70, 50, 80, 30, 60, 40, 70, 30],
                   [0, 1, 2, 2, 1, 0, 1, 2, 1, 0] if kind == "indent" else None, BLUE)
        if kind == "debug":
            c.rect(7, 62, w - 7, 70, YELLOW)
            c.rect(8, 63, 14, 69, RED)
    elif kind == "mesh":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        mesh(c, 30, 40, 8, 4, 22)
    elif kind == "boundary":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        mesh(c, 20, 45, 4, 4, 20)
        mesh(c, 100, 45, 5, 4, 20, GREEN)
        c.line(100, 45, 100, 125, RED)
    elif kind == "cross":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        mesh(c, 20, 45, 4, 4, 20)
        mesh(c, 110, 45, 5, 4, 20, GREEN)
        c.line(92, 60, 118, 110, RED)
        c.line(92, 110, 118, 60, RED)
    elif kind == "select":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        mesh(c, 30, 40, 8, 4, 22, MESH, {(2, 1): RED, (3, 1): RED, (2, 2): RED, (3, 2): RED})
    elif kind == "nodes":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        for j in range(5):
            for i in range(9):
                c.dot(30 + 22 * i, 40 + 22 * j, YELLOW if i < 3 else GREEN, 2)
    elif kind == "face":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        mesh(c, 60, 50, 4, 3, 30)
        c.line(60, 50, 180, 50, RED)
        c.line(60, 49, 180, 49, RED)
    elif kind == "click":
        c.rect(1, 15, w - 1, h - 1, BLACK)
        mesh(c, 30, 40, 8, 4, 22, MESH, {(4, 2): YELLOW})
        c.rect(150, 95, 160, 110, WHITE)
        c.line(150, 95, 165, 110, WHITE)
    elif kind.startswith("arc"):
        c.rect(1, 15, w - 1, h - 1, BLACK)
        deg = int(kind[3:])
        arc(c, w // 2, 100 if deg < 360 else 95, 20, 60, deg, deg // 30)
    elif kind == "solver":
        c.rect(8, 24, w - 8, h - 8, (214, 222, 236))
        for i in range(4):
            c.rect(16, 32 + 26 * i, 120, 46 + 26 * i, WHITE)
            c.frame(16, 32 + 26 * i, 120, 46 + 26 * i, GREY)
        c.rect(140, h - 40, w - 16, h - 16, GREY)
    elif kind == "launch":
        c.rect(8, 24, w - 8, h - 8, (214, 222, 236))
        for j in range(3):
            for i in range(4):
                c.rect(14 + 55 * i, 32 + 40 * j, 62 + 55 * i, 64 + 40 * j, (110, 175, 175))
    return c


PICTURES = {
    "sansho_para_panel.jpg": "panel", "test_autoindent.jpg": "indent", "test_start.gif": "main",
    "test_image_3.gif": "mesh", "test_image_7.gif": "main", "test_image_8.gif": "mesh",
    "Elem_SEL.gif": "select", "mesh_kyoukai_setten_2023.gif": "boundary", "Mesh_kyoukai_batu.gif": "cross",
    "setumei_1A.png": "main", "Image_hyoujikanren_1.png": "panel", "yomikomi_3.gif": "mesh",
    "en-90-180-360.gif": "arc360", "rcover.gif": "arc180", "rcover_ira.gif": "arc90",
    "rcover_h.gif": "arc180", "rcover_rkaku.gif": "arc90", "youso_3.gif": "mesh",
    "test_nodecopy.gif": "nodes", "Elem_men_bangou_1.gif": "face", "Sort_cut_1.gif": "main",
    "test_nodefill.gif": "nodes", "Image_dclick_e.png": "click", "Image_click_e2.png": "click",
    "Image_click_e.gif": "click", "set_solver_1.png": "solver", "scrpiw_2g_2023.gif": "script",
    "debug_2x.jpg": "debug", "setten_1.png": "boundary", "teikei_1.gif": "script",
    "jikkou_6.jpg": "script", "copy_paste.gif": "script", "test_image_touroku.gif": "launch",
    "double_click.gif": "click", "yomikomi.jpg": "mesh", "Image_NodeSEL_Image.gif": "nodes",
    "Image_Debug_2.jpg": "debug", "debug_1_2023_gif.gif": "debug",
}


def png(c):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in c.rows())

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", c.w, c.h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def gif(c):
    colours = sorted({tuple(p) for p in c.px})
    if len(colours) > 256:
        raise ValueError("more than 256 colours")
    index = {col: i for i, col in enumerate(colours)}
    palette = colours + [(0, 0, 0)] * (256 - len(colours))
    data = [index[tuple(p)] for p in c.px]
    # LZW, 8-bit minimum code size; the table restarts at 4096 codes.
    clear, end = 256, 257
    out, bits, nbits = bytearray(), 0, 0
    size = 9

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 255)
            bits >>= 8
            nbits -= 8
    table = {(i,): i for i in range(256)}
    nxt = 258
    emit(clear)
    cur = (data[0],)
    for k in data[1:]:
        key = cur + (k,)
        if key in table:
            cur = key
            continue
        emit(table[cur])
        if nxt < 4096:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(256)}
            nxt, size = 258, 9
        cur = (k,)
    emit(table[cur])
    emit(end)
    if nbits:
        out.append(bits & 255)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + bytes(out[i:i + 255]) for i in range(0, len(out), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", c.w, c.h, 0xF7, 0, 0) + bytes(v for p in palette for v in p)
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, c.w, c.h, 0) + b"\x08" + blocks + b"\x00\x3b")


ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
          60, 61, 54, 47, 55, 62, 63]
QL = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29,
      51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121,
      120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
QC = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99,
      99, 99, 99, 99] + [99] * 32
DC_L = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_C = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_L = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738"
    "393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4"
    "a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_C = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35"
    "363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a9293949596979899"
    "9aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def huff_codes(spec):
    counts, symbols = spec
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def jpeg(c):
    cos = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
    scale = [math.sqrt(0.5) if u == 0 else 1.0 for u in range(8)]
    tables = [(QL, huff_codes(DC_L), huff_codes(AC_L)), (QC, huff_codes(DC_C), huff_codes(AC_C))]
    out, acc, nacc = bytearray(), 0, 0

    def put(code, length):
        nonlocal acc, nacc
        acc = (acc << length) | code
        nacc += length
        while nacc >= 8:
            b = (acc >> (nacc - 8)) & 255
            out.append(b)
            if b == 255:
                out.append(0)
            nacc -= 8
        acc &= (1 << nacc) - 1

    def magnitude(v):
        n = abs(v).bit_length()
        return n, (v if v >= 0 else v + (1 << n) - 1)

    def block(samples, comp, prev):
        q, dc, ac = tables[comp]
        rowt = [[sum(samples[y * 8 + x] * cos[u][x] for x in range(8)) for u in range(8)] for y in range(8)]
        coef = [0] * 64
        for v in range(8):
            for u in range(8):
                s = sum(rowt[y][u] * cos[v][y] for y in range(8)) * scale[u] * scale[v] / 4
                coef[v * 8 + u] = int(round(s / q[v * 8 + u]))
        z = [coef[i] for i in ZIGZAG]
        n, bits = magnitude(z[0] - prev)
        put(*dc[n])
        if n:
            put(bits, n)
        run = 0
        for v in z[1:]:
            if v == 0:
                run += 1
                continue
            while run > 15:
                put(*ac[0xF0])
                run -= 16
            n, bits = magnitude(v)
            put(*ac[(run << 4) | n])
            put(bits, n)
            run = 0
        if run:
            put(*ac[0x00])
        return z[0]

    prev = [0, 0, 0]
    for by in range(0, c.h, 8):
        for bx in range(0, c.w, 8):
            ycc = [[], [], []]
            for y in range(by, by + 8):
                for x in range(bx, bx + 8):
                    r, g, b = c.px[min(y, c.h - 1) * c.w + min(x, c.w - 1)]
                    ycc[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
                    ycc[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
                    ycc[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
            for k in range(3):
                prev[k] = block(ycc[k], 0 if k == 0 else 1, prev[k])
    if nacc:
        put((1 << (8 - nacc)) - 1, 8 - nacc)

    def seg(marker, data):
        return marker + struct.pack(">H", len(data) + 2) + data
    head = b"\xff\xd8" + seg(b"\xff\xe0", b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0")
    head += seg(b"\xff\xdb", b"\x00" + bytes(QL[i] for i in ZIGZAG) + b"\x01" + bytes(QC[i] for i in ZIGZAG))
    head += seg(b"\xff\xc0", struct.pack(">BHHB", 8, c.h, c.w, 3) + b"\x01\x11\x00\x02\x11\x01\x03\x11\x01")
    for cls_id, (counts, symbols) in ((0x00, DC_L), (0x10, AC_L), (0x01, DC_C), (0x11, AC_C)):
        head += seg(b"\xff\xc4", bytes([cls_id]) + bytes(counts) + bytes(symbols))
    head += seg(b"\xff\xda", b"\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00")
    return head + bytes(out) + b"\xff\xd9"


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(path + ": not an 8-bit P6 PPM")
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + 3 * w * h]
    c = Canvas(w, h)
    c.px = [[pixels[i], pixels[i + 1], pixels[i + 2]] for i in range(0, 3 * w * h, 3)]
    if len({tuple(p) for p in c.px}) > 256:
        # A 6x6x6 cube and 40 greys: at most 256 colours for the GIF palette,
        # greys (faces, text edges) kept grey.
        def level(p):
            r, g, b = p
            if max(r, g, b) - min(r, g, b) < 16:
                v = round((r + g + b) / 3 * 39 / 255) * 255 // 39
                return [v, v, v]
            return [round(r * 5 / 255) * 51, round(g * 5 / 255) * 51, round(b * 5 / 255) * 51]
        c.px = [level(p) for p in c.px]
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    grabs = None
    suffix = ""
    if args[:1] == ["--english"]:
        suffix, args = "_e", args[1:]
    if args[:1] == ["--grabs"]:
        grabs, args = args[1], args[2:]
    folder = args[0] if args else os.path.join(here, "..", "help", "Picture")
    os.makedirs(folder, exist_ok=True)
    writers = {".png": png, ".gif": gif, ".jpg": jpeg}
    for name, kind in PICTURES.items():
        stem, ext = os.path.splitext(name)
        grabbed = os.path.join(grabs, stem + (".ppm" if ext == ".gif" else ext)) if grabs else None
        if grabbed and os.path.exists(grabbed):
            if ext == ".gif":
                data = gif(read_ppm(grabbed))
            else:
                with open(grabbed, "rb") as f:
                    data = f.read()
        else:
            data = writers[ext.lower()](draw(kind))
        with open(os.path.join(folder, stem + suffix + ext), "wb") as f:
            f.write(data)
    print(f"{len(PICTURES)} pictures{' (English)' if suffix else ''} in {os.path.normpath(folder)}")


if __name__ == "__main__":
    main()
