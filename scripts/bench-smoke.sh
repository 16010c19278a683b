#!/usr/bin/env bash
# A short run of the whole benchmark binary, so that a benchmark that crashes,
# hangs or reports an error is seen by ./test. Each benchmark runs a moment,
# and the games played for years before measuring (the "/10" and "/20" ages)
# are left to real benchmark runs. Under Xvfb when it is installed, so the
# windowed benchmarks run too.
set -euo pipefail
binary="$1"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
skip='.*/(10|20)(/.*)?$'
status=0
if command -v xvfb-run >/dev/null 2>&1; then
  unset QUILLMARSH_HEADLESS
  export LIBGL_ALWAYS_SOFTWARE=1 QUILLMARSH_AUDIO=null
  xvfb-run -a -n 300 -s "-screen 0 1280x1024x24" "$binary" --benchmark_min_time=0.001 "--benchmark_filter=-$skip" >"$log" 2>&1 || status=$?
else
  QUILLMARSH_HEADLESS=1 "$binary" --benchmark_min_time=0.001 "--benchmark_filter=-BM_GL.*|$skip" >"$log" 2>&1 || status=$?
fi
cat "$log"
if [ "$status" -ne 0 ]; then
  echo "the benchmark binary ended with status $status"
  exit 1
fi
if grep -q "ERROR OCCURRED" "$log"; then
  echo "a benchmark reported an error"
  exit 1
fi
