#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in back-end with the demo club on
# 127.0.0.1 and opens the QUARVO window. Closing the window stops the server too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null; true; }
trap cleanup EXIT INT TERM

if [ -x build/server/quarvo-server ]; then
  log=$(mktemp)
  # --demo seeds only an empty database: a club's own data is never overwritten.
  build/server/quarvo-server --demo >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 300); do
    grep -q listening "$log" && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$log" >&2; echo "the stand-in server did not start" >&2; exit 1; }
    sleep 0.1
  done
  echo "stand-in server: $(grep -m1 listening "$log")"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "no graphical display here: running the window on a virtual one (xvfb-run)" >&2
  xvfb-run -a -s "-screen 0 1920x1080x24" build/host/quarvo "$@"
else
  build/host/quarvo "$@"
fi
