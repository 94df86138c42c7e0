#!/usr/bin/env bash
# Checks the format, the direction of the includes and, unless --quick is given, what clang-tidy finds.

source "$(dirname "$0")/common.sh"

install_packages clang
cpp_files | xargs clang-format-19 --dry-run --Werror

# forbid WHAT PATTERN FOLDER...
forbid() {
    if grep -rnE "^#include $2" "${@:3}"; then
        echo "error: $1" >&2
        return 1
    fi
}
forbid "the platform layer includes nothing of ours" '"(app|libs|kw47|texts|tools|tests)/' platform
forbid "libraries never see the program" '"(app|tools|tests)/' libs include
forbid "the program reaches the libraries only through include/" '"(libs|tools|tests)/' app
forbid "only the platform layer includes POSIX headers" '<(sys/|linux/|(unistd|fcntl|termios|dlfcn|poll|dirent)\.h)' \
    app libs include
forbid "the simulator shares no code with the product" '"(app|libs|kw47|platform)/' tools/simulator

[[ ${1:-} == --quick ]] && exit

install_packages build
cmake --preset lint --log-level=WARNING >/dev/null
cmake --build build/lint --target text_names texts_{enu,ger,fra}
cpp_files | grep -E '^(app|libs|platform|tools)/.*\.cpp$' | xargs -P "$(nproc)" -n 1 clang-tidy-19 --quiet -p build/lint
