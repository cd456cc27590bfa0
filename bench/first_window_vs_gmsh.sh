#!/usr/bin/env bash
# The windowed start as a user meets it: the time from the start of the
# process to the first window it maps on the X server, kestrovan started
# without arguments (its windows, on a drive root it has started on before)
# beside gmsh opening its window on a three-line .geo. Whole processes on an
# X server of their own (Xvfb, no window manager), both pinned to the same
# two cores, interleaved so that the side that starts first alternates,
# medians (target: kestrovan's window no later than gmsh's). Each process is
# ended once its window is mapped.
#   [rounds=n] [cores=0,1] [drive=folder] bench/first_window_vs_gmsh.sh [path to kestrovan]   (default build/release/kestrovan)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
kv=${1:-$root/build/release/kestrovan}
[ -x "$kv" ] || { echo "kestrovan release binary not found ($kv); build it first" >&2; exit 2; }
kv=$(cd "$(dirname "$kv")" && pwd)/$(basename "$kv")
for tool in Xvfb xev gmsh taskset stdbuf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
cores=${cores:-0,1}
rounds=${rounds:-11}
[ "$rounds" -ge 5 ] || rounds=5

work=$(mktemp -d)
xvfb_pid=""
finish() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

# The program's own drive root, prepared by a batch run (its folders and
# settings file), so that the windowed start asks nothing first.
export KESTROVAN_DRIVE="$work/drive"
mkdir -p "$KESTROVAN_DRIVE"
# A runtime folder of its own: the running-copy markers of other copies on
# the machine (another bench, a test) do not meet these starts.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf 'c=0\nend\n' > "$work/first.kva"
(cd "$work" && "$kv" first.kva >/dev/null) || { echo "kestrovan failed on a two-line script" >&2; exit 1; }
# drive=<folder>: its files over that drive root, such as one a windowed
# session ended on (the settings keep the windows' places): later starts,
# where the figures above are first starts.
if [ -n "${drive:-}" ]; then
  [ -d "$drive/KESTOTEMP" ] || { echo "no KESTOTEMP folder in $drive" >&2; exit 2; }
  cp -r "$drive/." "$KESTROVAN_DRIVE/"
fi
printf 'Point(1) = {0, 0, 0, 0.1};\nPoint(2) = {1, 0, 0, 0.1};\nLine(1) = {1, 2};\n' > "$work/x.geo"

# first_map CMD...: prints the seconds from the start of CMD to the first
# window mapped on the server (the server's own notice of the map, read as
# it comes), then ends CMD. Fails when no window comes within 60 s.
first_map() {
  local fifo="$work/events" xev_pid pid t0 t1="" line
  rm -f "$fifo"
  mkfifo "$fifo"
  stdbuf -oL xev -root -event substructure >"$fifo" 2>/dev/null &
  xev_pid=$!
  exec 4<"$fifo"
  # xev listens once it reports a window mapped: a probe window of its own
  # (again, should it have come before xev listened on a loaded machine).
  local probe seen=""
  for _ in 1 2 3 4 5; do
    xev -geometry 8x8 >/dev/null 2>&1 &
    probe=$!
    while IFS= read -r -t 3 line <&4; do [[ $line == MapNotify* ]] && { seen=1; break; }; done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ -n "$seen" ] && break
  done
  [ -n "$seen" ] || { echo "xev does not report the windows mapped" >&2; return 1; }
  t0=$EPOCHREALTIME
  (cd "$work" && exec taskset -c "$cores" "$@" >/dev/null 2>&1) &
  pid=$!
  while IFS= read -r -t 60 line <&4; do
    if [[ $line == MapNotify* ]]; then
      t1=$EPOCHREALTIME
      break
    fi
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xev_pid" 2>/dev/null || true
  wait "$xev_pid" 2>/dev/null || true
  exec 4<&-
  [ -n "$t1" ] || { echo "no window mapped: $*" >&2; return 1; }
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One start of each before the figures: the files are in the page cache.
first_map "$kv" >/dev/null
first_map gmsh x.geo >/dev/null
load0=$(cut -d' ' -f1-3 /proc/loadavg)
kt=() gt=()
for ((i = 1; i <= rounds; i++)); do
  for side in $([ $((i % 2)) = 1 ] && echo k g || echo g k); do
    if [ "$side" = k ]; then kt+=("$(first_map "$kv")"); else gt+=("$(first_map gmsh x.geo)"); fi
  done
done
k=$(printf '%s\n' "${kt[@]}" | median)
g=$(printf '%s\n' "${gt[@]}" | median)
printf '%-52s %8s\n' "start to first mapped window (cores $cores)" "median"
printf '%-52s %8.3f s   (%s)\n' "kestrovan (the windows)" "$k" "$(printf '%s ' "${kt[@]}")"
printf '%-52s %8.3f s   (%s)\n' "gmsh x.geo (its window)" "$g" "$(printf '%s ' "${gt[@]}")"
awk -v k="$k" -v g="$g" -v n="$rounds" 'BEGIN { printf "%-52s %8.2f x   (medians of %d interleaved whole-process starts)\n", "ratio kestrovan / gmsh", k / g, n }'
echo "load before: $load0   after: $(cut -d' ' -f1-3 /proc/loadavg)"
