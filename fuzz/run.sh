#!/usr/bin/env bash
# Builds the fuzz targets with clang, ASan and UBSan, and runs each one for
# FUZZ_SECONDS seconds (60 by default), one after the other.
#
# Each target starts from the corpus kept in the repository
# (fuzz/corpus/<target>/), the seeds made from the tests and real documents,
# and what earlier runs on this machine found (build-fuzz/corpus/<target>/,
# where new inputs go). FUZZ_KEEP=1 merges what this run found into
# fuzz/corpus/ afterwards, only the inputs that reach code the kept corpus
# does not: commit it, and the next run, on any machine, goes on from there.
# A long campaign is so split over as many runs as it takes.
#   fuzz/run.sh                                   # about a minute each
#   FUZZ_SECONDS=1800 FUZZ_KEEP=1 fuzz/run.sh     # half an hour each, kept
#   fuzz/run.sh repair_pass_fuzzer                # one target
# Each run adds a line per target to build-fuzz/runs.tsv: the date, the
# target, the seconds, the executions and whether it found a fault.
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

status=0
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/crashes/$target" "fuzz/corpus/$target"
  echo "== $target: ${seconds}s"
  result=0
  "$build/fuzz/$target" "$build/corpus/$target" "fuzz/corpus/$target" "$build/seeds/$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" \
    >"$build/$target.log" 2>&1 || result=$?
  grep -E "INITED|DONE|stat::|ERROR|SUMMARY|^broken:" "$build/$target.log" || true
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
  printf '%s\t%s\t%s\t%s\t%s\n' "$(date -u +%F)" "$target" "$seconds" "${executions:-0}" \
    "$([ $result = 0 ] && echo ok || echo fault)" >>"$build/runs.tsv"
  if [ $result != 0 ]; then
    status=$result
    continue
  fi
  if [ "${FUZZ_KEEP:-0}" = 1 ]; then
    # Merged over the seeds and the kept corpus, so that only inputs that
    # reach code neither reaches are kept: the seeds are made anew each run.
    merged="$build/merged/$target"
    rm -rf "$merged" && mkdir -p "$merged"
    cp -r "$build/seeds/$target"/. "fuzz/corpus/$target"/. "$merged"/
    LC_ALL=C ls "$merged" >"$build/merged/$target.before"
    "$build/fuzz/$target" -merge=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      "$merged" "$build/corpus/$target" >"$build/$target.merge.log" 2>&1
    LC_ALL=C ls "$merged" | LC_ALL=C comm -13 "$build/merged/$target.before" - |
      while read -r input; do cp "$merged/$input" "fuzz/corpus/$target/"; done
    echo "kept: $(find "fuzz/corpus/$target" -type f | wc -l) inputs in fuzz/corpus/$target"
  fi
done
exit $status
