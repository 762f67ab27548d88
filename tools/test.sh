#!/usr/bin/env bash
# Sets up this machine, builds q4spooler and runs the whole test suite through ctest. The
# printing tests that go through a real print server get one of their own for the run
# (tools/cups-test-server.sh), stopped again at the end.
#
#   bash tools/test.sh [--sanitize] [ctest options...]
#
# --sanitize builds into build-sanitize/ with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer and runs the suite there; any finding fails its test.
set -euo pipefail

if [ "${1:-}" = "--sanitize" ]; then
  shift
  Q4_BUILD="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-sanitize"
  Q4_CMAKE_OPTIONS=(-DQ4_SANITIZE=ON)
fi
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo bash "$Q4_ROOT/tools/cups-test-server.sh" start
trap '$sudo bash "$Q4_ROOT/tools/cups-test-server.sh" stop' EXIT
export Q4_CUPS_TEST=1
# The tests and the program under test print through the private scheduler only.
CUPS_SERVER="$(bash "$Q4_ROOT/tools/cups-test-server.sh" socket)"
export CUPS_SERVER

cd "$Q4_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
