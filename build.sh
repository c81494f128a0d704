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

# The one failure of a real-window run that is not the game's: on a busy machine the game
# now and then cannot connect to the X server just started for it. Qt says so in these words.
XConnectFailure='could not connect to display'

# failed_for_x_connection <log> <test>: the test's output in ctest's log of the last run
# holds the X connection failure.
failed_for_x_connection() {
    awk -v name="$2" -v signature="$XConnectFailure" '
        /^[0-9]+\/[0-9]+ Testing: / { inside = ($3 == name) }
        inside && index($0, signature) { found = 1 }
        END { exit found ? 0 : 1 }' "$1"
}

# run_tests <folder>: every test of a build. A real-window run gets a second try only when
# the game could not connect to its X server, and the retry is printed; any other failure
# fails at once.
run_tests() {
    local folder=$1 test failed
    ctest --test-dir "$folder" --output-on-failure -j 2 -E '^end_to_end_'
    ctest --test-dir "$folder" --output-on-failure -R '^end_to_end_' && return 0
    failed=$(sed 's/^[0-9]*://' "$folder/Testing/Temporary/LastTestsFailed.log")
    cp "$folder/Testing/Temporary/LastTest.log" "$folder/Testing/Temporary/FirstTry.log"
    for test in $failed; do
        if ! failed_for_x_connection "$folder/Testing/Temporary/FirstTry.log" "$test"; then
            echo "$test failed, not for want of an X connection: no second try" >&2
            return 1
        fi
    done
    for test in $failed; do
        echo "RETRY $test: the game could not connect to the X server started for it"
        ctest --test-dir "$folder" --output-on-failure -R "^${test}\$"
    done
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
