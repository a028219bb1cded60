# Debian packages the project builds and runs with; sourced by test.sh and run.sh.
ZD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlitecpp-dev libsqlite3-dev
             libsodium-dev libgif-dev libgtest-dev libbenchmark-dev poppler-utils
             fonts-noto-cjk fonts-dejavu-core unicode-data libbz2-dev)

zd_install_deps() {
    local missing=()
    for p in "${ZD_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Configures build/. AUTOMOC keeps a parse cache that misses a Q_OBJECT header added since the
# last build; when the set of such headers changes, its generated files are dropped.
zd_configure() {
    local dir="$1"; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    local now
    now=$(grep -rl --include='*.h' 'Q_OBJECT' src 2>/dev/null | sort | md5sum | cut -d' ' -f1)
    if [ "$(cat "$dir/.qobject-headers" 2>/dev/null)" != "$now" ]; then
        rm -rf "$dir"/*_autogen "$dir"/CMakeFiles/*_autogen.dir/ParseCache.txt
        echo "$now" > "$dir/.qobject-headers"
    fi
}
