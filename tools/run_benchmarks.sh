#!/usr/bin/env bash
# Runs every benchmark program once, briefly, so that they keep working.
set -u
dir=$1
status=0
shopt -s nullglob
for b in "$dir"/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    out=$(SDL_VIDEODRIVER=dummy "$b" --benchmark_min_time=0.01 2>&1) || status=1
    printf '%s\n' "$out"
    # A benchmark that reports an error measured nothing, yet its program ends well.
    if grep -q "ERROR OCCURRED" <<<"$out"; then
        echo "$(basename "$b"): a benchmark reported an error"
        status=1
    fi
done
exit $status
