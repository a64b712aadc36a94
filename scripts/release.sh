#!/usr/bin/env bash
# Builds every release artefact into dist/ from a clean tree: the commit at
# HEAD, cloned into a fixed folder, so that no change in the working tree
# and no path of this checkout reaches them. Prints what it made, with sizes
# and SHA-256 sums (also written to dist/SHA256SUMS).
#
#   quillmend-cli_VERSION_amd64.deb      the command line, which needs no desktop
#   quillmend_VERSION_amd64.deb          the desktop application, which depends on it
#   quillmend-VERSION.html               the page as one file
#   quillmend-web-VERSION.zip            the page's folder, for static hosts
#   quillmend-cli-VERSION-macos.tar.gz   the command line for macOS, arm64 and x86_64
#
# The version is the CMake project's, and so are the packages' homepage and
# maintainer (CMakeLists.txt; packaging/identity.in). Everything is dated by the last
# commit (SOURCE_DATE_EPOCH) and archived in a fixed order, so that two runs
# on one commit, in any two clones, give the same bytes. The Linux binaries
# get the flags of Debian's own packages (scripts/release-flags.sh); their
# warnings are shown but, as in Debian's builds, not made errors, as
# _FORTIFY_SOURCE at -O3 brings false ones of GCC 12's with it.
#
# Usage: scripts/release.sh   (RELEASE_WORK sets the fixed folder of the build,
#                             RELEASE_TOOLS the one where Zig is kept)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
top=$PWD
version=$(sed -n 's/^project(Quillmend VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C.UTF-8
umask 022

work=${RELEASE_WORK:-/tmp/quillmend-release}
rm -rf "$work"
mkdir -p "$work"
git clone --quiet --no-local --no-hardlinks "$top" "$work/src"
git -C "$work/src" checkout --quiet "$(git rev-parse HEAD)"
# The corpus and the tool cache live beside a checkout; the clone reaches
# neither, and needs neither to build.
cd "$work/src"
dist=$top/dist
rm -rf "$dist"
mkdir -p "$dist"

echo "== Linux: the command line and the application, with Debian's flags" >&2
eval "$(scripts/release-flags.sh)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DREPAIR_BUILD_TESTS=OFF -DREPAIR_BUILD_APP=ON \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >&2
cmake --build build >&2
# One package for each install component: the command line alone, and the
# desktop application with its desktop files.
for package in quillmend-cli quillmend; do
  DESTDIR="$work/stage/$package" cmake --install build --component "$package" >&2
  packaging/deb.sh "$package" "$work/stage/$package" "$dist" build/packaging/identity >&2
done
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS OBJCFLAGS OBJCXXFLAGS FFLAGS FCFLAGS GCJFLAGS

echo "== The page, as one file and as a folder" >&2
page=$(WEB_BUILD_DIR=build-web scripts/web.sh | tail -n 1)
cp "$page/../quillmend.html" "$dist/quillmend-$version.html"
web=$work/quillmend-web-$version
cp -r "$page" "$web"
find "$web" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$work" && find "quillmend-web-$version" | sort | zip -X -q -9 -@ "$dist/quillmend-web-$version.zip")

echo "== macOS: the command line, one binary for arm64 and x86_64" >&2
# Zig and its cache at a fixed path, kept from one release to the next.
ZIG_DIR=${RELEASE_TOOLS:-/tmp/quillmend-release-tools}/zig scripts/check-macos.sh >&2
packaging/macos.sh build-macos build/cli/quillmend-cli.1 "$dist" "$version" >&2

cd "$dist"
sha256sum -- * >SHA256SUMS
echo "== Made in $dist"
for file in *; do
  printf '%10d  %s\n' "$(stat -c %s "$file")" "$file"
done
cat SHA256SUMS
