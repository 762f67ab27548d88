#!/usr/bin/env bash
# Sets up this machine, builds q4spooler and runs the whole test suite through ctest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$Q4_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
