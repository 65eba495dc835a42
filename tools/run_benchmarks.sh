#!/usr/bin/env bash
# Runs every benchmark program once, briefly, so that they keep working.
set -u
dir=$1
status=0
shopt -s nullglob
for b in "$dir"/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    SDL_VIDEODRIVER=dummy "$b" --benchmark_min_time=0.01 || status=1
done
exit $status
