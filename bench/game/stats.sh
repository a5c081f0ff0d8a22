# Shared by the measuring scripts here: min and median (and largest) of a list of values.
stat_line() {  # label, values...
  local label="$1"; shift
  [ $# -gt 0 ] || return 0
  printf '%s\n' "$@" | sort -g | awk -v l="$label" '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%-44s min %9.2f  median %9.2f  max %9.2f  (n=%d)\n", l, v[1], m, v[NR], NR}'
}
