#!/usr/bin/env bash
# Checks the format, the direction of the includes and of the calls in app/ and, unless --quick is given, what
# clang-tidy finds. The calls are read from the objects of the release build, which it brings up to date.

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

# found GREP-ARGUMENTS...: grep, which also succeeds when it finds nothing.
found() { grep "$@" || (($? == 1)); }

# check_hooks: each line outside its two places that sets a hook or lets another name set it, and each declaration of a
# hook that gives it a value of its own. A hook is a function pointer or std::function (or an alias of either) of app/
# that lives as long as the program, at namespace scope (our namespaces are not indented) or static, and any member
# named ...Hook. Members, locals and parameters of other names are a form's or a procedure's own business, and so is a
# template's parameter.
check_hooks() {
    local name='[A-Za-z_][A-Za-z0-9_]*' type='[A-Za-z_][A-Za-z0-9_:<>,&* ]*' end='([^A-Za-z0-9_]|$)'
    local aliases functions lasting declaration code names register
    aliases=$(grep -rhoE --include='*.h' --include='*.cpp' "^ *using $name = (std::function<|$type\(\*\)\()" app |
        sed -E 's/^ *using ([^ ]+).*/\1/' | sort -u | paste -sd'|')
    functions="std::function<.*>${aliases:+|$aliases}"
    lasting='((inline|static|extern|constinit|const) +)*| +(.* )?static +(.* )?'
    local lasting_hook="($lasting)($type\(\*$name\)\(|($functions) +$name *[=;{])"
    local member_hook=".*(\(\*${name}Hook\)\(|($functions) +${name}Hook *[=;{])"
    declaration="^[^:]+:[0-9]+:($lasting_hook|$member_hook)"
    # Each line as file:line:text, without its comment; a template's head declares no hook.
    code=$(grep -rnE --include='*.h' --include='*.cpp' '' app | grep -vE '^[^:]+:[0-9]+: *template *<' |
        sed -E 's#^([^:]+:[0-9]+:)(([^/]|/[^/])*[[:space:]])?//.*#\1\2#')
    names=$(grep -oE "$declaration" <<<"$code" |
        sed -E "s/.*\(\*($name)\)\($/\1/; s/.*[^A-Za-z0-9_]($name) *[=;{]\$/\1/" | sort -u | paste -sd'|')
    [[ -n $names ]] || return 0
    local assigned="(^|[^A-Za-z0-9_])($names) *=([^=]|\$)"
    local swapped="std::exchange\( *($names)$end|std::swap\(([^,]*, *)?($names)$end"
    local address="(^|[^&])& *($names)$end" reference="&&? *$name *(=|\{) *($names)$end"
    register=$(awk '/^void RegisterHooks\(\)/ { from = FNR } from && /^}/ { print from, FNR; exit }' \
        app/shell/startup.cpp)
    {
        found -E "$assigned|$swapped|$address" <<<"$code" | found -vE "$declaration"
        found -E "$reference" <<<"$code" | found -vE "const +[A-Za-z0-9_:<>, ]*$reference"
    } | awk -F: -v register="$register" '
        BEGIN { split(register, lines, " ") }
        $1 == "app/shell/startup.cpp" && $2 > lines[1] && $2 < lines[2] { next }
        $1 == "app/shell/main_frame.cpp" && $0 ~ /->(PopupHook|ConnectHook) = / { next }
        { print }'
    # A declaration may only say that the hook is not set yet.
    found -E "$declaration" <<<"$code" | found -E '[={]' |
        found -vE '[)A-Za-z0-9_] *(= *nullptr|= *\{ *\}|\{ *\}) *; *$'
}
hooks=$(check_hooks)
if [[ -n $hooks ]]; then
    sed 's/^/error: /' <<<"$hooks"
    echo "error: a hook is set in RegisterHooks (app/shell/startup.cpp) or, for the status bar's, by the main frame" \
        "(app/shell/main_frame.cpp), and nowhere else, nor through a pointer, a reference or std::swap; its" \
        "declaration leaves it empty (= nullptr or {}); what a lower folder needs from a higher one comes down as an" \
        "argument or goes back up as a return value (docs/architecture.md)" >&2
    exit 1
fi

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
build release app
findings=$(check_symbols)
if [[ -n $findings ]]; then
    sed 's/^/error: /' <<<"$findings"
    echo "error: the objects of app/ use only their own folder and those below it" >&2
    exit 1
fi

[[ ${1:-} == --quick ]] && exit

cmake --preset lint --log-level=WARNING >/dev/null
cmake --build build/lint --target text_names texts_{enu,ger,fra}
cpp_files | grep -E '^(app|libs|platform|tools)/.*\.cpp$' | xargs -P "$(nproc)" -n 1 clang-tidy-19 --quiet -p build/lint
