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

forbid "the program names its includes from the root of the project" '"([^"]*/)?\.\./' app
# The folders of the program, bottom first: each includes only its own folder and those before it; main.cpp sits above
# them all. A new folder needs its place here.
app_layers=(services link windows printing waveforms screens files transfers remote shell)
for folder in app/*/; do
    [[ " ${app_layers[*]} " == *" $(basename "$folder") "* ]] ||
        { echo "error: ${folder%/} has no place in the layers of app/ (scripts/lint.sh)" >&2 && exit 1; }
done
for ((layer = 0; layer < ${#app_layers[@]} - 1; ++layer)); do
    above=$(IFS='|' && echo "${app_layers[*]:layer+1}")
    forbid "app/${app_layers[layer]} calls only the folders below it" "\"app/($above)/" "app/${app_layers[layer]}"
done

[[ ${1:-} == --quick ]] && exit

install_packages build
cmake --preset lint --log-level=WARNING >/dev/null
cmake --build build/lint --target text_names texts_{enu,ger,fra}
cpp_files | grep -E '^(app|libs|platform|tools)/.*\.cpp$' | xargs -P "$(nproc)" -n 1 clang-tidy-19 --quiet -p build/lint
