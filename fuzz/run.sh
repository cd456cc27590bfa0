#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default
# 600), a few at a time, then prints the executions of every target. Fails
# when a target finds something or does not run.
# New corpus entries and findings go to $KV_FUZZ_OUT (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/kestrovan-fuzz), never into the tree.
#   KV_FUZZ_JOBS   targets run at once (default 3)
#   KV_FUZZ_ONLY   names of the targets to run (default all)
set -euo pipefail
secs=${1:-600}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KV_FUZZ_BUILD:-$top/build/fuzz}
out=${KV_FUZZ_OUT:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrovan-fuzz}
jobs=${KV_FUZZ_JOBS:-3}
cxx=${KV_FUZZ_CXX:-clang++-14}
cc=${cxx/clang++/clang}

command -v "$cxx" >/dev/null || { echo "$cxx not found (apt-get install clang-14)" >&2; exit 2; }
CC=$cc CXX=$cxx cmake -S "$top" -B "$build" -G Ninja -DKV_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" -j "${KV_FUZZ_BUILD_JOBS:-3}"

formats="inp nas msh dat vtk stl meg star foam table unv gmsh res_frd res_out res_dat res_t19 res_mag res_vtk res_unv res_psf"
targets="script settings"
for f in $formats; do targets="$targets import_$f"; done
[ -n "${KV_FUZZ_ONLY:-}" ] && targets=$KV_FUZZ_ONLY
mkdir -p "$out"
"$top/fuzz/seeds.sh" "$out/seeds"

# Each run sees the file system read-only but for its own folders, so no
# input can write outside them, whatever paths it names. The folder a case
# writes its files into ($TMPDIR) is a file system in memory: on a disk,
# writing and removing them took a large part of each case.
sandbox() {
  if unshare -m true 2>/dev/null; then
    unshare -m --propagation private bash -c '
      for d in /work /root /home /etc /usr /opt /var /srv; do
        [ -d "$d" ] && mount --bind "$d" "$d" && mount -o remount,bind,ro "$d"
      done
      mount --bind "$KV_SANDBOX_RW" "$KV_SANDBOX_RW" && mount -o remount,bind,rw "$KV_SANDBOX_RW"
      mount -t tmpfs -o size=256m,mode=0700 kvfuzz "$TMPDIR" ||
        echo "no file system in memory: the cases write to disk" >&2
      exec "$@"' sandbox "$@"
  else
    echo "unshare unavailable: running without the read-only sandbox" >&2
    "$@"
  fi
}

run_one() {
  local t=$1 dict name=${1#import_}
  local corpus=$out/corpus/$t work=$out/work/$t
  mkdir -p "$corpus" "$work/tmp" "$out/findings/$t"
  local before
  before=$(ls "$out/findings/$t" | wc -l)
  dict=$top/fuzz/dict/$name.dict
  # One process per corpus: no other writes to it, so it is never reread.
  local args=(-max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -reload=0
              -artifact_prefix="$out/findings/$t/" -print_final_stats=1)
  [ -f "$dict" ] && args+=(-dict="$dict")
  (cd "$work" && KV_SANDBOX_RW=$out TMPDIR=$work/tmp HOME=$work \
     sandbox "$build/fuzz/fuzz_$t" "${args[@]}" "$corpus" "$out/seeds/$name" >"$out/$t.log" 2>&1) || true
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo '?')
  local found
  found=$(( $(ls "$out/findings/$t" | wc -l) - before ))
  printf '%-16s %12s execs  %s new finding(s)\n' "$t" "$execs" "$found"
  [ "$execs" != '?' ] && [ "$found" -eq 0 ] || { tail -n 30 "$out/$t.log" >&2; return 1; }
}

echo "running $(echo $targets | wc -w) targets for ${secs}s each, $jobs at a time; output in $out"
export -f run_one sandbox
export top build out secs
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}'
