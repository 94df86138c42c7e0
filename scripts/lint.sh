#!/usr/bin/env bash
# Checks the format, the direction of the includes and of the calls in app/, where the hooks are set and, unless --quick
# is given, what clang-tidy finds. The calls are read from the objects of the release build, which it brings up to
# date, and the hooks from clang's syntax tree.

source "$(dirname "$0")/common.sh"

install_packages clang
cpp_files | xargs clang-format-19 --dry-run --Werror

# forbid WHAT PATTERN FOLDER...: PATTERN is what follows the #include.
forbid() {
    if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$2" "${@:3}"; then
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

# The checks below read the names that the includes give; a macro would hide one.
forbid "name the header itself, in quotes or angle brackets, not through a macro" '[^"<[:space:]]' \
    app bench fuzz include libs platform tests tools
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

# Our own headers are named in quotes, which the checks above read; angle brackets are for the system and the toolkit.
# Ours are named from the root of the project, from include/ and, for the generated texts, from build/generated/.
own_roots="app|bench|fuzz|include|libs|platform|tests|tools|texts$(find include -mindepth 1 -maxdepth 1 -printf '|%f')"
forbid "our own headers are included in quotes" "<($own_roots)/" app bench fuzz include libs platform tests tools

# check_hooks: each place in app/ where a hook is set other than where the architecture sets it, or where its
# declaration gives it a value, as "file:line:column: what it does". The matchers of scripts/hooks.query say what a
# hook is and which uses are refused; they run on clang's syntax tree of each file, and so see the declarations and
# the uses as the compiler does, however they are laid out or spelled. A file's findings are kept until its object
# in the release build changes, which it does with the file and with every header that it includes.
check_hooks() {
    local findings=build/hooks/findings object source sources=() stale=() failed=()
    cmake --preset hooks --log-level=WARNING >/dev/null
    cmake --build build/hooks --target text_names app/CMakeFiles/app.dir/cmake_pch.hxx.pch >/dev/null
    # The sources of the objects that the build system has today: the program's, and the entry point of one edition.
    for object in $(grep -oE " -o app/CMakeFiles/(app|kw47win_enu)\.dir/[^ ]+\.cpp\.o " build/compile_commands.json |
        cut -c5- | sort -u); do
        source=app/${object#app/CMakeFiles/*.dir/}
        source=${source%.o}
        [[ -f $source ]] || continue
        sources+=("$source")
        [[ $findings/$source.txt -nt build/$object && $findings/$source.txt -nt scripts/hooks.query ]] ||
            stale+=("$source")
    done
    if ((${#stale[@]})); then
        # clang-query matches what it could read even when clang finds errors, so an error leaves the file unchecked.
        printf '%s\n' "${stale[@]}" | xargs -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -I{} sh -c \
            'mkdir -p "$(dirname "$2")" && rm -f "$2" &&
                clang-query-19 -p build/hooks -f scripts/hooks.query "$1" >"$2.part" 2>&1 &&
                ! grep -qE "^[^ ]+: (fatal )?error: " "$2.part" && mv "$2.part" "$2"' sh {} "$findings/{}.txt" || true
    fi
    for source in "${stale[@]}"; do
        [[ -f $findings/$source.txt ]] || failed+=("$source")
    done
    if ((${#failed[@]})); then
        for source in "${failed[@]}"; do
            grep -E 'error:' "$findings/$source.txt.part" >&2 || true
        done
        echo "error: clang could not read ${failed[*]} for the check of the hooks" >&2
        return 1
    fi
    for source in "${sources[@]}"; do
        cat "$findings/$source.txt"
    done | sed -nE "s#^$PWD/([^:]+:[0-9]+:[0-9]+): note: \"(.*)\" binds here\$#\1: \2#p" | sort -u
}

# check_symbols: for each object of app/, what it uses from a folder above its own, as "file uses symbol from file".
check_symbols() {
    local objects=app/CMakeFiles/app.dir/
    # The window layer reaches the kinds through their tables, the one way up; see app/windows/kind_ops.h.
    local kind_tables='^app/windows/[^ ]* uses (WvKindOps|SpKindOps|ScKindOps|SuKindOps)\(\) from '
    # The objects that the build system has today, not what a renamed file may have left behind.
    grep -oE " -o ${objects//./\\.}[^ ]+\.o " build/compile_commands.json | cut -c5- | sort |
        (cd build && xargs nm -P -A) | awk -v objects="$objects" -v layers="${app_layers[*]}" '
        BEGIN {
            count = split(layers, folders)
            for (i = 1; i <= count; ++i)
                rank[folders[i]] = i
            # The pictures compiled in, which use only the toolkit.
            rank[".rcc"] = 0
        }
        {
            file = substr($1, length(objects) + 1, length($1) - length(objects) - 3)
            folder = file
            sub("/.*", "", folder)
            # Code that moc would write lands in app_autogen/ for all folders at once; it would have to be compiled by
            # folder first, to be placed by the folder of its header.
            if (!(folder in rank)) {
                print "app/" file " has no place in the layers of app/"
                next
            }
            if ($3 ~ /^[Uwv]$/) {
                users[++uses] = file
                used[uses] = $2
            } else if ($3 ~ /^[TDBRSVWuiC]$/ && (!($2 in lowest) || rank[folder] < lowest[$2])) {
                # An inline function or a template may be defined in several objects: the lowest one counts.
                lowest[$2] = rank[folder]
                definer[$2] = file
            }
        }
        END {
            for (use = 1; use <= uses; ++use) {
                file = users[use]
                folder = file
                sub("/.*", "", folder)
                if (used[use] in lowest && lowest[used[use]] > rank[folder])
                    print "app/" file " uses " used[use] " from app/" definer[used[use]]
            }
        }' | c++filt | { grep -vE "$kind_tables" || true; } | sort -u
}

# The layers again, by what the objects of app/ really use: whatever an object leaves undefined must be defined in its
# own folder or one below. This also finds the calls that no include shows: a function declared in the file that calls
# it, or in a header lower than the file that defines it.
install_packages build
build release app kw47win_enu
findings=$(check_symbols)
if [[ -n $findings ]]; then
    sed 's/^/error: /' <<<"$findings"
    echo "error: the objects of app/ use only their own folder and those below it" >&2
    exit 1
fi

hooks=$(check_hooks)
if [[ -n $hooks ]]; then
    sed 's/^/error: /' <<<"$hooks"
    echo "error: a hook is set in RegisterHooks (app/shell/startup.cpp) or, for the status bar's, by the main frame" \
        "(app/shell/main_frame.cpp), and nowhere else, nor through a pointer, a reference (a variable, a capture, a" \
        "parameter, a member of a struct, a cast or what a function returns), std::swap or a helper; its" \
        "declaration leaves it empty (= nullptr or {}); what a lower folder needs from a higher one comes down as an" \
        "argument or goes back up as a return value (docs/architecture.md)" >&2
    exit 1
fi

[[ ${1:-} == --quick ]] && exit

cmake --preset lint --log-level=WARNING >/dev/null
cmake --build build/lint --target text_names texts_{enu,ger,fra}
cpp_files | grep -E '^(app|libs|platform|tools)/.*\.cpp$' | xargs -P "$(nproc)" -n 1 clang-tidy-19 --quiet -p build/lint
