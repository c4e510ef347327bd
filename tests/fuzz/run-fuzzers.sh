#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build (the sanitize preset: clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer's coverage) and runs each for FUZZ_SECONDS (default
# 60) seconds. A crash, a leak, a hang or a broken promise of a reader (see FuzzInputs.h)
# stops the run with a failure; the input that caused it is left in build-asan/artifacts/.
# Fix the fault, then commit the input under tests/fuzz/regressions/<target>/, where
# fuzz_regression_tests reads it in the normal build.
#
#   tests/fuzz/run-fuzzers.sh [target ...]     targets: layout form bmp ico (default: all)
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build=build-asan
targets=("$@")
((${#targets[@]})) || targets=(layout form bmp ico)
# The window is built from the same stored layouts the reader reads.
declare -A inputs=([layout]=layout [form]=layout [bmp]=bmp [ico]=ico)

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target "${targets[@]/%/_fuzzer}"

mkdir -p "$build/artifacts"
# fontconfig's own leak, as in the sanitizer build (tests/sanitizers/lsan.supp).
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# One fuzzer per processor at a time: each still gets its whole FUZZ_SECONDS of one processor.
fuzz() {
  local target=$1
  # New inputs go to the build's own corpus; the committed ones are only read.
  local work="$build/corpus/$target"
  mkdir -p "$work"
  local seeds=(tests/fuzz/corpus/"${inputs[$target]}")
  [ -d tests/fuzz/regressions/"$target" ] && seeds+=(tests/fuzz/regressions/"$target")
  local dictionary=()
  [ -f tests/fuzz/"${inputs[$target]}".dict ] && dictionary=(-dict=tests/fuzz/"${inputs[$target]}".dict)
  echo "fuzz: $target for ${seconds}s"
  "$build/tests/fuzz/${target}_fuzzer" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$work" "${seeds[@]}" 2>"$build/$target.log" || {
    tail -60 "$build/$target.log"
    echo "fuzz: $target found a fault; the input is in $build/artifacts/" >&2
    return 1
  }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" | sed "s/^/fuzz: $target /"
}

processors=$(nproc)
failed=0
running=()
for target in "${targets[@]}"; do
  fuzz "$target" &
  running+=($!)
  if ((${#running[@]} >= processors)); then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
