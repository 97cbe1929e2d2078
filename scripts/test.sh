#!/usr/bin/env bash
# Installs every dependency, builds Korvel with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; then builds the fuzz targets with clang and gives each a short run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKORVEL_FUZZ=ON
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure
