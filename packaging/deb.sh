#!/usr/bin/env bash
# Makes the Debian package PACKAGE_VERSION_ARCH.deb in DIST from the tree
# STAGE, where that package's files are installed (cmake --install with
# --component PACKAGE and DESTDIR, under /usr): binaries stripped, manual
# pages and changelog compressed as Debian's tools do, the copyright file,
# dependencies computed from the binaries by dpkg-shlibdeps, every file owned
# by root and dated SOURCE_DATE_EPOCH, so that two builds of one commit give
# the same bytes. The version, homepage and maintainer come from IDENTITY
# (the build folder's packaging/identity, written by CMake).
#
# Usage: packaging/deb.sh PACKAGE STAGE DIST IDENTITY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
package=$1
stage=$(cd "$2" && pwd)
dist=$(cd "$3" && pwd)
# shellcheck source=identity.in
. "$4"
: "${version:?}" "${homepage:?}" "${contact:?}"
: "${SOURCE_DATE_EPOCH:?packaging/deb.sh: SOURCE_DATE_EPOCH must be set}"
arch=$(dpkg --print-architecture)

fill() {
  sed -e "s|@PACKAGE@|$package|g" -e "s|@VERSION@|$version|g" -e "s|@ARCH@|$arch|g" \
      -e "s|@HOMEPAGE@|$homepage|g" -e "s|@CONTACT@|$contact|g" "$@"
}

doc=$stage/usr/share/doc/$package
mkdir -p "$doc"
fill "$here/debian/copyright" >"$doc/copyright"
# The version has no Debian revision: a native package, whose changelog is
# changelog.gz.
fill "$here/debian/changelog.in" |
  sed "s/@DATE@/$(date -u -R -d "@$SOURCE_DATE_EPOCH")/" >"$doc/changelog"
gzip -9nf "$doc/changelog"
find "$stage/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9nf {} +
for binary in "$stage"/usr/bin/*; do
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "$binary"
done

control=$stage/DEBIAN
rm -rf "$control"
mkdir -p "$control"
# The libraries the binaries need, as Debian's packages provide them.
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
mkdir -p "$workdir/debian"
fill "$here/debian/control.in" >"$workdir/debian/control"
(cd "$workdir" && dpkg-shlibdeps -O "$stage"/usr/bin/*) >"$workdir/substvars"
depends=$(sed -n 's/^shlibs:Depends=//p' "$workdir/substvars")
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
# The package's own stanza: from its Package line to the next empty line.
sed -n "/^Package: $package\$/,/^\$/p" "$workdir/debian/control" | sed '/^$/d' |
  sed -e "s/@DEPENDS@/$depends/" -e "s/@INSTALLED_SIZE@/$installed_size/" >"$control/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$control/md5sums"

# Modes as Debian wants them, whatever the umask was, and one date for all.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage"/usr/bin/*
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

deb=$dist/${package}_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$control"
echo "$deb"
