#!/usr/bin/env bash
# Speed goals: runs every goal benchmark pair with repetitions and prints, for
# each goal of bench/goals.txt, toolkit time / reference time and whether it
# is within the goal.
#
#   tools/bench_goals.sh [build dir]      (default: build/ beside this folder)
#
# A goal named N is the pair BM_Goal_N_Toolkit and BM_Goal_N_Reference, in any
# bench_* program; bench/goals.txt lists one goal a line:
#   <name> <max ratio> <what it compares>
# The build directory is configured when needed as a Release build with
# -DOV_BENCH=ON -DOV_TESTS=ON, and its benchmark programs are built. Each
# program runs with --benchmark_filter=BM_Goal_, GOAL_REPETITIONS repetitions
# (default 9) in random interleaving; the ratio is that of the median CPU
# times: the whole process's CPU time for the pairs that start the toolkit
# (its desktop, timer and host threads work for them too), marked "process",
# else the benchmark thread's. The ratio of the median real times is printed
# beside it. StartupToLiveView is timed by tools/startup_goal.sh instead (real
# time, runs paired). Exits 1 when a goal is not met or a pair is missing.
#
# The ratios only mean something on a quiet machine: the run prints the load
# average at its start and its end, and when either is above half the
# processors it judges nothing and exits 2 ("machine busy"), so that a busy
# machine's figures are not taken for a regression. GOAL_IGNORE_LOAD=1 runs
# and judges regardless (the figures then say nothing about the goals);
# GOAL_LOADAVG names the file the load is read from (default /proc/loadavg).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/build}
repetitions=${GOAL_REPETITIONS:-9}

cores=$(nproc)
# The one-minute load average; true (0) when it is above half the processors.
load_now() { cut -d' ' -f1 "${GOAL_LOADAVG:-/proc/loadavg}"; }
busy() { awk -v load="$1" -v cores="$cores" 'BEGIN { exit !(load > cores / 2) }'; }
# Prints the load; answers 0 when the goals may be judged.
judgeable() {
    local when=$1 load
    load=$(load_now)
    echo "load average at the $when: $load ($cores processors)"
    ! busy "$load" || [ "${GOAL_IGNORE_LOAD:-0}" = 1 ]
}
machine_busy() {
    echo "machine busy: the load average is above half the processors; no goal judged" >&2
    exit 2
}
judgeable start || machine_busy

if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOV_BENCH=ON -DOV_TESTS=ON \
        >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")
[ "$type" = "Release" ] || echo "note: $dir is a $type build; goals are meant for Release" >&2

targets=(nvrsim bare_sdl_window)
for src in "$root"/bench/*.cpp; do
    targets+=("bench_$(basename "$src" .cpp)")
done
cmake --build "$dir" -j3 --target "${targets[@]}"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
shopt -s nullglob
for b in "$dir"/bin/bench_*; do
    [ -x "$b" ] || continue
    name=$(basename "$b")
    # Programs without goal pairs report no benchmark at all.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$b" --benchmark_filter=BM_Goal_ \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_enable_random_interleaving=true --benchmark_out="$results/$name.json" \
        --benchmark_out_format=json >/dev/null 2>"$results/$name.err" ||
        { echo "$name failed:" >&2; cat "$results/$name.err" >&2; }
done

if grep -q '^StartupToLiveView ' "$root/bench/goals.txt"; then
    "$root/tools/startup_goal.sh" "$dir" >"$results/startup.txt" 2>&1 ||
        { echo "startup_goal.sh failed:" >&2; cat "$results/startup.txt" >&2; }
fi

[ -f "$results/startup.txt" ] && grep -v '^ratio ' "$results/startup.txt"

judge=1
judgeable end || judge=0

python3 - "$root/bench/goals.txt" "$results" "$judge" <<'PY' || status=$?
import glob, json, os, sys

goals_file, results, judge = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
median = {}  # name -> (cpu seconds, real seconds, process CPU or not)
for path in glob.glob(os.path.join(results, "*.json")):
    try:
        with open(path) as f:
            report = json.load(f)
    except (OSError, ValueError):
        continue
    for b in report.get("benchmarks", []):
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            scale = unit[b.get("time_unit", "ns")]
            parts = b["run_name"].split("/")
            median[parts[0]] = (b["cpu_time"] * scale, b["real_time"] * scale,
                                "process_time" in parts[1:])

startup = None
try:
    with open(os.path.join(results, "startup.txt")) as f:
        for line in f:
            if line.startswith("ratio "):
                startup = float(line.split()[1])
except OSError:
    pass

rows, failed = [], 0
with open(goals_file) as f:
    for line in f:
        parts = line.split(None, 2)
        if len(parts) < 2:
            continue
        name, limit = parts[0], float(parts[1])
        if name == "StartupToLiveView":
            if startup is None:
                rows.append((name, "-", f"{limit:g}", "missing", "real", "-"))
                failed += 1
                continue
            met = startup <= limit
            failed += not met
            rows.append((name, f"{startup:.2f}", f"{limit:g}", "met" if met else "NOT MET",
                         "real", f"{startup:.2f}"))
            continue
        toolkit = median.get(f"BM_Goal_{name}_Toolkit")
        reference = median.get(f"BM_Goal_{name}_Reference")
        if toolkit is None or reference is None or reference[0] <= 0:
            rows.append((name, "-", f"{limit:g}", "missing", "-", "-"))
            failed += 1
            continue
        ratio = toolkit[0] / reference[0]
        real = toolkit[1] / reference[1] if reference[1] > 0 else float("inf")
        met = ratio <= limit
        failed += not met
        clock = "process" if toolkit[2] else "thread"
        rows.append((name, f"{ratio:.2f}", f"{limit:g}", "met" if met else "NOT MET", clock,
                     f"{real:.2f}"))

header = ("goal", "ratio", "max", "result", "cpu", "real ratio")
widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
for r in [header] + rows:
    if not judge and r is not header:
        r = r[:3] + ("-",) + r[4:]
    print("  ".join(r[i].ljust(widths[i]) for i in range(len(header))).rstrip())
if not judge:
    # The figures are shown, but a busy machine's say nothing about the goals.
    sys.exit(2)
print(f"{len(rows) - failed} met, {failed} not met")
sys.exit(1 if failed else 0)
PY
[ "${status:-0}" = 2 ] && machine_busy
exit "${status:-0}"
