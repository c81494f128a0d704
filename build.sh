#!/usr/bin/env bash
# The two commands of this project:
#   ./build.sh run    install what is missing, build (Release) and start the game
#   ./build.sh test   install what is missing, build (Release) and run every test
set -euo pipefail
cd "$(dirname "$0")"

configure() {
    scripts/setup.sh
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
}

case "${1:-}" in
run)
    configure
    cmake --build build --target quiblet
    exec ./build/quiblet
    ;;
test)
    configure
    cmake --build build
    ctest --test-dir build --output-on-failure -j 2
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
