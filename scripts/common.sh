# shellcheck shell=bash
# Sourced by the other scripts, which then run in the project's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_packages PURPOSE...: installs those packages of scripts/packages.txt that are missing.
install_packages() {
    local purpose package missing=() as_root=()
    for purpose; do
        for package in $(sed -n "s/^$purpose: //p" scripts/packages.txt); do
            [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || as_root=(sudo)
    if ! command -v apt-get "${as_root[@]}" >/dev/null; then
        echo "Make sure that these Debian packages, or their equivalents, are installed: ${missing[*]}" >&2
        return 0
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# The project's C++ files, one a line.
cpp_files() {
    find app bench fuzz include libs platform tests tools -name '*.cpp' -o -name '*.h' | sort
}

# wait_until COMMAND...: repeats the command until it succeeds; fails after a minute.
wait_until() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        ((SECONDS < deadline)) || { echo "Gave up waiting for: $*" >&2 && return 1; }
        sleep 0.1
    done
}
