#!/usr/bin/env python3
"""Checks that every #include "..." under a source tree follows the layer table
of docs/ARCHITECTURE.md. Prints one line per include against it
(file:line: text) and exits 1 when there is any.

usage: check_layers.py ARCHITECTURE.md SRC_DIR
"""
import re
import sys
from pathlib import Path

ROW = re.compile(r"^\|\s*(\d+)\s*\|(.*)\|\s*$")
EXTRA = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
EVERY = None  # a header open to every folder


def read_table(doc):
    """Row of each folder, and the headers that some files may include against
    the rows (EVERY: any file), from the part of the document between
    <!-- layers --> and <!-- /layers -->."""
    text = doc.read_text(encoding="utf-8")
    start, end = text.find("<!-- layers -->"), text.find("<!-- /layers -->")
    if start < 0 or end < start:
        sys.exit(f"{doc}: no <!-- layers --> ... <!-- /layers --> section")
    layer, allowed = {}, {}
    for line in text[start:end].splitlines():
        if m := ROW.match(line):
            for folder in re.findall(r"`([^`]+)`", m.group(2)):
                layer[folder] = int(m.group(1))
        elif m := EXTRA.match(line):
            users = m.group(2).strip()
            allowed[m.group(1)] = EVERY if users == "every folder" else set(re.findall(r"`([^`]+)`", users))
    if not layer:
        sys.exit(f"{doc}: the layer table has no rows")
    return layer, allowed


def folder_of(rel):
    """The folder of the table that a path relative to src/ is in: any */ui/
    folder is one row, otherwise the first folder counts."""
    parts = rel.split("/")
    if "ui" in parts[:-1]:
        return "*/ui"
    return parts[0] if len(parts) > 1 else ""


def check(layer, allowed, src):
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
            target = m.group(1)
            if target in allowed and (allowed[target] is EVERY or rel in allowed[target]):
                continue
            other = folder_of(target)
            if other not in layer:
                continue  # not one of our folders (a generated or system header)
            if other == own or layer[other] < layer[own]:
                continue
            faults.append(f"{rel}:{n}: {own}/ (row {layer[own]}) may not include "
                          f"\"{target}\" ({other}/, row {layer[other]})")
    return faults


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    layer, allowed = read_table(Path(argv[1]))
    faults = check(layer, allowed, Path(argv[2]))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
