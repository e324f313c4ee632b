# Shared by the drills: a demo server on free loopback ports with its own
# temporary database, and a signed-in counsellor token.
set -euo pipefail

QUARVO_SERVER="${QUARVO_SERVER:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/server/quarvo-server}"
[ -x "$QUARVO_SERVER" ] || { echo "quarvo-server not built: $QUARVO_SERVER" >&2; exit 1; }

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

# start_server DB LOG: starts the server (PID in SERVER_PID) and waits for its readiness line.
start_server() {
  local db="$1" log="$2"
  "$QUARVO_SERVER" --demo --db "$db" --port "$API_PORT" --chat-port "$CHAT_PORT" >>"$log" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 1 300); do
    if grep -q "listening on http://127.0.0.1:$API_PORT" "$log" 2>/dev/null &&
       curl -s -o /dev/null "http://127.0.0.1:$API_PORT/auth/me"; then
      return 0
    fi
    kill -0 "$SERVER_PID" 2>/dev/null || { echo "server exited; log:" >&2; cat "$log" >&2; exit 1; }
    sleep 0.1
  done
  echo "server did not start" >&2
  exit 1
}

# The demo counsellor of the unit "Águias" may write roll calls for it.
counsellor_token() {
  curl -s -X POST "http://127.0.0.1:$API_PORT/auth/login" -H 'Content-Type: application/json' \
    -d '{"matricula":2024000005,"email":"conselheiro@demo.quarvo.test","ano_nascimento":"14/02/1998","senha":"quarvo123"}' |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])'
}

API_PORT="${API_PORT:-$(free_port)}"
CHAT_PORT="${CHAT_PORT:-$(free_port)}"
WORK="$(mktemp -d /tmp/quarvo-bench.XXXXXX)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
