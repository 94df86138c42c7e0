#!/usr/bin/env bash
# Installs what is missing, builds, and starts Mervalind, connected to a simulated instrument unless told otherwise.
# Without a display it gives a short demonstration in place of that.

usage='usage: ./run.sh [--no-simulator] [--edition enu|ger|fra] [FILE]'
simulate=true
edition=enu
file=()
while (($#)); do
    case $1 in
    --no-simulator) simulate=false ;;
    --edition) edition=${2:-} && shift ;;
    -*) echo "$usage" >&2 && exit 2 ;;
    *) file=("$(realpath -m -- "$1")") ;;
    esac
    shift
done
[[ $edition =~ ^(enu|ger|fra)$ ]] || { echo "$usage" >&2 && exit 2; }

source "$(dirname "$0")/scripts/common.sh"

[[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]] && headless=false || headless=true
install_packages build run
! $headless || install_packages display
build release "$edition" kw47sim

scratch=$(mktemp -d)
start_in_order
trap 'end_in_order; rm -rf "$scratch"' EXIT

folder=build/$edition
if $headless; then
    # The demonstration leaves the user's settings alone.
    mkdir "$scratch/$edition"
    cp "$folder"/kw47* "$scratch/$edition"
    folder=$scratch/$edition
fi

if $simulate; then
    export KW47_COM99=$scratch/instrument
    # As an instrument is when switched on, in its usual modes: running, and handing over data while it runs, so that
    # the front panel's screen follows the keys. An instrument that must be put on hold first is left to the tests.
    # In a session of its own, so that closing the terminal or Ctrl+C leaves it to hear the program switch it back.
    # It watches this script, so that it ends however the script ends, a kill included, once no program has the port
    # open; and it takes the scratch folder with it, and the list of what it heard there.
    setsid build/tools/kw47sim --link "$KW47_COM99" --strict --watch $$ --scratch "$scratch" --log "$scratch/heard" \
        >/dev/null &
    helpers+=($!)
    wait_until test -e "$KW47_COM99"
    echo 'The instrument on COM99 is SIMULATED. For a real one, start with --no-simulator.'
    [[ -e $folder/KW47WIN.INI ]] ||
        printf '[Instrument]\r\nConnected=1\r\nComPort=COM99\r\nBaudRate=38400\r\n' >"$folder/KW47WIN.INI"
fi

if $headless; then
    echo 'There is no display, so the program runs on a virtual one.'
    # The demonstration starts the program and ends it in order, and stands in for it here. The toolkit's runtime
    # folder goes with the rest.
    XDG_RUNTIME_DIR=$scratch scripts/demonstration.sh "$PWD/build/screenshot.png" "$folder/kw47win" "${file[@]}" &
else
    "$folder/kw47win" "${file[@]}" &
fi
program=$!
outlast "$program"
# The program's status: 0 for an end in order.
wait "$program"
