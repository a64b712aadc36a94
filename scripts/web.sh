#!/usr/bin/env bash
# Installs what is missing, builds the web page (the repair core as
# WebAssembly, with Debian's emscripten) into build-web/ (or $WEB_BUILD_DIR),
# and prints, as its last line, the folder that holds the built index.html.
# That folder is the whole page: open its index.html, or put it on any
# static host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2

# emscripten's JavaScript tools need Debian's Node.js modules, also when
# the node on the PATH is another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
build_dir=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREPAIR_WERROR=ON >&2
cmake --build "$build_dir" >&2
echo "$PWD/$build_dir/web/page"
