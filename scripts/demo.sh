#!/usr/bin/env bash
# Installs what is missing, builds, and repairs the bundled damaged sample
# with the command line. The repaired copy goes to build/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
sample="examples/Sample.glyphs"
out="${BUILD_DIR:-build}/demo"
mkdir -p "$out"
"${BUILD_DIR:-build}/cli/quillmend-cli" --force --output-dir "$out" "$sample"
echo
echo "Damaged:  $(grep -m1 'familyName' "$sample")"
echo "Repaired: $(grep -m1 'familyName' "$out/Fixed - Sample.glyphs")"
