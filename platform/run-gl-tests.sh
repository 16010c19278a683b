#!/usr/bin/env bash
# Runs the engine's GL tests in a real window under Xvfb (Mesa llvmpipe).
# Usage: run-gl-tests.sh BINARY [FILTER] [SCREEN]: the GL tests of the
# binary (GL*), or those of the filter, on a screen of that size (1280x1024).
# Exit 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
binary="$1"
filter="${2:-GL*:*/GL*}"
screen="${3:-1280x1024}"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
unset QUILLMARSH_HEADLESS
# Tests start games with music: they play to the null device, never aloud.
export QM_REQUIRE_GL=1 LIBGL_ALWAYS_SOFTWARE=1 QUILLMARSH_AUDIO=null
# Server numbers from 200 up, apart from the smoke run that may start at the same moment.
exec xvfb-run -a -n 200 -s "-screen 0 ${screen}x24" "$binary" --gtest_filter="$filter" --gtest_brief=1
