#!/usr/bin/env bash
# Runs the command line's repair, cp of the same file (the floor: reading and
# writing the bytes) and a Python script with re that does the same repair
# (bench/reference_repair.py) side by side on generated documents, and prints
# each one's median wall time, peak memory and ratios, checking that the CLI
# and Python copies are the same bytes. See docs/PERFORMANCE.md.
#
# usage: bench/compare.sh [--runs N] [--sizes "10 100 500"] [--no-build] [--no-web]
#                         [--baseline COMMIT] [--batch-only [--web-baseline PAGE]]
#
# With --baseline COMMIT, the command line of that commit is built too (in a
# worktree under $BENCH_BUILD_DIR) and timed in the same rounds, for a
# change's cost before and after.
#
# Unless --no-web, the web page is built too (scripts/web.sh) and timed in
# chromium, Firefox and WebKit, as a folder and as one file, on the 100 MiB
# documents with 5 % damaged and on the package.
#
# Unless --no-web, 30 small documents are also handed to the page at once,
# in each engine, against the command line on the same 30 in one run: what
# each document costs the page beyond its repair. With --batch-only, that
# is all that is timed; --web-baseline PAGE (an earlier build's index.html)
# is timed beside it.
#
# Documents go to $QUILLMEND_BENCH_DATA (default /tmp/quillmend-bench, about
# 0.8 GB, and as much again for the copies while they are compared); they are
# made once and kept, as the generator gives the same bytes every time. The
# tools are built in $BENCH_BUILD_DIR (default build-bench).
# Needs only Debian packages: scripts/install-deps.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
sizes="10 100 500"
build=1
web=1
baseline=""
batch_only=0
web_baseline=()
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline="$2"; shift 2 ;;
    --no-web) web=0; shift ;;
    --batch-only) batch_only=1; shift ;;
    --web-baseline) web_baseline=(--web-baseline "$2"); shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "usage: bench/compare.sh [--runs N] [--sizes \"10 100 500\"] [--no-build] [--no-web] [--baseline COMMIT] [--batch-only [--web-baseline PAGE]]" >&2
       exit 64 ;;
  esac
done

for tool in /usr/bin/time /usr/bin/python3 cp cmp sync eatmydata; do  # eatmydata: its library
  if ! command -v "$tool" >/dev/null; then
    echo "compare.sh: $tool is missing; run scripts/install-deps.sh" >&2
    exit 2
  fi
done

# A build of its own, of the command line and the generator only, in the
# configuration the build script gives users (optimized, with debug info).
build_dir=${BENCH_BUILD_DIR:-build-bench}
if [ "$build" = 1 ]; then
  BUILD_DIR="$build_dir" scripts/build.sh -DREPAIR_BUILD_BENCHMARKS=ON \
    -DREPAIR_BUILD_TESTS=OFF -DREPAIR_BUILD_APP=OFF >/dev/null
fi
cli="$build_dir/cli/quillmend-cli"
make_document="$build_dir/bench/quillmend-make-document"

data=${QUILLMEND_BENCH_DATA:-/tmp/quillmend-bench}
mkdir -p "$data/work"
if [ "$batch_only" = 1 ]; then
  echo "machine: $(nproc) cores, $(uptime)"
  exec /usr/bin/python3 bench/compare.py --cli "$cli" --runs "$runs" --work "$data/work" \
    --web "$(scripts/web.sh | tail -n 1)/index.html" --batch 30 "${web_baseline[@]}"
fi
documents=()
make() {  # make NAME ARGS...: generates $data/NAME unless it is there
  local name="$1"
  shift
  if [ ! -s "$data/$name" ]; then
    echo "making $data/$name" >&2
    "$make_document" "$@" "$data/$name.partial"
    mv "$data/$name.partial" "$data/$name"
  fi
  documents+=("$data/$name")
}
for size in $sizes; do
  make "doc-${size}M-5.glyphs" --damaged 5 "${size}M"
done
make "doc-100M-50.glyphs" --damaged 50 100M
# Raw UTF-8, as current editors write: without damage, and with 5 % damaged
# as such an editor saves it again.
make "raw-100M-0.glyphs" --raw 100M
make "raw-100M-5.glyphs" --raw --damaged 5 100M
make "single-run-50M.glyphs" --single-run 50M
# A package shaped like a CJK one: about 14,000 glyph files, 5 % of them
# damaged, in raw UTF-8 as current editors save packages.
make_package() {  # make_package NAME ARGS...: as make, for a folder
  local name="$1"
  shift
  if [ ! -d "$data/$name" ]; then
    echo "making $data/$name" >&2
    rm -rf "$data/$name.partial"
    "$make_document" --package "$@" "$data/$name.partial"
    mv "$data/$name.partial" "$data/$name"
  fi
  documents+=("$data/$name")
}
make_package "pkg-58M-5.glyphspackage" --damaged 5 58M

echo "machine: $(nproc) cores, $(uptime)"
web_page=()
if [ "$web" = 1 ]; then
  web_page=(--web "$(scripts/web.sh | tail -n 1)/index.html")
fi
baseline_cli=()
if [ -n "$baseline" ]; then
  # The earlier commit's command line, built as this one is.
  tree="$PWD/$build_dir/baseline-tree"
  rm -rf "$tree"
  git worktree prune
  git worktree add --detach "$tree" "$baseline" >/dev/null
  BUILD_DIR="$PWD/$build_dir/baseline" "$tree/scripts/build.sh" -DREPAIR_BUILD_TESTS=OFF \
    -DREPAIR_BUILD_APP=OFF >/dev/null
  git worktree remove --force "$tree"
  baseline_cli=(--baseline "$PWD/$build_dir/baseline/cli/quillmend-cli")
fi
batch=()
if [ "$web" = 1 ]; then
  batch=(--batch 30 "${web_baseline[@]}")
fi
/usr/bin/python3 bench/compare.py --cli "$cli" "${baseline_cli[@]}" --runs "$runs" \
  --work "$data/work" "${web_page[@]}" "${batch[@]}" "${documents[@]}"
