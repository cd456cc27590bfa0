#!/usr/bin/env bash
# Installs what is missing, builds the test build with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-deps.sh"
build="$top/build/test"
# Objects are keyed relative to the checkout, so a fresh clone reuses the
# compiler cache of an earlier one.
export CCACHE_BASEDIR="$top"
# Line tables are all a sanitizer report needs; full debug information
# doubles the objects and the link. Shards spare a process start per test.
# The benchmarks are a release build's (.ci/run builds them there).
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=OFF -DKV_TEST_SHARDS=24 -DKV_WERROR=ON
jobs=$(nproc)
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
