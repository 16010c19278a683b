#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/) and runs one of them:
#   fuzz/run.sh TARGET [SECONDS] [more libFuzzer options]
# e.g. fuzz/run.sh fuzz_save_folder 1800. Inputs the fuzzer finds go to
# build-fuzz/corpus/TARGET (the seeds of fuzz/corpus/ are only read); a
# crash, a leak, undefined behaviour, an allocation above 256 MB or an input
# taking more than 60 s is written to build-fuzz/ as crash-*, leak-*, oom-*
# or timeout-*. The committed seeds take about a second each on an idle core
# (fuzz_load_and_play's firm-books-and-shares the longest), 15 to 35 s on two
# cores busy with other work: the timeout leaves them room. Needs clang 16 or later with its libFuzzer (apt-get install
# clang-16 libclang-rt-16-dev; clang 14 cannot capture structured bindings);
# nothing else uses it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?a fuzz target: fuzz_save_folder or fuzz_load_and_play}"
seconds="${2:-600}"
shift $(( $# >= 2 ? 2 : 1 ))
build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON -DQM_SANITIZE=OFF
fi
cmake --build "$build" --parallel 2 --target "$target"
corpus="$build/corpus/$target"
mkdir -p "$corpus"
seeds="$root/fuzz/corpus/${target#fuzz_}"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/$target" -artifact_prefix="$build/" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=256 \
  -print_final_stats=1 "$@" "$corpus" "$seeds"
