#!/usr/bin/env bash
# The save sweep (fuzz/SaveSweep.cpp): builds it in the sanitized tree
# (build-sanitize/) and runs it there, every number of a real save set in turn
# to the extremes a damaged file can hold and to the edges of what the loader
# takes, each case loaded and played two months (the tax books', debts' and
# firms' books' past the next tax time) under the address and
# undefined-behaviour sanitizers, its money held to the unchanged save's.
#   fuzz/save-sweep.sh [--jobs N] [--timeout SECONDS] [--first K] [--cases N] [--every N]
#                      [--seed FILE] [--seed-out FILE] [--record TEXT] [--save offers]
# The report (every crash, sanitizer report, hang, number out of its range and
# money beyond the unchanged save's, with the counts of the run) goes to
# build-sanitize/sweep-report.txt; the exit status is 2 when it lists any.
# Hours long: not part of ./test or CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-sanitize"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON -DQM_SANITIZE=ON
fi
cmake --build "$build" --parallel 2 --target save_sweep
# A case that meets undefined behaviour stops there, so that the sweep counts
# it; leaks are the suite's business, and a case's process ends without its
# exit handlers.
# Every allocation records its callers for the reports; recording two frames
# rather than thirty takes a sixth off a case (the record's table is shared
# with the sweep and copied a page at a time into every case) and finds the
# same faults. A case the report lists runs again alone with whole stacks:
#   QM_SWEEP_STACK_FRAMES=30 fuzz/save-sweep.sh --first <case> --cases 1
frames="${QM_SWEEP_STACK_FRAMES:-2}"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:strict_string_checks=1:quarantine_size_mb=64:malloc_context_size=$frames"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Paths given (--seed, --seed-out, --report) are the caller's.
exec "$build/save_sweep" --report "$build/sweep-report.txt" "$@"
