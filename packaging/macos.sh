#!/usr/bin/env bash
# Makes quillmend-cli-VERSION-macos.tar.gz in DIST: the command line for
# macOS 11 and later as one universal binary (arm64 and x86_64, as
# scripts/check-macos.sh linked them in MACOS_BUILD, joined by LLVM's lipo),
# its manual page, the licence and a note on running it. The archive is
# sorted, owned by root and dated SOURCE_DATE_EPOCH.
#
# Usage: packaging/macos.sh MACOS_BUILD MANUAL_PAGE DIST VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 manual=$2 dist=$3 version=$4
: "${SOURCE_DATE_EPOCH:?packaging/macos.sh: SOURCE_DATE_EPOCH must be set}"
name=quillmend-cli-$version-macos
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
llvm-lipo-14 -create "$build/aarch64-macos/quillmend-cli" "$build/x86_64-macos/quillmend-cli" \
  -output "$work/$name/quillmend-cli"
cp "$manual" "$work/$name/quillmend-cli.1"
cp "$here/../LICENSE" "$work/$name/LICENSE"
sed "s/@VERSION@/$version/g" "$here/macos/README.txt.in" >"$work/$name/README.txt"
chmod 0755 "$work/$name" "$work/$name/quillmend-cli"
chmod 0644 "$work/$name/quillmend-cli.1" "$work/$name/LICENSE" "$work/$name/README.txt"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  --format=ustar -C "$work" -cf - "$name" | gzip -9n >"$dist/$name.tar.gz"
echo "$dist/$name.tar.gz"
