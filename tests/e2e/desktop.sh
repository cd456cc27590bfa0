#!/usr/bin/env bash
# Runs the desktop tests of the e2e program on an X server of their own
# (Xvfb), with the window manager named (openbox) or without one ("none").
# Usage: desktop.sh <kv_e2e_tests> <openbox|none> [screenshot folder [gtest options]]
# KV_DESKTOP_SCREEN sets the screen's size (1600x1000, the size users
# reported on, by default).
set -euo pipefail
program=$1
wm=$2
shots=${3:-}
shift $(( $# < 3 ? $# : 3 ))
screen=${KV_DESKTOP_SCREEN:-1600x1000}
for tool in Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ "$wm" = none ] || command -v "$wm" >/dev/null || { echo "$wm is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The server picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 ${screen}x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

if [ "$wm" != none ]; then
  HOME="$work" "$wm" --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/wm.log" >&2; exit 1; }
fi

export QT_QPA_PLATFORM=xcb KV_DESKTOP_WM="$wm"
[ -n "$shots" ] && mkdir -p "$shots" && export KV_DESKTOP_SHOTS="$shots"
# The desktop tests, the handlers clicked at their places, and the OpenFOAM, run, result
# and post-processing roads, the windows' contents and the volume panel once more on the real server.
"$program" --gtest_filter='Desktop.*:Handlers.*:StatusLine.*:ModelFollows.*:ToolWindows.*:FoamPanel.*:RunSlots.*:PostPanel.*:ParameterBox.*:RepeatedRuns.*:SaveDialog.*:WindowContents.*:VolumePanel.*' "$@"
