#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test headless:
# first the normal build, then the whole suite again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, then a minute of fuzzing the number
# texts. Both suites include a quick run of the benchmarks (bench_smoke).
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh test

echo "== normal build"
tools/build.sh build -DBUILD_TESTING=ON -DTAPEDRILL_BENCH=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"

echo "== sanitizer build"
tools/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTAPEDRILL_SANITIZE=ON -DTAPEDRILL_BENCH=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

echo "== fuzzing the number texts"
# A clang build of the fuzz target alone. New inputs go to a scratch folder, the seed
# corpus stays as committed; any finding stops the script with its input saved.
tools/build.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTAPEDRILL_FUZZ=ON
fuzz_corpus=$(mktemp -d)
trap 'rm -rf "$fuzz_corpus"' EXIT
if ! build-fuzz/tests/fuzz/fuzz_number_text "$fuzz_corpus" tests/fuzz/corpus/number_text \
        -max_total_time=60 -max_len=2048 -timeout=5 -artifact_prefix=build-fuzz/ \
        >build-fuzz/fuzz_number_text.log 2>&1; then
    tail -n 30 build-fuzz/fuzz_number_text.log
    echo "fuzzing found a fault; the input is saved in build-fuzz/"
    exit 1
fi
tail -n 1 build-fuzz/fuzz_number_text.log
