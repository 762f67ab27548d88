#!/usr/bin/env bash
# Installs the text-to-PDF tools the job-printing benchmark compares with: enscript and a2ps
# (PostScript, made PDF by ghostscript's ps2pdf), paps, and cups-filters' texttopdf, with the
# Liberation fonts and pdfinfo.
# Only what is missing is installed; needs root or sudo.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
command -v enscript >/dev/null 2>&1 || missing+=(enscript)
command -v a2ps >/dev/null 2>&1 || missing+=(a2ps)
command -v paps >/dev/null 2>&1 || missing+=(paps)
command -v ps2pdf >/dev/null 2>&1 || missing+=(ghostscript)
[ -x /usr/lib/cups/filter/texttopdf ] || missing+=(cups-filters)
command -v pdfinfo >/dev/null 2>&1 || missing+=(poppler-utils)  # the page counts
# (grep reads the whole listing: with -q it would cut fc-list off, and pipefail fails on that)
fc-list 2>/dev/null | grep "Liberation Mono" >/dev/null || missing+=(fonts-liberation2)

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
