#!/usr/bin/env bash
# Builds Virelune's Debian package: a Release build for a system-wide install (the game folder in
# each player's data folder), with Debian's hardening flags, then cpack -G DEB.
# Usage: scripts/package.sh [BUILD_DIR]   (default: build-package); prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# dpkg-dev: the hardening flags and the library dependencies (dpkg-shlibdeps).
ensure_packages "${VIRELUNE_PACKAGES[@]}" dpkg-dev file
build="${1:-build-package}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Every hardening Debian offers: fortified functions, stack protector, read-only relocations
# bound at start.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
# No debugging symbols: the package's programs are stripped anyway, and the build is faster.
cxxflags="${cxxflags//-g /}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVIRELUNE_SYSTEM_INSTALL=ON -DVIRELUNE_TESTS=OFF -DVIRELUNE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$(cd "$build" && pwd)"/virelune_*.deb
