#!/usr/bin/env bash
# Measures the speed targets and prints their table: scripts/bench.sh [NAME...], where a name is that of a file in bench/.
# Each ratio is the median of rounds that time our code and its yardstick in turn; the times behind it go to stderr.

source "$(dirname "$0")/common.sh"

names=("$@")
((${#names[@]})) || mapfile -t names < <(basename -s .cpp bench/libs/*.cpp bench/app/*.cpp)

install_packages build run display >&2
build release "${names[@]/#/bench_}" >&2

echo '| What | Measured | At most | Unit | Target |'
echo '|---|---|---|---|---|'
for name in "${names[@]}"; do
    "build/bench/bench_$name"
done
