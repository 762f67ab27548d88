#!/usr/bin/env bash
# The job-printing benchmark in one command: builds the program's benchmark, installs the
# text-to-PDF tools it is compared with, and prints the table of figures and targets.
#
#   bash bench/run.sh [bench_job_printing options, e.g. --lines 10000 --runs 5 --drops 4]
#
# The build folder is build/ (Q4_BUILD_DIR names another); it is configured when it is new.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${Q4_BUILD_DIR:-$root/build}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"$(nproc)" --target bench_job_printing
bash "$root/bench/setup-peers.sh"
exec "$build/bench/bench_job_printing" "$@"
