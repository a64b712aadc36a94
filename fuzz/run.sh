#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan, and runs each one for
# FUZZ_SECONDS seconds (60 by default), in turn or JOBS at a time.
# The corpus each target grows is kept in build-fuzz/corpus/ between runs.
#   fuzz/run.sh                          # about a minute each
#   FUZZ_SECONDS=1800 fuzz/run.sh        # half an hour each
#   fuzz/run.sh repair_pass_fuzzer       # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(repair_pass_fuzzer repair_reference_fuzzer json_report_fuzzer location_fuzzer)

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DREPAIR_BUILD_FUZZERS=ON -DREPAIR_BUILD_TESTS=OFF -DREPAIR_BUILD_APP=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

corpus_dirs=(tests/data/corpus)
[ -d ../shared/corpus ] && corpus_dirs+=(../shared/corpus)
/usr/bin/python3 fuzz/make_seeds.py "$build/seeds" "${corpus_dirs[@]}"

for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/crashes/$target"
  echo "== $target: ${seconds}s"
  "$build/fuzz/$target" "$build/corpus/$target" "$build/seeds/$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" \
    2>&1 | tee "$build/$target.log" | grep -E "INITED|DONE|stat::|ERROR|SUMMARY"
done
