#!/usr/bin/env bash
# A CUPS scheduler with one cups-pdf queue named "PDF", for the end-to-end printing test.
#
#   tools/cups-test-server.sh start   install cups and cups-pdf if missing, start the scheduler,
#                                     add the queue PDF
#   tools/cups-test-server.sh stop    stop the scheduler this script started
#   tools/cups-test-server.sh socket  print the socket that clients set as CUPS_SERVER
#
# Run as root. start runs `cupsd -f` in the background with a private configuration, state and
# spool folder ($Q4_CUPS_DIR, default /tmp/q4-cupsd), listening only on a socket of its own,
# $Q4_CUPS_DIR/cups.sock; there PDF is also the default printer. The system's own scheduler, its
# socket and its queues are never touched: clients reach the private one through
# CUPS_SERVER=$Q4_CUPS_DIR/cups.sock (`tools/cups-test-server.sh socket` prints it).
# cups-pdf writes each job to the submitting user's ~/PDF, named after the job's title with a
# "-job_N.pdf" suffix.
set -euo pipefail

Q4_CUPS_DIR="${Q4_CUPS_DIR:-/tmp/q4-cupsd}"
SOCKET="${Q4_CUPS_DIR}/cups.sock"
PIDFILE="${Q4_CUPS_DIR}/cupsd.pid"
PPD_MODEL=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd

die() { echo "cups-test-server: $*" >&2; exit 1; }

need_root() { [ "$(id -u)" -eq 0 ] || die "run as root"; }

install_missing() {
  local missing=()
  for package in cups printer-driver-cups-pdf; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "cups-test-server: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
}

scheduler_running() { lpstat -h "$SOCKET" -r 2>/dev/null | grep -q "is running"; }

wait_for_scheduler() {
  for _ in $(seq 1 100); do
    scheduler_running && return 0
    sleep 0.1
  done
  return 1
}

write_config() {
  rm -rf "$Q4_CUPS_DIR"
  mkdir -p "$Q4_CUPS_DIR"/{etc/ppd,etc/ssl,spool/tmp,cache,state/certs,log}
  chmod 755 "$Q4_CUPS_DIR" "$Q4_CUPS_DIR/etc"
  chgrp lp "$Q4_CUPS_DIR/spool" "$Q4_CUPS_DIR/spool/tmp" "$Q4_CUPS_DIR/cache"
  chmod 710 "$Q4_CUPS_DIR/spool"
  chmod 1770 "$Q4_CUPS_DIR/spool/tmp"
  chmod 770 "$Q4_CUPS_DIR/cache"

  cat >"$Q4_CUPS_DIR/etc/cupsd.conf" <<EOF
# Private test scheduler: local socket only, no browsing, anybody may do anything.
LogLevel warn
Listen ${SOCKET}
Browsing No
WebInterface No
DefaultAuthType None
DirtyCleanInterval 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF

  cat >"$Q4_CUPS_DIR/etc/cups-files.conf" <<EOF
ServerRoot ${Q4_CUPS_DIR}/etc
RequestRoot ${Q4_CUPS_DIR}/spool
TempDir ${Q4_CUPS_DIR}/spool/tmp
CacheDir ${Q4_CUPS_DIR}/cache
StateDir ${Q4_CUPS_DIR}/state
ServerKeychain ${Q4_CUPS_DIR}/etc/ssl
ErrorLog ${Q4_CUPS_DIR}/log/error_log
AccessLog ${Q4_CUPS_DIR}/log/access_log
PageLog ${Q4_CUPS_DIR}/log/page_log
User lp
Group lp
SystemGroup root lpadmin
FileDevice No
Printcap ${Q4_CUPS_DIR}/printcap
EOF
}

start_private_scheduler() {
  write_config
  rm -f "$SOCKET"
  setsid cupsd -f -c "$Q4_CUPS_DIR/etc/cupsd.conf" -s "$Q4_CUPS_DIR/etc/cups-files.conf" \
    </dev/null >"$Q4_CUPS_DIR/log/cupsd.out" 2>&1 &
  echo $! >"$PIDFILE"
  if ! wait_for_scheduler; then
    cat "$Q4_CUPS_DIR/log/cupsd.out" "$Q4_CUPS_DIR/log/error_log" >&2 2>/dev/null || true
    die "the scheduler did not start"
  fi
}

add_queue() {
  lpadmin -h "$SOCKET" -p PDF -E -v cups-pdf:/ -m "$PPD_MODEL" || die "could not add the queue PDF"
}

ours_running() { [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; }

start() {
  need_root
  install_missing
  ours_running && scheduler_running || start_private_scheduler
  add_queue
  # The private scheduler is ours alone: its PDF queue is also the default printer.
  lpadmin -h "$SOCKET" -d PDF
  echo "cups-test-server: queue PDF ready (private scheduler on $SOCKET)"
}

stop() {
  need_root
  [ -f "$PIDFILE" ] || { echo "cups-test-server: no scheduler of ours is running"; return 0; }
  local pid
  pid="$(cat "$PIDFILE")"
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$PIDFILE"
  echo "cups-test-server: stopped"
}

case "${1:-start}" in
  start) start ;;
  stop) stop ;;
  socket) echo "$SOCKET" ;;
  *) die "usage: $0 [start|stop|socket]" ;;
esac
