#!/usr/bin/env bash
# Installs what is missing, builds the release build and runs kestrovan with the given arguments.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-deps.sh"
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target kestrovan
exec "$build/kestrovan" "$@"
