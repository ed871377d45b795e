#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian 12 machine, builds Trelvano and then
#   run       starts the program (under Xvfb when there is no display),
#   test      runs the whole test suite headless,
#   sanitize  builds and runs the test suite with AddressSanitizer and UBSan,
#   fuzz      builds the crystal file fuzz target with clang and runs it for two
#             minutes from the stored corpus; a finding is kept in
#             tests/files/data/findings and fails the run.
# Safe to run again at any time.
set -euo pipefail
mode="${1:-run}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-translations-l10n
          fonts-liberation libgl1-mesa-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth openbox
          poppler-utils)
packages+=(qt6-tools-dev qt6-l10n-tools)  # lupdate/lrelease: the English catalogue is built into the program
packages+=(qt6-charts-dev libqt6opengl6-dev)  # the plot of the measurement window (Charts needs the OpenGL CMake files)
packages+=(desktop-file-utils appstream lintian reuse libxml2-utils man-db)  # the release checks in tests/release
install_missing() {  # install_missing PACKAGE...
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
install_missing "${packages[@]}"

jobs="$(nproc)"
build() {  # build DIR [cmake options...]
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
}

case "$mode" in
run)
    build build -DCMAKE_BUILD_TYPE=Release -DTRELVANO_BUILD_TESTS=OFF -DTRELVANO_BUILD_BENCH=OFF
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec ./build/src/shell/trelvano
    fi
    echo "No display found: starting Trelvano under Xvfb on :99 (connect with a VNC viewer or take screenshots with 'DISPLAY=:99 import -window root shot.png')."
    Xvfb :99 -screen 0 1600x1000x24 >/dev/null 2>&1 &
    sleep 1
    export DISPLAY=:99
    openbox >/dev/null 2>&1 &
    exec ./build/src/shell/trelvano
    ;;
test)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600
    ;;
sanitize)
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTRELVANO_SANITIZE=ON -DTRELVANO_BUILD_BENCH=OFF
    cd build-sanitize
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 900
    ;;
fuzz)
    # clang's fuzzer runtime is only a recommendation of clang, so it is named.
    install_missing clang libclang-rt-14-dev
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DTRELVANO_FUZZ=ON -DTRELVANO_SANITIZE=ON -DTRELVANO_BUILD_BENCH=OFF
    cmake --build build-fuzz -j "$jobs" --target fuzz_crystal_file
    # New inputs the fuzzer finds go to a work folder; the stored corpus is only read.
    mkdir -p build-fuzz/corpus tests/files/data/findings
    # AddressSanitizer keeps freed blocks in a quarantine of 256 MB by default; under
    # the 512 MB limit that alone can end a clean run as out of memory. 32 MB keeps
    # the fuzzer near 200 MB and still catches use after free of the loader's blocks.
    ASAN_OPTIONS=quarantine_size_mb=32 ./build-fuzz/tests/files/fuzz_crystal_file \
        -rss_limit_mb=512 -malloc_limit_mb=64 -timeout=10 -max_total_time=120 -print_final_stats=1 \
        -artifact_prefix=tests/files/data/findings/ build-fuzz/corpus tests/files/data/corpus
    ;;
*)
    echo "usage: $0 [run|test|sanitize|fuzz]" >&2
    exit 2
    ;;
esac
