#!/usr/bin/env python3
"""The layering check: the real tree follows the table; a fixture tree with
one forbidden include fails, naming that file and line and nothing else.

usage: check_layers_test.py REPO_ROOT
"""
import subprocess
import sys
from pathlib import Path

root = Path(sys.argv[1])
checker = [sys.executable, str(root / "scripts/check_layers.py"), str(root / "docs/ARCHITECTURE.md")]
failed = False


def run(src):
    return subprocess.run(checker + [str(src)], capture_output=True, text=True)


real = run(root / "src")
if real.returncode != 0:
    print("src/ has includes against the table:\n" + real.stdout + real.stderr)
    failed = True

fixture = run(root / "tests/data/layering/src")
lines = fixture.stdout.splitlines()
if fixture.returncode != 1 or len(lines) != 1 or not lines[0].startswith('model/bad.cpp:3: ') \
        or '"run/dispatch.h"' not in lines[0]:
    print(f"the fixture should fail on model/bad.cpp:3 alone; exit {fixture.returncode}:\n"
          + fixture.stdout + fixture.stderr)
    failed = True

sys.exit(1 if failed else 0)
