#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DREPAIR_WERROR=ON -DREPAIR_BUILD_TESTS=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
