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

# Ending in order, for a script that starts the program, or another script that does. start_in_order readies it; the
# script keeps the id of what it starts in `program`, and in `helpers` those of what the program needs to the end of its
# own end: the instrument, a display, a bus. end_in_order, from the script's EXIT trap, ends the program first and waits
# for it, then the helpers, and waits for them, so that nothing is left once the script has returned. The program hears
# the terminal's signals itself; one sent to the script alone is passed on to it, and before the program runs, the
# script ends. Up to their end, these use builtins only: a process that they started could be ended by the terminal's
# signal before it had done its work.
start_in_order() {
    program=
    helpers=()
    # A pipe that never speaks: reading it is a pause without a process of its own.
    local pipe
    pipe=$(mktemp -u)
    mkfifo -m 600 "$pipe"
    exec {pause}<>"$pipe"
    rm "$pipe"
    trap 'pass_on 129' HUP
    trap 'pass_on 130' INT
    trap 'pass_on 143' TERM
}

# outlast PID...: waits until each has ended, whatever signals come meanwhile. It looks every 50 ms rather than with
# `wait`, which can miss an end that comes while a trap runs, and then waits for ever.
outlast() {
    local pid
    for pid; do
        while kill -0 "$pid" 2>/dev/null; do
            read -rt 0.05 -u "$pause" || true
        done
    done
}

# end_program: asks the program to end, once: a second request would end it at once, out of order.
end_program() {
    [[ -n $program && -z ${program_asked:-} ]] || return 0
    program_asked=true
    kill -TERM "$program" 2>/dev/null || true
}

# end_in_order: for the EXIT trap. A signal that comes meanwhile would cut it short: the program hears it anyway.
end_in_order() {
    trap '' HUP INT TERM
    end_program
    outlast ${program:+"$program"}
    kill "${helpers[@]}" 2>/dev/null || true
    outlast "${helpers[@]}"
}

# pass_on STATUS: for a signal.
pass_on() {
    [[ -n $program ]] || exit "$1"
    end_program
}
