#!/usr/bin/env bash
# The two commands of this project:
#   ./build.sh run    install what is missing, build (Release) and start the game
#   ./build.sh test   install what is missing, build and run every test: the Release build,
#                     the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
#                     the tests of the background thread under ThreadSanitizer, and a short
#                     run of each fuzz target
set -euo pipefail
cd "$(dirname "$0")"

# configure <folder> <cmake options...>: once per build folder.
configure() {
    local folder=$1
    shift
    if [ ! -f "$folder/build.ninja" ]; then
        cmake -S . -B "$folder" -G Ninja "$@"
    fi
}

# run_tests <folder>: every test of a build. The runs in a real X window under Xvfb get a
# second try: now and then the game could not connect to the X server just started for it
# on a busy machine, while a real fault fails both tries.
run_tests() {
    ctest --test-dir "$1" --output-on-failure -j 2 -E '^end_to_end_'
    ctest --test-dir "$1" --output-on-failure --repeat until-pass:2 -R '^end_to_end_'
}

case "${1:-}" in
run)
    scripts/setup.sh
    configure build -DCMAKE_BUILD_TYPE=Release
    cmake --build build --target quiblet
    exec ./build/quiblet
    ;;
test)
    scripts/setup.sh
    configure build -DCMAKE_BUILD_TYPE=Release
    cmake --build build
    run_tests build

    # The benchmarks are left out here: they measure, and sanitizers distort every figure.
    configure build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
        -DQUIBLET_SANITIZE=ON -DQUIBLET_BENCH=OFF
    cmake --build build-sanitize
    # Leak checks stay off: Qt's and fontconfig's caches live until the process ends.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        run_tests build-sanitize

    # The background thread that prepares the next picture, under ThreadSanitizer: only the
    # tests that run it, so this stays a small build.
    configure build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 \
        -DQUIBLET_TSAN=ON -DQUIBLET_BENCH=OFF
    cmake --build build-tsan --target quiblet_thread_tests
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp \
        ctest --test-dir build-tsan --output-on-failure -j 2 -L '^thread$'

    configure build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
        -DQUIBLET_FUZZ=ON
    cmake --build build-fuzz --target fuzzers
    ctest --test-dir build-fuzz -L fuzz --output-on-failure -j 2
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
