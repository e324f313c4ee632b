#!/usr/bin/env bash
# The load drill of load.sh (4 reads : 1 roll-call write, kept-alive connections)
# run twice: against one instance on SQLite, then against two instances sharing
# one PostgreSQL (a private cluster started for the run, as the tests do), the
# connections split between the two. Prints the figures of both.
# Usage: bench/load-engines.sh [seconds=20] [connections=50]
# Uses loopback ports and both cores: run it under the e2e lock.
set -euo pipefail
cd "$(dirname "$0")"
SECONDS_RUN="${1:-20}"
CONNECTIONS="${2:-50}"

if ! command -v wrk >/dev/null; then
  echo "installing wrk (Debian package)" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq wrk >/dev/null
fi

source ./common.sh
PG_DIR="$(mktemp -u /tmp/quarvo-bench-pg.XXXXXX)"
SECOND_PID=""
stop_all() {
  if [ -n "$SECOND_PID" ]; then kill "$SECOND_PID" 2>/dev/null || true; wait "$SECOND_PID" 2>/dev/null || true; fi
  cleanup
  bash ../scripts/test-postgres.sh stop "$PG_DIR" || true
}
trap stop_all EXIT

drill() {  # drill PORT CONNECTIONS: one wrk run, figures only
  wrk -t1 -c"$2" -d"${SECONDS_RUN}s" --timeout 2s -s load.lua "http://127.0.0.1:$1" | sed -n '/^requests\/s:/,$p'
}

echo "== SQLite, one instance: $CONNECTIONS connections, ${SECONDS_RUN}s, 4 reads : 1 write"
start_server "$WORK/db.sqlite3" "$WORK/sqlite.log"
QUARVO_TOKEN="$(counsellor_token)"
export QUARVO_TOKEN
drill "$API_PORT" "$CONNECTIONS"
kill "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null || true
SERVER_PID=""

echo
echo "== PostgreSQL, two instances: $((CONNECTIONS / 2)) + $((CONNECTIONS - CONNECTIONS / 2)) connections, ${SECONDS_RUN}s"
bash ../scripts/test-postgres.sh start "$PG_DIR"
URI="postgresql://quarvo@/postgres?host=$PG_DIR"
psql -q "$URI" -c "CREATE DATABASE quarvo_bench" >/dev/null
URI="postgresql://quarvo@/quarvo_bench?host=$PG_DIR"
API_PORT="$(free_port)" CHAT_PORT="$(free_port)"
start_server "$URI" "$WORK/pg-a.log"
FIRST_PORT="$API_PORT"
QUARVO_TOKEN="$(counsellor_token)"
export QUARVO_TOKEN
FIRST_PID="$SERVER_PID"
API_PORT="$(free_port)" CHAT_PORT="$(free_port)"
start_server "$URI" "$WORK/pg-b.log"
SECOND_PID="$SERVER_PID"
SERVER_PID="$FIRST_PID"
drill "$FIRST_PORT" "$((CONNECTIONS / 2))" >"$WORK/a.txt" &
A=$!
drill "$API_PORT" "$((CONNECTIONS - CONNECTIONS / 2))" >"$WORK/b.txt" &
B=$!
wait "$A" "$B"
echo "-- instance A"; cat "$WORK/a.txt"
echo "-- instance B"; cat "$WORK/b.txt"
awk '/^requests\/s:/ { sum += $2 } END { printf "requests/s, both instances: %.1f\n", sum }' "$WORK/a.txt" "$WORK/b.txt"
