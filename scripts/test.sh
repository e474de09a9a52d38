#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: once in a normal build and once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the test. A
# compiler warning or a source file that differs from its clang-format layout fails the run too,
# and so does a test that did not run: CTest counts a skipped test as passed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The tests expect English texts unless they ask for French themselves.
unset LANGUAGE
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Paths inside this checkout count relative to it, so that a clone in another folder reuses the
# compiler cache of an earlier one.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
ctest_log=$(mktemp)
trap 'rm -f "$ctest_log"' EXIT

run_ctest() { # BUILD_DIR CTEST_ARGUMENTS...: fails on a failed test and on one that did not run
    ctest --test-dir "$@" 2>&1 | tee "$ctest_log"
    if grep -q '^The following tests did not run:' "$ctest_log"; then
        echo "A test that did not run is not a passed test: see the list above." >&2
        return 1
    fi
}

echo "== Checking the source layout (clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== Normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    "${launcher[@]}"
cmake --build build -j"$jobs"
run_ctest build --output-on-failure -j"$jobs" --timeout 300

echo "== Sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DRATEWRIGHT_SANITIZE=ON \
    -DRATEWRIGHT_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}"
cmake --build build-asan -j"$jobs"
run_ctest build-asan --output-on-failure -j"$jobs" --timeout 600 -LE 'bench|package'

echo "== Fuzzing the entry field's editing rules for 20 s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRATEWRIGHT_FUZZ=ON \
    -DRATEWRIGHT_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target numeric-rules-fuzz
fuzz_corpus=$(mktemp -d)
trap 'rm -rf "$fuzz_corpus" "$fuzz_corpus.log" "$ctest_log"' EXIT
if ! build-fuzz/tests/numeric/numeric-rules-fuzz -max_total_time=20 -print_final_stats=1 \
    "$fuzz_corpus" >"$fuzz_corpus.log" 2>&1; then
    cat "$fuzz_corpus.log"
    exit 1
fi
tail -n 12 "$fuzz_corpus.log"

echo "All tests passed in the normal and the sanitizer build, and the fuzzer found nothing."
