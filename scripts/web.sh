#!/usr/bin/env bash
# The program in the browser: built with Debian's emscripten against a Qt for
# WebAssembly built from Debian's own Qt source, and tested in real browsers.
# Prints how long each stage took.
#
#   1. qt          Qt for WebAssembly, built once and cached (a quarter of
#                  an hour on two cores the first time)  (scripts/web-qt.sh)
#   2. build       the site: Pr_Tulvo.js and .wasm, Qt's loader, the page and
#                  the icon in build-web/site, and the floor's page beside it
#                  (cmake --preset web)
#   3. sheet-tests the sheet's GoogleTest cases as WebAssembly under node
#                  (cmake --preset web-sheet-tests)
#   4. desktop     the Linux program's pictures of the same pass, which the
#                  browser's are compared with
#   5. chromium    the site served from 127.0.0.1 in Debian's headless
#                  Chromium over the DevTools protocol  (tests/web/)
#   6. webkit      the load, the typed pass and its pictures in WebKitGTK,
#                  the engine Safari is built on, over WebDriver, on a
#                  private Xvfb
#   7. startup     the time to the form's first frame against the floor's,
#                  alternating, the download and the memory
#                                                   (bench/web/startup.mjs)
#
#   bash scripts/web.sh [RUNS]     RUNS: start-up runs of each page, default 10
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

# emscripten and ninja come with the first stage: scripts/web-qt.sh installs
# them, cached Qt or not.
bash scripts/install-deps.sh chromium webkit2gtk-driver

# shellcheck source=scripts/stages.sh
source scripts/stages.sh "web: " "Web stage times:"

build_qt() {
    TULVO_WEB_QT=$(bash scripts/web-qt.sh | tail -n 1)
    export TULVO_WEB_QT
    eval "$(bash scripts/web-qt.sh --env)"
    echo "Qt for WebAssembly: $TULVO_WEB_QT"
}

build_site() {
    # Afresh: the cached Qt it was configured against may have been rebuilt.
    cmake --preset web --fresh >/dev/null
    cmake --build --preset web -j"$(nproc)"
    local site=build-web/site
    echo "site: $(du -sb "$site" | cut -f1) bytes in $(find "$site" -type f | wc -l) files"
    for file in "$site"/Pr_Tulvo.wasm "$site"/Pr_Tulvo.js; do
        printf '  %-28s %9d bytes, %9d with gzip -9\n' "$(basename "$file")" \
            "$(stat -c %s "$file")" "$(gzip -9 -c "$file" | wc -c)"
    done
}

sheet_tests() {
    cmake --preset web-sheet-tests >/dev/null
    cmake --build --preset web-sheet-tests -j"$(nproc)"
    ctest --test-dir build-web-tests --output-on-failure
}

# The pass scripts/screenshots.sh types, on the Linux build.
desktop_pictures() {
    bash tests/web/desktop-pictures.sh build-web/desktop-pictures
}

# The browser drivers' packages (package.json), from the npm registry.
node_modules() {
    npm ci --no-audit --no-fund --silent
}

stage qt build_qt
stage build build_site
stage sheet-tests sheet_tests
stage desktop desktop_pictures
node_modules
stage chromium node --test tests/web/chromium.test.mjs
stage webkit bash tests/web/on-xvfb.sh node --test tests/web/webkit.test.mjs
stage startup node bench/web/startup.mjs "$runs"
