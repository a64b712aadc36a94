#!/usr/bin/env bash
# Builds the repair core and its unit tests (the reference tests among them)
# for aarch64 with Debian's cross compiler, and runs them under QEMU's
# user-mode emulator: the byte scans' NEON path (repair/pass/byte_search.cc),
# which Apple silicon and other 64-bit Arm machines run, is tested as the
# SSE2 path is on this machine. CMake runs each test program through
# CMAKE_CROSSCOMPILING_EMULATOR; the end-to-end tests, which run the command
# line itself, and the desktop application are left to the native builds.
# GoogleTest is built for aarch64 from Debian's sources of it
# (/usr/src/googletest, libgtest-dev), once, into build-aarch64/googletest/.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-deps.sh

out=${BUILD_DIR:-build-aarch64}
emulator="qemu-aarch64;-L;/usr/aarch64-linux-gnu"
cross=(-DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
       -DCMAKE_C_COMPILER=aarch64-linux-gnu-gcc -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++
       -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator")

if [ ! -f "$out/googletest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  echo "== GoogleTest for aarch64"
  cmake -S /usr/src/googletest -B "$out/googletest-build" -G Ninja "${cross[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$PWD/$out/googletest" \
    >/dev/null
  cmake --build "$out/googletest-build" -j"$(nproc)" >/dev/null
  cmake --install "$out/googletest-build" >/dev/null
fi

# The JSON headers alone, never the rest of this machine's /usr/include.
mkdir -p "$out/include" && cp -r /usr/include/nlohmann "$out/include/"

echo "== Core and unit tests for aarch64"
BUILD_DIR=$out/core scripts/build.sh "${cross[@]}" -DREPAIR_WERROR=ON -DREPAIR_BUILD_TESTS=ON \
  -DREPAIR_BUILD_APP=OFF -DGTest_DIR="$PWD/$out/googletest/lib/cmake/GTest" \
  -DCMAKE_CXX_FLAGS="-isystem $PWD/$out/include"
# That the NEON path, not the plain loop, is what was built and tested (grep
# reads to the end: -q would stop objdump with a broken pipe, a failure
# under pipefail).
if ! aarch64-linux-gnu-objdump -d "$out/core/repair/pass/CMakeFiles/quillmend_pass.dir/byte_search.cc.o" |
    grep umaxv >/dev/null; then
  echo "check-aarch64: the byte scans were built without their NEON path" >&2
  exit 1
fi

echo "== Unit tests for aarch64, under qemu-aarch64"
ctest --test-dir "$out/core" --output-on-failure -j"$(nproc)"
echo "== aarch64: $((SECONDS - start)) s"
