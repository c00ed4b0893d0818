#!/usr/bin/env bash
# Fuzzes the readers of outside input (fuzz/), each a libFuzzer program built
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/.
#   scripts/fuzz.sh TARGET [SECONDS]   one target, 20 minutes unless told
#   scripts/fuzz.sh all SECONDS        every target in turn (what CI runs)
#   scripts/fuzz.sh list               the targets' names
# With --keep-going after the seconds, a run goes on past finds (libFuzzer's
# fork mode), keeping each, and fails at its end: for long runs by hand.
# A target starts from its seeds (fuzz/corpus/TARGET) and what its earlier
# runs here found (build-fuzz/corpus/TARGET). A crash, a leak, undefined
# behaviour, one input taking more than 1 s or more than 256 MB fails the run;
# the input is kept in build-fuzz/finds/ and printed, so that a log alone is
# enough to reproduce it: `build-fuzz/fuzz/TARGET_fuzz FILE` runs it again.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-fuzz
targets=(image_size taken_time preset catalogue undo_log version_pages pattern find_replace)

usage() {
  echo "usage: scripts/fuzz.sh TARGET|all [SECONDS] | list" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
}

build() {
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCORVANE_SANITIZE=fuzzer-no-link,address,undefined \
      -DCORVANE_BUILD_FUZZERS=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCHMARKS=OFF \
      -DCORVANE_WARNINGS_AS_ERRORS="${CORVANE_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
  fi
  cmake --build "$build_dir" -j "$(nproc)" --target fuzz_targets
}

# Prints a find so that the log holds it: as hexadecimal with its text, and
# as base64 to paste back into a file (base64 -d).
show_find() {
  local find="$1"
  echo "fuzz: the input that failed, $find ($(stat -c %s "$find") bytes):"
  od -A x -t x1z -v "$find" | head -n 64
  echo "fuzz: as base64:"
  base64 -w 76 "$find"
}

# The inputs libFuzzer kept because they failed.
finds_in() {
  find "$1" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' -o -name 'slow-unit-*' \)
}

run() {
  local target="$1" seconds="$2"
  local seeds="fuzz/corpus/$target" found="$build_dir/corpus/$target"
  local finds="$build_dir/finds/$target"
  mkdir -p "$found" "$finds"
  rm -f "$finds"/crash-* "$finds"/leak-* "$finds"/timeout-* "$finds"/oom-* "$finds"/slow-unit-*
  local options=(-max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 -malloc_limit_mb=256
                 -print_final_stats=1 -artifact_prefix="$finds/")
  if [ "$keep_going" = yes ]; then
    options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  if [ -f "fuzz/dictionaries/$target.dict" ]; then
    options+=(-dict="fuzz/dictionaries/$target.dict")
  fi
  echo "fuzz: $target for ${seconds} s"
  local before
  before=$(date +%s)
  if "$build_dir/fuzz/${target}_fuzz" "${options[@]}" "$found" "$seeds" >"$finds/log" 2>&1 &&
    ! finds_in "$finds" | grep -q .; then
    tail -n 12 "$finds/log" | grep -E '^(#|stat::)' || true
    echo "fuzz: $target passed after $(($(date +%s) - before)) s"
    return 0
  fi
  # The log without libFuzzer's progress lines: the reports and the stack.
  grep -v '^#[0-9]' "$finds/log" | tail -n 400
  local find
  for find in $(finds_in "$finds"); do show_find "$find"; done
  echo "fuzz: $target FAILED" >&2
  return 1
}

target="${1:-}"
case "$target" in
  "" | -h | --help) usage ;;
  list)
    printf '%s\n' "${targets[@]}"
    exit 0
    ;;
esac
seconds="${2:-1200}"
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
keep_going=no
case "${3:-}" in
  "") ;;
  --keep-going) keep_going=yes ;;
  *) usage ;;
esac
if [ "$target" = all ]; then
  chosen=("${targets[@]}")
else
  [[ " ${targets[*]} " == *" $target "* ]] || usage
  chosen=("$target")
fi

build
# Qt prints its warnings to the terminal; a reader's damaged input may make
# it warn at every run.
export QT_LOGGING_RULES="*=false"
# A small quarantine: freed memory it holds back counts against the 256 MB
# that one input may take.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:quarantine_size_mb=32"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer_suppressions/leaks.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for name in "${chosen[@]}"; do
  run "$name" "$seconds" || failed+=("$name")
done
if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
