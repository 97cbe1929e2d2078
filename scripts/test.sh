#!/usr/bin/env bash
# Installs every dependency, builds Korvel with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure --parallel "$(nproc)"
