#!/usr/bin/env python3
"""Checks that every #include "..." and <...> under a source tree follows the layer table
of docs/ARCHITECTURE.md. Prints one line per include against it
(file:line: text) and exits 1 when there is any.

usage: check_layers.py ARCHITECTURE.md SRC_DIR
"""
import os
import re
import sys
from pathlib import Path

ROW = re.compile(r"^\|\s*(\d+)\s*\|(.*)\|\s*$")
EXTRA = re.compile(r"^\|\s*(`[^|]+`)\s*\|([^|]*)\|(.*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+("([^"]+)"|<([^>]+)>)')
EVERY = re.compile(r"^every folder(?:\s+but\s+(.*))?$")
FLOORS = re.compile(r"^Bottom floors\b(.*)$")


class Users:
    """Who may include a header against the rows: the folders and files
    named, or every folder but those named."""

    def __init__(self, cell):
        names = set(re.findall(r"`([^`]+)`", cell))
        m = EVERY.match(cell)
        self.every = m is not None
        self.but = names if self.every else set()
        self.files = set() if self.every else names

    def allow(self, rel, folder):
        if self.every:
            return folder not in self.but
        return rel in self.files or folder in self.files


def read_table(doc):
    """Row of each folder, and the headers that some files may include against
    the rows (their Users), from the part of the document between
    <!-- layers --> and <!-- /layers -->. A header cell may name several
    headers; an "included by" cell names folders or files, or says "every
    folder" or "every folder but `a`, `b`"; a "why" cell gives the reason,
    and a row without one is refused. A line "Bottom floors ..." names the folders
    that no header row opens upper headers to."""
    text = doc.read_text(encoding="utf-8")
    start, end = text.find("<!-- layers -->"), text.find("<!-- /layers -->")
    if start < 0 or end < start:
        sys.exit(f"{doc}: no <!-- layers --> ... <!-- /layers --> section")
    layer, allowed, floors = {}, {}, set()
    for line in text[start:end].splitlines():
        if m := FLOORS.match(line):
            floors |= set(re.findall(r"`([^`]+)`", m.group(1)))
        elif m := ROW.match(line):
            for folder in re.findall(r"`([^`]+)`", m.group(2)):
                layer[folder] = int(m.group(1))
        elif m := EXTRA.match(line):
            if not m.group(3).strip():
                sys.exit(f"{doc}: the row of {m.group(1)} gives no reason")
            users = Users(m.group(2).strip())
            for header in re.findall(r"`([^`]+)`", m.group(1)):
                allowed[header] = users
    if not layer:
        sys.exit(f"{doc}: the layer table has no rows")
    return layer, allowed, floors


def folder_of(rel):
    """The folder of the table that a path relative to src/ is in: any */ui/
    folder is one row, otherwise the first folder counts."""
    parts = rel.split("/")
    if "ui" in parts[:-1]:
        return "*/ui"
    return parts[0] if len(parts) > 1 else ""


def resolve(path, target, src):
    """The path relative to src/ that an include names, as the compiler finds it:
    beside the including file first, then from src/; ".." folded away. None when
    it lies outside src/."""
    here = path.parent / target
    if target.startswith(("./", "../")) or here.is_file():
        full = os.path.normpath(here)
    else:
        full = os.path.normpath(src / target)
    rel = os.path.relpath(full, os.path.normpath(src))
    if rel == ".." or rel.startswith("../"):
        return None
    return Path(rel).as_posix()


def check(layer, allowed, floors, src):
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src).as_posix()
        own = folder_of(rel)
        if own not in layer:
            faults.append(f"{rel}:1: folder '{own}' is not in the layer table")
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            written = m.group(1)
            target = resolve(path, m.group(2) or m.group(3), src)
            if target is None:
                continue
            other = folder_of(target)
            floor = own in floors and other in layer and layer[other] > layer[own]
            if target in allowed and allowed[target].allow(rel, own) and not floor:
                continue
            if other not in layer:
                continue  # not one of our folders (a generated or system header)
            if other == own or layer[other] < layer[own]:
                continue
            faults.append(f"{rel}:{n}: {own}/ (row {layer[own]}) may not include "
                          f"{written} ({other}/, row {layer[other]})")
    return faults


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    layer, allowed, floors = read_table(Path(argv[1]))
    faults = check(layer, allowed, floors, Path(argv[2]))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
