#!/usr/bin/env bash
# Lets a random user loose on the program, under the sanitizers: scripts/random_use.sh SECONDS [SEED]
# The seed also chooses the instrument.

source "$(dirname "$0")/common.sh"

export RANDOM_USE_SECONDS=${1:?usage: scripts/random_use.sh SECONDS [SEED]} RANDOM_USE_SEED=${2:-1}

install_packages build run clang
build sanitize random_use
timeout $((RANDOM_USE_SECONDS + 120)) build/sanitize/fuzz/random_use
