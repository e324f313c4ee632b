#!/usr/bin/env bash
# Load drill: 50 kept-alive connections, 4 reads : 1 roll-call write, for a
# bounded time, against `quarvo-server --demo` on loopback. Prints requests/s,
# p50/p99 and errors. Usage: bench/load.sh [seconds=20] [connections=50]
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
start_server "$WORK/db.sqlite3" "$WORK/server.log"
QUARVO_TOKEN="$(counsellor_token)"
export QUARVO_TOKEN

echo "load drill: $CONNECTIONS connections, ${SECONDS_RUN}s, 4 reads : 1 write"
# Figures from a busy machine are not comparable with an idle one's.
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# Latencies over 2 s count as time-outs.
wrk -t2 -c"$CONNECTIONS" -d"${SECONDS_RUN}s" --timeout 2s -s load.lua "http://127.0.0.1:$API_PORT" |
  sed -n '/^requests\/s:/,$p'
