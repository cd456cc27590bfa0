# best CMD...: the best of three wall times of CMD in seconds (sourced; uses
# the folder $work for the timing file).
best() {
  local b="" t
  for _ in 1 2 3; do
    /usr/bin/time -o "$work/t" -f '%e' "$@" >/dev/null 2>&1 || true
    t=$(tail -1 "$work/t")
    if [ -z "$b" ] || awk -v a="$t" -v c="$b" 'BEGIN { exit !(a < c) }'; then b=$t; fi
  done
  echo "$b"
}
