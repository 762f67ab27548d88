#!/usr/bin/env bash
# Sets up this machine, builds q4spooler and starts it in its working folder (~/q4spooler),
# where it keeps its three settings files. The filled paper table is put there when missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

workdir="${HOME}/q4spooler"
mkdir -p "$workdir"
[ -f "$workdir/spr-pap.tps" ] || cp "$Q4_BUILD/spr-pap.tps" "$workdir/spr-pap.tps"
cd "$workdir"
exec "$Q4_BUILD/q4spooler"
