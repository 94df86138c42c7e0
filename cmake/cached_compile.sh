#!/bin/sh
# cached_compile.sh CCACHE COMPILER ARGUMENTS...: compiles through the cache, but for a precompiled header. One holds
# the paths of the checkout it was made in, and the compiler crashes on one that the cache brings from another
# checkout of the same sources (a worktree, or CI's clone): so it is always made anew, and the objects that use it are
# cached as before.
ccache=$1
shift
for argument; do
    case $argument in
    *.gch | *.pch) exec "$@" ;;
    esac
done
exec "$ccache" "$@"
