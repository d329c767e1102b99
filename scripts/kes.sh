#!/usr/bin/env bash
# Set-up, build, run and test Kestrilon on a Debian machine.
#   scripts/kes.sh demo [kestrilon options]   install what is missing, build, start --demo
#   scripts/kes.sh run  [kestrilon options]   the same against a real board
#   scripts/kes.sh test                        install, build, run the whole suite headless
#   scripts/kes.sh sanitize                    the same in build-asan/ under ASan and UBSan
#   scripts/kes.sh build                       install and build only
#   scripts/kes.sh package                     build, then the Debian package in build/
# KES_WERROR=ON makes compiler warnings errors (CI); KES_JOBS sets the parallel jobs.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$top/build"
rundir="${KESTRILON_RUN_DIR:-$top/run}"
jobs="${KES_JOBS:-$(nproc)}"
werror="${KES_WERROR:-OFF}"

# g++ brings the sanitizer runtimes (libasan8, libubsan1 through gcc's libgcc-12-dev);
# python3 runs the dictionary checker's tests; poppler-utils (pdftotext) reads the printed
# report's PDF back in its tests; desktop-file-utils and appstream validate the installed
# desktop entry and AppStream file; dpkg-dev and file find the package's dependencies.
# libqcustomplot-dev (with its Qt 6 build) draws the chart's strips;
# qt6-tools-dev and qt6-l10n-tools compile the translations; the Qt SQL drivers keep the service
# history, and postgresql is the server the history tests start for themselves.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libqcustomplot-dev qt6-tools-dev qt6-l10n-tools libqt6sql6-sqlite libqt6sql6-psql postgresql libqt6opengl6-dev libgl-dev libgtest-dev googletest
          xvfb xauth python3 poppler-utils desktop-file-utils appstream dpkg-dev file)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# do_build DIR [cmake options]
do_build() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKES_WERROR="$werror" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

run_tests() {
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

# The program reads its files by bare name from its working directory: ship the dictionary
# and the defaults there, and keep a VUPE.CFG the user already has.
prepare_rundir() {
    mkdir -p "$rundir"
    cp "$top/data/VUPE.DIZ" "$top/data/VUPE.DEF" "$rundir/"
    [ -e "$rundir/VUPE.CFG" ] || cp "$top/data/VUPE.CFG" "$rundir/"
}

start() {
    prepare_rundir
    cd "$rundir"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display found: starting under a virtual X server (xvfb-run)."
        exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/kestrilon" "$@"
    fi
    exec "$build/kestrilon" "$@"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
    demo)  install_missing; do_build "$build"; start --demo "$@" ;;
    run)   install_missing; do_build "$build"; start "$@" ;;
    build) install_missing; do_build "$build" ;;
    test)  install_missing; do_build "$build"; run_tests "$build" ;;
    package) install_missing; do_build "$build"; (cd "$build" && cpack) ;;
    # The test environment makes any sanitizer report fail its test (tests/CMakeLists.txt).
    sanitize)
        install_missing
        do_build "$top/build-asan" -DKES_SANITIZE=ON
        run_tests "$top/build-asan"
        ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
esac
