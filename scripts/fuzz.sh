#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, ASan and UBSan; the "fuzz" preset in
# build/fuzz, apart from the test builds) and runs every target at once for a fixed
# time, from seeds made of the shipped assets (fuzz/make-corpora.sh) and the corpus
# kept from earlier runs. Fails, naming the saved inputs, when a target crashes.
#   scripts/fuzz.sh [SECONDS]    each target's run time, 60 by default
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/deps.sh

echo "== fuzz: build"
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${LANESHIFT_JOBS:-$(nproc)}" --target fuzz_targets
fuzz/make-corpora.sh build/fuzz/seeds build/fuzz/app/laneshift

echo "== fuzz: run each target for $seconds s"
targets=()
for source in fuzz/*Fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$target" "build/fuzz/crashes/$target"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="build/fuzz/crashes/$target/" "build/fuzz/corpus/$target" "build/fuzz/seeds/$target" \
    > "build/fuzz/$target.log" 2>&1 &
  pids[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz: $target: $(grep -Eo '^#[0-9]+[[:space:]]+DONE.*' "build/fuzz/$target.log" | tail -1)"
  else
    failed+=("$target")
  fi
done
for target in "${failed[@]}"; do
  echo "fuzz: $target failed; its input is kept in build/fuzz/crashes/$target/:" >&2
  ls "build/fuzz/crashes/$target" >&2
  tail -40 "build/fuzz/$target.log" >&2
done
[ ${#failed[@]} -eq 0 ]
