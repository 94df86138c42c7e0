#!/usr/bin/env bash
# Saves a picture of every menu, dialog, kind of window and help topic, with simulated data. Needs no display.
#
#     scripts/screenshots.sh DIR
#
# DIR gets a folder for each edition, and the English pictures again under dark/ and large/: on a dark desktop, and at
# twice the scale.

[[ $# == 1 ]] || { echo "Usage: $0 DIR" >&2 && exit 2; }
pictures=$(realpath -m "$1")

# shellcheck source=scripts/common.sh
source "$(dirname "$0")/common.sh"

install_packages build run
build release test_gallery

# tour TESTS
tour() {
    ctest --test-dir build -R "^Editions/Gallery\..*$1" -j "$(nproc)" --output-on-failure --no-tests=error
}

KW47_PICTURES=$pictures tour ""
KW47_PICTURES=$pictures/dark KW47_DARK=1 tour /enu
KW47_PICTURES=$pictures/large QT_SCALE_FACTOR=2 tour /enu
echo "The pictures are in $pictures"
