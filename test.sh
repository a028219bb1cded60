#!/usr/bin/env bash
# Installs what the build needs, builds in build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts/deps.sh
zd_install_deps
zd_configure build ${ZD_CMAKE_ARGS:-}
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 300
