# timed_run FILE CMD...: runs CMD with its wall time in seconds written to
# FILE; a run that fails prints its command and error output and fails.
timed_run() {
  local out=$1 err
  shift
  err=$(mktemp)
  if ! /usr/bin/time -o "$out" -f '%e %M' "$@" >"$err" 2>&1; then
    echo "failed: $*" >&2
    tail -20 "$err" >&2
    rm -f "$err"
    return 1
  fi
  rm -f "$err"
}
# best CMD...: the best of three wall times of CMD in seconds (sourced; uses
# the folder $work for the timing file). A failed run fails.
best() {
  local b="" t
  for _ in 1 2 3; do
    timed_run "$work/t" "$@" || return 1
    t=$(tail -1 "$work/t" | cut -d' ' -f1)
    if [ -z "$b" ] || awk -v a="$t" -v c="$b" 'BEGIN { exit !(a < c) }'; then b=$t; fi
  done
  echo "$b"
}
