# Debian packages the project builds and runs with; sourced by test.sh and run.sh.
ZD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlitecpp-dev libsqlite3-dev
             libsodium-dev libgif-dev libgtest-dev libbenchmark-dev poppler-utils
             fonts-noto-cjk fonts-noto-core fonts-dejavu-core unicode-data libbz2-dev)

zd_install_deps() {
    local missing=()
    for p in "${ZD_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root first (su -c 'apt-get install ${missing[*]}'), then run this again." >&2
            return 1
        fi
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

# Configures build/. A build type already configured there stays; a new folder gets the default.
# AUTOMOC keeps a parse cache that misses a Q_OBJECT header added since the last build; when the
# set of such headers changes, its generated files are dropped.
zd_configure() {
    local dir="$1"; shift
    echo "Configuring the build in $dir/ (cmake) ..."
    local type=()
    grep -q '^CMAKE_BUILD_TYPE:[A-Z]*=.' "$dir/CMakeCache.txt" 2>/dev/null || type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    cmake -S . -B "$dir" -G Ninja "${type[@]}" "$@" >/dev/null
    local now
    now=$(grep -rl --include='*.h' 'Q_OBJECT' src 2>/dev/null | sort | md5sum | cut -d' ' -f1)
    if [ "$(cat "$dir/.qobject-headers" 2>/dev/null)" != "$now" ]; then
        rm -rf "$dir"/*_autogen "$dir"/CMakeFiles/*_autogen.dir/ParseCache.txt
        echo "$now" > "$dir/.qobject-headers"
    fi
}
