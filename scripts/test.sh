#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test, the desktop application's included (on Qt's offscreen platform
# and on virtual X displays that the tests start themselves: no display is
# needed), and the web page's in chromium, Firefox and WebKit; then runs the tests
# again in a build with AddressSanitizer and UndefinedBehaviorSanitizer, again
# in a build with the portable forms of the file operations (those of the
# BSDs), then compiles the core and the command line for macOS, builds the
# core and its unit tests for aarch64 and runs them under QEMU, runs each
# fuzz target for a minute, and last makes the release (scripts/release.sh),
# checks it, installs and removes its Debian package (as root), and makes it
# again in another clone to the same bytes.
# QUILLMEND_QUICK=1 stops after the first round (for quick local checks);
# FUZZ_SECONDS sets the fuzzing time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== Build and tests"
BUILD_DIR=build scripts/build.sh -DREPAIR_WERROR=ON -DREPAIR_BUILD_TESTS=ON -DREPAIR_BUILD_APP=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"

echo "== The web page, in chromium, Firefox and WebKit, from a folder, from a server and as one file"
page=$(scripts/web.sh | tail -n 1)
# axe-core, which the page's accessibility test runs; never part of the page.
npm ci --silent --no-audit --no-fund --prefix tests/web
QUILLMEND_WEB_PAGE="$page/index.html" QUILLMEND_CLI="$PWD/build/cli/quillmend-cli" \
  /usr/bin/python3 -m unittest -v tests/web/web_test.py
[ "${QUILLMEND_QUICK:-0}" = 1 ] && exit 0

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=build-asan scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DREPAIR_SANITIZE=ON \
  -DREPAIR_WERROR=ON -DREPAIR_BUILD_TESTS=ON -DREPAIR_BUILD_APP=ON
ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

echo "== Tests with the portable file operations"
BUILD_DIR=build-portable scripts/build.sh -DREPAIR_PORTABLE_FILES=ON \
  -DREPAIR_WERROR=ON -DREPAIR_BUILD_TESTS=ON -DREPAIR_BUILD_APP=ON
ctest --test-dir build-portable --output-on-failure -j"$(nproc)"

echo "== The core and the command line for macOS"
scripts/check-macos.sh

echo "== The core and its unit tests for aarch64 (the NEON byte scans), under qemu-aarch64"
scripts/check-aarch64.sh

echo "== Fuzzing, ${FUZZ_SECONDS:-60} s per target"
FUZZ_SECONDS=${FUZZ_SECONDS:-60} fuzz/run.sh

echo "== Releases: made, checked, installed, and made again elsewhere to the same bytes"
scripts/release.sh
/usr/bin/python3 -m unittest -v tests/release/release_test.py
tests/release/reproducible.sh
