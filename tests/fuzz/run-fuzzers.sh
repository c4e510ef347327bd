#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build (the sanitize preset: clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer's coverage) and runs each for FUZZ_SECONDS (default
# 60) seconds of processor time: beside other work a fuzzer takes longer, not fewer inputs.
# A crash, a leak, a hang or a broken promise of a reader (see FuzzInputs.h)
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
ticks_per_second=$(getconf CLK_TCK)
# The processor time a process has had, in whole seconds (/proc/PID/stat: utime and stime,
# the 14th and 15th fields, counted after the command's name, which may hold spaces).
processor_seconds() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  local fields
  read -r -a fields <<<"${stat##*) }"
  echo $(((fields[11] + fields[12]) / ticks_per_second))
}

# One fuzzer per processor at a time.
fuzz() {
  local target=$1
  # New inputs go to the build's own corpus; the committed ones are only read.
  local work="$build/corpus/$target"
  mkdir -p "$work"
  local seeds=(tests/fuzz/corpus/"${inputs[$target]}")
  [ -d tests/fuzz/regressions/"$target" ] && seeds+=(tests/fuzz/regressions/"$target")
  local dictionary=()
  [ -f tests/fuzz/"${inputs[$target]}".dict ] && dictionary=(-dict=tests/fuzz/"${inputs[$target]}".dict)
  echo "fuzz: $target for ${seconds} s of processor time"
  # Asked to stop (SIGUSR1), a fuzzer ends after the input at hand, so an input that hangs still
  # meets -timeout, which is wall time: generous, for a fuzzer on a busy machine.
  "$build/tests/fuzz/${target}_fuzzer" "${dictionary[@]}" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$work" "${seeds[@]}" 2>"$build/$target.log" &
  local fuzzer=$!
  while kill -0 "$fuzzer" 2>/dev/null; do
    if (($(processor_seconds "$fuzzer" || echo 0) >= seconds)); then
      kill -USR1 "$fuzzer" 2>/dev/null || true
      break
    fi
    sleep 0.2
  done
  wait "$fuzzer" || {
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
