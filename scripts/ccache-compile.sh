#!/bin/sh
# The compiler launcher when ccache is installed: ccache with the sloppiness that lets it cache
# compiles using a precompiled header. usage: ccache-compile.sh CCACHE COMPILER ARGS...
CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
export CCACHE_SLOPPINESS
exec "$@"
