#!/usr/bin/env bash
# Installs every dependency, builds Korvel and starts it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
cmake --build build/release
exec build/release/bin/Dravik "$@"
