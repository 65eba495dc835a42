#!/usr/bin/env bash
# Set-up, build, start and test of the recorder menu simulator.
#   ./nvr.sh start   install what is missing, build build/ and start the simulator
#                    (further arguments go to the program, e.g. --strcheck-tour)
#   ./nvr.sh check   install what is missing, build build-check/ with sanitizers, run every test
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cmd=${1:-start}

packages=(
    cmake ninja-build g++ pkg-config python3 ccache
    libsdl2-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev zlib1g-dev libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-wqy-microhei
    xvfb xauth xdotool x11-apps x11-utils clang libclang-rt-14-dev lld
    kbd console-data unicode-data
    tzdata
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
        { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

configure_and_build() { # <dir> [cmake options...] [--target <name>...]
    local dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--target" ]; then
            targets+=(--target "$2")
            shift 2
        else
            options+=("$1")
            shift
        fi
    done
    cmake -S "$root" -B "$root/$dir" -G Ninja "${options[@]}" >/dev/null
    cmake --build "$root/$dir" "${targets[@]}"
}

# The checked builds use Clang, the sanitizers' own compiler: it compiles the
# suites more than twice as fast as GCC does with the same checks. They compile
# in unity batches (cmake/unity.cmake), which read the headers a batch's files
# share once.
checked=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOV_WERROR=ON
    -DOV_UNITY=ON)

case "$cmd" in
    start)
        install_missing
        configure_and_build build -DCMAKE_BUILD_TYPE=Release -DOV_TESTS=OFF -DOV_BENCH=OFF
        cd "$root/build/bin"
        exec ./nvrsim "${@:2}"
        ;;
    check)
        started=$(date +%s)
        step_started=$started
        # Prints how long the step just done took, so the total can be read by part.
        step_done() {
            local now
            now=$(date +%s)
            echo "-- $1: $((now - step_started)) s"
            step_started=$now
        }
        install_missing
        status=0
        echo "== formatting (clang-format, dry run)"
        "$root/tools/check_format.sh" || { echo "formatting check failed: tools/check_format.sh --fix"; status=1; }
        echo "== named numbers"; "$root/tools/check_named_numbers.sh" || { echo "named-number check failed: offenders above"; status=1; }
        step_done "packages and formatting"
        configure_and_build build-check "${checked[@]}" -DOV_SANITIZE=ON
        step_done "sanitizer build"
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ctest --test-dir "$root/build-check" --output-on-failure --timeout 600 -j "$(nproc)" || status=1
        step_done "sanitizer tests"
        echo "== threaded suites under ThreadSanitizer"
        configure_and_build build-tsan "${checked[@]}" -DOV_TSAN=ON -DOV_BENCH=OFF --target test_threaded
        step_done "ThreadSanitizer build"
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
            ctest --test-dir "$root/build-tsan" --output-on-failure --timeout 600 -j "$(nproc)" \
            -R "$(cat "$root/tests/threaded_suites.txt" | paste -sd '|')" || status=1
        step_done "ThreadSanitizer tests"
        "$root/tools/run_benchmarks.sh" "$root/build-check/bin" || status=1
        step_done "benchmarks"
        echo "Total time: $(( $(date +%s) - started )) s"
        exit $status
        ;;
    *)
        echo "usage: $0 start|check" >&2
        exit 2
        ;;
esac
