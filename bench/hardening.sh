#!/usr/bin/env bash
# What the flags of Debian's packages cost the command line: builds it twice
# in Release, without them and with them (scripts/release-flags.sh,
# as scripts/release.sh builds it), and times both on the same documents,
# their runs alternating (hyperfine), their syncs made free by eatmydata so
# that the disk does not drown the difference. The documents are
# bench/compare.sh's (run it first).
#
# Usage: bench/hardening.sh [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=20
if [ "${1:-}" = --runs ]; then runs=$2; fi
scripts/install-deps.sh
data=${QUILLMEND_BENCH_DATA:-/tmp/quillmend-bench}
documents=("$data/doc-100M-5.glyphs" "$data/raw-100M-5.glyphs" "$data/pkg-58M-5.glyphspackage")
for document in "${documents[@]}"; do
  [ -e "$document" ] || { echo "hardening.sh: $document is missing; run bench/compare.sh" >&2; exit 2; }
done

build() {  # build DIR [CXXFLAGS LDFLAGS]
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREPAIR_BUILD_APP=OFF \
    -DREPAIR_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="${2:-}" -DCMAKE_EXE_LINKER_FLAGS="${3:-}" >/dev/null
  cmake --build "$1" --target quillmend-cli >/dev/null
}
build build-bench-plain
eval "$(scripts/release-flags.sh)"
build build-bench-hardened "$CPPFLAGS $CXXFLAGS" "$LDFLAGS"
# Every feature but control-flow protection, which no binary of Debian 12
# can have (scripts/release-flags.sh tells why).
hardening-check --nocfprotection build-bench-hardened/cli/quillmend-cli

out=$data/work/hardening
mkdir -p "$out"
for document in "${documents[@]}"; do
  name=$(basename "$document")
  # -i: a document with text left as it was ends with status 1.
  hyperfine --style basic -i --warmup 2 --runs "$runs" \
    --prepare "rm -rf '$out/copy'" \
    -n "without the flags: $name" "eatmydata build-bench-plain/cli/quillmend-cli -o '$out/copy' '$document'" \
    -n "with the flags: $name" "eatmydata build-bench-hardened/cli/quillmend-cli -o '$out/copy' '$document'"
done
