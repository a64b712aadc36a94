#!/usr/bin/env bash
# Checks that the release is reproducible: scripts/release.sh, run in another
# clean clone of this commit at another path, gives the same bytes as the
# release already in dist/ (made by scripts/release.sh here). Prints both
# sets of sums side by side.
#
# Usage: tests/release/reproducible.sh   (after scripts/release.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -f dist/SHA256SUMS ]; then
  echo "reproducible.sh: no release in dist/; run scripts/release.sh first" >&2
  exit 2
fi
other=$(mktemp -d /tmp/quillmend-other-clone.XXXXXX)
trap 'rm -rf "$other"' EXIT
git clone --quiet --no-local . "$other/quillmend"
git -C "$other/quillmend" checkout --quiet "$(git rev-parse HEAD)"
"$other/quillmend/scripts/release.sh" >/dev/null
echo "== This clone's release and another's, side by side"
paste -d '\n' dist/SHA256SUMS "$other/quillmend/dist/SHA256SUMS" | sed 'n;s/^/  /'
if ! cmp -s dist/SHA256SUMS "$other/quillmend/dist/SHA256SUMS"; then
  echo "reproducible.sh: the two releases differ" >&2
  exit 1
fi
echo "the same bytes"
