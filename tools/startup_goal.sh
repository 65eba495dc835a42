#!/usr/bin/env bash
# The start-up goal: the simulator started under Xvfb and timed from its start
# to the present that completes the live view, against a bare SDL program
# (bare_sdl_window) timed from its start to its first present. Runs alternate
# between the two on one X server; the ratio is that of the medians.
#
#   tools/startup_goal.sh [build dir] [runs]     (default: build/, 11 runs)
#   STARTUP_DISPLAY=78 tools/startup_goal.sh ...   (on X display :78)
#
# The simulator writes a line per present (OV_PRESENT_LOG); the live view is
# complete at the last present of the start-up's burst, the one after which
# nothing is presented for QUIET seconds (default 0.5). Prints each side's
# median real time, the simulator's median process CPU time (user + system,
# read when its burst has ended) and, last, "ratio <r>".
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/build}
runs=${2:-${STARTUP_RUNS:-11}}
quiet=${QUIET:-0.5}
bin=$dir/bin
for program in nvrsim bare_sdl_window; do
    [ -x "$bin/$program" ] || { echo "$bin/$program is missing: build it first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# STARTUP_DISPLAY names the X display number to use (it must be free);
# otherwise the first free one from 90 on.
display=${STARTUP_DISPLAY:-}
for n in $([ -z "$display" ] && seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 2; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
unset SDL_VIDEODRIVER
for _ in $(seq 200); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 2; }

ticks=$(getconf CLK_TCK)
# CPU seconds of a process so far (user + system).
cpu_of() {
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.3f", ($12 + $13) / t }' "/proc/$1/stat"
}

bare=() live=() cpu=()
for run in $(seq "$runs"); do
    # The reference: its start to its first present.
    start=$(date +%s.%N)
    shown=$(cd "$bin" && ./bare_sdl_window)
    bare+=("$(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.4f", b - a }')")

    log=$work/presents.$run
    : >"$log"
    start=$(date +%s.%N)
    (cd "$bin" && OV_PRESENT_LOG=$log exec ./nvrsim >/dev/null 2>&1) &
    pid=$!
    # Until QUIET seconds have passed since the last present (30 s at most).
    ended=
    for _ in $(seq 600); do
        if [ -s "$log" ]; then
            last=$(tail -n 1 "$log" | cut -d' ' -f1)
            if awk -v l="$last" -v n="$(date +%s.%N)" -v q="$quiet" 'BEGIN { exit !(n - l > q) }'
            then
                ended=1
                break
            fi
        fi
        sleep 0.05
    done
    spent=$(cpu_of "$pid" 2>/dev/null || echo 0)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$ended" ] || { echo "run $run: the start-up never went quiet" >&2; exit 1; }
    # The last present before the first gap longer than QUIET.
    done_at=$(awk -v q="$quiet" 'NR > 1 && $1 - prev > q { exit } { prev = $1 } END { print prev }' "$log")
    live+=("$(awk -v a="$start" -v b="$done_at" 'BEGIN { printf "%.4f", b - a }')")
    cpu+=("$spent")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = (NR + 1) / 2; print (NR % 2) ? v[m] : (v[m - 0.5] + v[m + 0.5]) / 2 }'; }
b=$(median "${bare[@]}")
l=$(median "${live[@]}")
c=$(median "${cpu[@]}")
echo "bare window first present: ${bare[*]} s (median $b)"
echo "live view complete:        ${live[*]} s (median $l)"
echo "simulator process CPU:     ${cpu[*]} s (median $c)"
awk -v l="$l" -v b="$b" 'BEGIN { printf "ratio %.2f\n", l / b }'
