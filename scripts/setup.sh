#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds Trelvano and then
#   run       starts the program (under Xvfb when there is no display),
#   test      runs the whole test suite headless,
#   sanitize  builds and runs the test suite with AddressSanitizer and UBSan.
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
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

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
*)
    echo "usage: $0 [run|test|sanitize]" >&2
    exit 2
    ;;
esac
