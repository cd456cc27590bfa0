#!/usr/bin/env python3
"""Copies src/ for a compiler without a CP932 execution charset.

Every narrow string or character literal that holds non-ASCII text is
rewritten with the CP932 bytes as hex escapes, so the objects carry the same
bytes a -fexec-charset=CP932 build gives. Wide, char16/32 and u8 literals are
left as they are. A file is written only when its text changed, so an
incremental build stays incremental.

usage: cp932_sources.py SRC_DIR OUT_DIR
"""
import os
import sys

HEX = set("0123456789abcdefABCDEF")
PREFIXES = {"": False, "R": True, "u8": False, "u8R": True, "u": False,
            "uR": True, "U": False, "UR": True, "L": False, "LR": True}


def _ibm_extensions():
    """Characters of the IBM extension rows (0xFA40..0xFC4B) and their bytes."""
    table = {}
    for lead in (0xFA, 0xFB, 0xFC):
        for trail in list(range(0x40, 0x7F)) + list(range(0x80, 0xFD)):
            try:
                table.setdefault(bytes([lead, trail]).decode("cp932"), bytes([lead, trail]))
            except UnicodeDecodeError:
                pass
    return table


IBM = _ibm_extensions()


def cp932(ch):
    # Python writes these characters in the NEC-selected rows (0xED, 0xEE);
    # glibc's iconv, which the GCC build uses, writes the IBM rows.
    b = ch.encode("cp932")
    return IBM.get(ch, b) if b[0] in (0xED, 0xEE) else b


def escape_bytes(data):
    return "".join("\\x%02x" % b for b in data)


def convert_body(body, quote):
    """Body of a narrow non-raw literal, escapes kept, non-ASCII as hex."""
    out = []
    i = 0
    after_hex = False
    while i < len(body):
        c = body[i]
        if c == "\\":
            nxt = body[i + 1]
            if nxt in "uU":
                n = 4 if nxt == "u" else 8
                ch = chr(int(body[i + 2:i + 2 + n], 16))
                out.append(escape_bytes(cp932(ch)))
                i += 2 + n
                after_hex = True
                continue
            j = i + 2
            if nxt == "x":
                while j < len(body) and body[j] in HEX:
                    j += 1
            elif nxt in "01234567":
                while j < len(body) and j < i + 4 and body[j] in "01234567":
                    j += 1
            out.append(body[i:j])
            after_hex = False
            i = j
            continue
        if ord(c) > 127:
            out.append(escape_bytes(cp932(c)))
            after_hex = True
        else:
            if after_hex and c in HEX:
                if quote == "'":
                    raise ValueError("hex digit after a converted character")
                out.append(quote + " " + quote)
            out.append(c)
            after_hex = False
        i += 1
    return "".join(out)


def convert_raw(body):
    out = []
    after_hex = False
    for c in body:
        if ord(c) > 127:
            out.append(escape_bytes(cp932(c)))
            after_hex = True
            continue
        if after_hex and c in HEX:
            out.append('" "')
        after_hex = False
        out.append({"\\": "\\\\", '"': '\\"', "\n": "\\n", "\t": "\\t"}.get(c, c))
    return '"' + "".join(out) + '"'


def convert(text):
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(text[i:j])
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:j])
            i = j
        elif c.isalnum() or c == "_":
            j = i
            number = c.isdigit()
            while j < n and (text[j].isalnum() or text[j] == "_" or
                             (number and (text[j] == "." or
                                          (text[j] == "'" and j + 1 < n and text[j + 1].isalnum())))):
                j += 1
            word = text[i:j]
            if not number and j < n and text[j] in "\"'" and word in PREFIXES:
                k, lit = literal(text, j, word)
                out.append(lit)
                i = k
            else:
                out.append(word)
                i = j
        elif c in "\"'":
            k, lit = literal(text, i, "")
            out.append(lit)
            i = k
        else:
            out.append(c)
            i += 1
    return "".join(out)


def literal(text, i, prefix):
    """(end, converted) of the literal whose quote is at i."""
    quote = text[i]
    narrow = prefix in ("", "R")
    if PREFIXES[prefix] and quote == '"':
        open_ = text.index("(", i)
        delim = text[i + 1:open_]
        close = text.index(")" + delim + '"', open_)
        end = close + len(delim) + 2
        body = text[open_ + 1:close]
        if narrow and any(ord(ch) > 127 for ch in body):
            return end, convert_raw(body)
        return end, prefix + text[i:end]
    j = i + 1
    while text[j] != quote:
        j += 2 if text[j] == "\\" else 1
    body = text[i + 1:j]
    if narrow and (any(ord(ch) > 127 for ch in body) or "\\u" in body or "\\U" in body):
        return j + 1, prefix + quote + convert_body(body, quote) + quote
    return j + 1, prefix + text[i:j + 1]


def main():
    src, dst = sys.argv[1], sys.argv[2]
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            try:
                new = convert(text)
            except (ValueError, IndexError, UnicodeEncodeError) as e:
                sys.exit("%s: %s" % (path, e))
            target = os.path.join(dst, rel)
            old = None
            if os.path.exists(target):
                with open(target, encoding="utf-8", errors="surrogateescape") as f:
                    old = f.read()
            if old != new:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "w", encoding="utf-8") as f:
                    f.write(new)


if __name__ == "__main__":
    main()
