# Debian packages the project builds and runs with; sourced by test.sh and run.sh.
ZD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libsqlitecpp-dev libsqlite3-dev
             libsodium-dev libgif-dev libgtest-dev libbenchmark-dev poppler-utils
             fonts-noto-cjk fonts-dejavu-core unicode-data)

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
