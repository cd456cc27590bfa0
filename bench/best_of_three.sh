# Timing of whole processes for the *_vs_*.sh scripts (sourced; uses the
# folder $work for its files).
#
# timed_run FILE CMD...: runs CMD, writing "seconds peak-kB cpu-seconds" to
# FILE (wall time to the millisecond; peak resident size and user + system
# time from /usr/bin/time, the processor time telling more than the wall
# time on a loaded machine); a run that fails prints its command and error
# output and fails.
timed_run() {
  local out=$1 err t0 t1
  shift
  err=$(mktemp)
  t0=$EPOCHREALTIME
  if ! /usr/bin/time -o "$out.mem" -f '%M %U %S' "$@" >"$err" 2>&1; then
    t1=$EPOCHREALTIME
    echo "failed: $*" >&2
    tail -20 "$err" >&2
    rm -f "$err"
    return 1
  fi
  t1=$EPOCHREALTIME
  rm -f "$err"
  tail -1 "$out.mem" | awk -v a="$t0" -v b="$t1" '{ printf "%.3f %d %.2f\n", b - a, $1, $2 + $3 }' > "$out"
}

# median: the median of the numbers on standard input.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; printf "%.3f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# load: the load averages of the machine, printed beside the figures.
load() { cut -d' ' -f1-3 /proc/loadavg; }

# versus KLABEL PLABEL: the commands in the arrays kcmd (kestrovan) and pcmd
# (the peer), both whole processes run in $work on the same files, in
# $rounds rounds (5 unless set, never fewer) interleaved so that the side
# that runs first alternates. Prints the median wall time and peak memory of
# each side, the ratio of the medians and the load before and after; any
# failed run of either side fails the script, so no figure of a failed run
# is ever printed.
versus() {
  local i n=${rounds:-5} kt=() pt=() km=() pm=() kc=() pc=() l0 side a b c
  [ "$n" -ge 5 ] || n=5
  l0=$(load)
  for ((i = 1; i <= n; i++)); do
    for side in $([ $((i % 2)) = 1 ] && echo k p || echo p k); do
      if [ "$side" = k ]; then
        (cd "$work" && timed_run "$work/k.t" "${kcmd[@]}") || exit 1
      else
        (cd "$work" && timed_run "$work/p.t" "${pcmd[@]}") || exit 1
      fi
    done
    read -r a b c < "$work/k.t"; kt+=("$a"); km+=("$b"); kc+=("$c")
    read -r a b c < "$work/p.t"; pt+=("$a"); pm+=("$b"); pc+=("$c")
  done
  local kmed pmed kmem pmem kcpu pcpu
  kmed=$(printf '%s\n' "${kt[@]}" | median)
  pmed=$(printf '%s\n' "${pt[@]}" | median)
  kmem=$(printf '%s\n' "${km[@]}" | median)
  pmem=$(printf '%s\n' "${pm[@]}" | median)
  kcpu=$(printf '%s\n' "${kc[@]}" | median)
  pcpu=$(printf '%s\n' "${pc[@]}" | median)
  printf '%-52s %8s %8s %8s\n' "" "wall" "peak" "cpu"
  printf '%-52s %8.3f s %6.1f MB %6.2f s\n' "$1" "$kmed" "$(awk -v k="$kmem" 'BEGIN { print k / 1024 }')" "$kcpu"
  printf '%-52s %8.3f s %6.1f MB %6.2f s\n' "$2" "$pmed" "$(awk -v k="$pmem" 'BEGIN { print k / 1024 }')" "$pcpu"
  awk -v k="$kmed" -v p="$pmed" -v a="$kmem" -v b="$pmem" -v c="$kcpu" -v d="$pcpu" -v n="$n" 'BEGIN {
    printf "%-52s %8.2f x %6.2f x  %6s   (medians of %d interleaved whole-process runs)\n", "ratio kestrovan / peer", k / p, a / b,
      (d > 0 ? sprintf("%.2f x", c / d) : "-"), n }'
  echo "load before: $l0   after: $(load)"
}

# alone LABEL CMD...: a whole process with no peer, median of $rounds runs.
alone() {
  local label=$1 i n=${rounds:-5} t=() m=() u=() a b c
  shift
  [ "$n" -ge 5 ] || n=5
  for ((i = 1; i <= n; i++)); do
    (cd "$work" && timed_run "$work/a.t" "$@") || exit 1
    read -r a b c < "$work/a.t"; t+=("$a"); m+=("$b"); u+=("$c")
  done
  printf '%-52s %8.3f s %6.1f MB %6.2f s   (medians of %d, load %s)\n' "$label" "$(printf '%s\n' "${t[@]}" | median)" \
    "$(awk -v k="$(printf '%s\n' "${m[@]}" | median)" 'BEGIN { print k / 1024 }')" "$(printf '%s\n' "${u[@]}" | median)" "$n" "$(load)"
}
