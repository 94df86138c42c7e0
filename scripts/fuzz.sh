#!/usr/bin/env bash
# Runs fuzz targets under the sanitizers, several at a time: scripts/fuzz.sh SECONDS [NAME...]
# FUZZ_OPTIONS goes to the engine. Corpora, logs and failing inputs stay in build/sanitize/fuzz.

source "$(dirname "$0")/common.sh"

seconds=${1:?usage: scripts/fuzz.sh SECONDS [NAME...]}
names=("${@:2}")
((${#names[@]})) || mapfile -t names < <(basename -s .cpp fuzz/libs/*.cpp fuzz/app/*.cpp)

install_packages build run clang
build sanitize "${names[@]/#/fuzz_}"

fuzz() {
    local seconds=$1 name=$2 work=build/sanitize/fuzz/$2 seeds=()
    mkdir -p "$work/corpus"
    [[ -d fuzz/seeds/$name ]] && seeds=("fuzz/seeds/$name")
    if "build/sanitize/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=60 -artifact_prefix="$work/" \
        ${FUZZ_OPTIONS:-} "$work/corpus" "${seeds[@]}" &>"$work/log"; then
        echo "$name: $(grep '^Done' "$work/log")"
    else
        echo "$name: FAILED"
        tail -n 60 "$work/log"
        return 1
    fi
}
export -f fuzz

printf '%s\n' "${names[@]}" | xargs -P "$(nproc)" -n 1 bash -c 'fuzz "$@"' fuzz "$seconds"
