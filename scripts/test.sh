#!/usr/bin/env bash
# Installs what is missing, builds, and runs every suite: host and server (GoogleTest),
# content checks, the page (Vitest, the type check and ESLint) and the end-to-end tests that
# drive the real window under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# End-to-end tests run alone (they use the back-end's fixed loopback ports); the rest
# shares the cores.
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 900
