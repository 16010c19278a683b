#!/usr/bin/env bash
# Runs the engine's GL tests in a real window under Xvfb (Mesa llvmpipe).
# Exit 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
binary="$1"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
unset QUILLMARSH_HEADLESS
# Tests start games with music: they play to the null device, never aloud.
export QM_REQUIRE_GL=1 LIBGL_ALWAYS_SOFTWARE=1 QUILLMARSH_AUDIO=null
# Server numbers from 200 up, apart from the smoke run that may start at the same moment.
exec xvfb-run -a -n 200 -s "-screen 0 1280x1024x24" "$binary" --gtest_filter='GL*:*/GL*' --gtest_brief=1
