# Shared by the whole-process comparisons (sourced): the wall time of a
# command, the median of the times taken, and a file system settled before a
# measure. Needs $work, a scratch folder.

# Writes what the kernel still holds back and settles what it owes after the
# setup's copies and removals: after `sync`, the first fsync of anyone still
# pays about 15 ms on this machine's ext4 for the 100,000 files just copied
# or removed, which would be charged to the first measured tool that syncs
# (Corvane's undo log) and to none that never does. One synced file of the
# script's own takes it.
settle() {
  sync
  dd if=/dev/zero of="$work/settle" bs=1 count=1 conv=fsync status=none
  rm -f "$work/settle"
}

# Prints the wall time of "$@" in microseconds; fails loudly if the command does.
elapsed_us() {
  local start end
  start=$(date +%s%N)
  if ! "$@" >/dev/null 2>"$work/stderr"; then
    echo "failed: $*" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# The median of the numbers on standard input, separated by spaces.
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
