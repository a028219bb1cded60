#!/usr/bin/env bash
# Builds the program, makes a sample installation in ~/ze_doza on first use, and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts/deps.sh
zd_install_deps
# Configured as test.sh does, so that the tests after a run reuse this build.
zd_configure build
cmake --build build -j"$(nproc)" --target zedoza zedoza-setup
dir="${ZD_INSTALL_DIR:-$HOME/ze_doza}"
# A folder whose data folder holds no table has no installation yet (zedoza-setup agrees).
if [ -z "$(find "$dir/data" -maxdepth 1 -type f -print -quit 2>/dev/null)" ]; then
    ./build/zedoza-setup "$dir"
fi
cd "$dir"
exec "$OLDPWD/build/zedoza"
