#!/usr/bin/env bash
# Counts the instructions the byte scans (repair/pass/byte_search.cc) execute
# per byte, on x86-64 and aarch64, with their vector path (SSE2, NEON) and
# without it (the plain loop, as built where the vector path's macro is not
# defined), for docs/PERFORMANCE.md. Timing under an emulator means nothing,
# but the instructions it executes are the program's own: each build of
# bench/scan_driver.cc is linked statically and run under QEMU's user-mode
# emulator one instruction per translation block (-singlestep), logging every
# block executed (-d exec,nochain) whose address lies inside the scan's
# function (-dfilter, from nm). Two scans of different lengths are counted
# and their difference divided by the difference of their lengths, so that
# the call and the tail of fewer than 64 bytes drop out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

out=${BUILD_DIR:-build-scan}
mkdir -p "$out"
short=65536 long=131072
declare -A compiler=([x86_64]=g++ [aarch64]=aarch64-linux-gnu-g++)
declare -A emulator=([x86_64]=qemu-x86_64 [aarch64]=qemu-aarch64)
declare -A vector=([x86_64]=__SSE2__ [aarch64]=__ARM_NEON)
declare -A function=([survey]=FindSurveyStop [any]=FindAnyByte [count]=CountByte)

count() {  # binary scan bytes: the instructions executed inside the scan's function
  local binary=$1 scan=$2 bytes=$3 symbol start size
  symbol=$(nm -C --size-sort -S "$binary" | grep " repair::${function[$scan]}(")
  start=$(awk '{print $1}' <<<"$symbol") size=$(awk '{print $2}' <<<"$symbol")
  "${emulator[$arch]}" -singlestep -d exec,nochain -dfilter "0x$start+0x$size" \
    -D "$out/trace" "$binary" "$scan" "$bytes" >/dev/null
  grep -c '^Trace' "$out/trace"
}

printf '%-8s %-7s %-7s %s\n' arch path scan instructions/byte
for arch in x86_64 aarch64; do
  for path in vector plain; do
    flags=(-std=c++20 -O2 -DNDEBUG -I. -static)
    [ "$path" = plain ] && flags+=(-U"${vector[$arch]}")
    binary=$out/scan-$arch-$path
    "${compiler[$arch]}" "${flags[@]}" bench/scan_driver.cc repair/pass/byte_search.cc -o "$binary"
    for scan in survey any count; do
      a=$(count "$binary" "$scan" "$short") b=$(count "$binary" "$scan" "$long")
      printf '%-8s %-7s %-7s %s\n' "$arch" "$path" "$scan" \
        "$(awk -v a="$a" -v b="$b" -v n=$((long - short)) 'BEGIN {printf "%.3f", (b - a) / n}')"
    done
  done
done
rm -f "$out/trace"
