#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Needs no display. Arguments go to ctest: ./test.sh -L app/link

source "$(dirname "$0")/scripts/common.sh"

install_packages build run display test
build release
ctest --preset release --parallel "$(nproc)" "$@"
