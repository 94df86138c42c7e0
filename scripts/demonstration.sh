#!/usr/bin/env bash
# Starts the program on a virtual display with a bus of its own, drives it over the bus, as another program would, takes
# its picture and ends it: scripts/demonstration.sh PICTURE PROGRAM [FILE]. run.sh calls this where there is no display.

source "$(dirname "$0")/common.sh"

picture=$1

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

start_in_order
trap end_in_order EXIT
# Once the program is asked to end, there is nothing left to show.
trap 'pass_on 129 && exit 129' HUP
trap 'pass_on 130 && exit 130' INT
trap 'pass_on 143 && exit 143' TERM

# Each tells on its output where it can be reached, once it can. The display is in a session of its own, as the
# instrument is: an X server resets at a hang-up, and so would take the program's display in the middle of its end. It
# goes by itself once the program and the window manager have left it.
exec {display}< <(exec setsid Xvfb -displayfd 1 -nolisten tcp -terminate -screen 0 1280x860x24 2>/dev/null)
helpers+=($!)
exec {bus}< <(exec dbus-daemon --session --nofork --print-address=1)
helpers+=($!)
read -r number <&"$display"
read -r DBUS_SESSION_BUS_ADDRESS <&"$bus"
DISPLAY=:$number
export DISPLAY DBUS_SESSION_BUS_ADDRESS
openbox &>/dev/null &
helpers+=($!)
"${@:2}" &
program=$!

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
# An end in order is a status of 0.
end_program
outlast "$program"
wait "$program"
