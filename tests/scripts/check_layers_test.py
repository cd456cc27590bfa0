#!/usr/bin/env python3
"""The layering check: the real tree follows the table; a fixture tree with
forbidden includes fails, naming those files and lines and nothing else,
also where a header row opens headers to every folder.

usage: check_layers_test.py REPO_ROOT
"""
import subprocess
import sys
import tempfile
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

# The fixture's forbidden includes: a row above from model/, the session from
# model/ (open to every folder but the bottom floors) also when named in angle
# brackets, beside the file or through "..", script/ from platform/.
expected = [('model/angle.cpp:3: ', '<session/session.h>'), ('model/bad.cpp:3: ', '"run/dispatch.h"'),
            ('model/folded.cpp:3: ', '"model/../session/session.h"'),
            ('model/relative.cpp:3: ', '"../session/session.h"'), ('model/store.cpp:3: ', '"session/session.h"'),
            ('platform/clock.cpp:3: ', '"script/lines.h"')]


def faults_are(result, wanted):
    lines = result.stdout.splitlines()
    return result.returncode == 1 and len(lines) == len(wanted) and all(
        line.startswith(at) and header in line for line, (at, header) in zip(lines, wanted))


fixture = run(root / "tests/data/layering/src")
if not faults_are(fixture, expected):
    print(f"the fixture should fail on {[at for at, _ in expected]} alone; exit {fixture.returncode}:\n"
          + fixture.stdout + fixture.stderr)
    failed = True

# A header row opening headers to every folder opens nothing to the bottom floors.
opened = subprocess.run([sys.executable, str(root / "scripts/check_layers.py"),
                         str(root / "tests/data/layering/LAYERS.md"), str(root / "tests/data/layering/src")],
                        capture_output=True, text=True)
if not faults_are(opened, expected):
    print(f"the bottom floors should stay closed under an open header row; exit {opened.returncode}:\n"
          + opened.stdout + opened.stderr)
    failed = True

# A row that opens a header names its reason; one without is refused.
with tempfile.TemporaryDirectory() as tmp:
    bare = Path(tmp) / "LAYERS.md"
    bare.write_text((root / "tests/data/layering/LAYERS.md").read_text(encoding="utf-8")
                    .replace("| the session and the dispatcher |", "|  |"), encoding="utf-8")
    refused = subprocess.run([sys.executable, str(root / "scripts/check_layers.py"), str(bare),
                              str(root / "tests/data/layering/src")], capture_output=True, text=True)
    if refused.returncode == 0 or "gives no reason" not in refused.stderr:
        print(f"a row without a reason should be refused; exit {refused.returncode}:\n"
              + refused.stdout + refused.stderr)
        failed = True

sys.exit(1 if failed else 0)
