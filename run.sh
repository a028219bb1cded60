#!/usr/bin/env bash
# Builds the program, makes a sample installation in ~/ze_doza on first use, and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts/deps.sh
zd_install_deps
zd_configure build -DZD_BENCH=OFF
cmake --build build -j"$(nproc)" --target zedoza zedoza-setup
dir="${ZD_INSTALL_DIR:-$HOME/ze_doza}"
if [ ! -e "$dir/data" ]; then
    ./build/zedoza-setup "$dir"
fi
cd "$dir"
exec "$OLDPWD/build/zedoza"
