#!/usr/bin/env bash
# Drives the program over the bus, as another program would, and takes its picture. run.sh calls this on a virtual
# display with a bus of its own: scripts/demonstration.sh PICTURE PROGRAM [FILE]

source "$(dirname "$0")/common.sh"

picture=$1
trap 'jobs -p | xargs -r kill 2>/dev/null' EXIT

call() {
    gdbus call --session --timeout 120 --dest org.mervalind.kw47win --object-path /Mervalind --method "$@"
}

item() {
    call org.freedesktop.DBus.Properties.Get org.mervalind.Dde "$1" | sed -E "s/^\(<'(.*)'>,\)$/\1/"
}

done_well() {
    [[ $(item DDEStatus 2>/dev/null) == ' 0' ]]
}

execute() {
    call org.mervalind.Dde.Execute "$1" >/dev/null
    done_well || { echo "\"$1\" ended with status$(item DDEStatus)" >&2 && return 1; }
}

openbox &>/dev/null &
"${@:2}" &

if [[ -n ${KW47_COM99:-} ]]; then
    wait_until done_well
    execute 'Waveform A,B'
    execute 'Screen'
    execute 'Reading 1,NoClip'
    printf 'Reading: %b\n' "$(item DDEReading)"
    sleep 1
else
    sleep 7 # The splash picture gives way to the connection dialog.
fi

import -window root "$picture"
echo "Screenshot: $picture"
