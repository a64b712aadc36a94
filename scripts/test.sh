#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs
# every test, the desktop application's included (on Qt's offscreen platform
# and on virtual X displays that the tests start themselves: no display is
# needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DREPAIR_WERROR=ON -DREPAIR_BUILD_TESTS=ON -DREPAIR_BUILD_APP=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
