#!/usr/bin/env bash
# A private PostgreSQL for one test run: `start DIR` creates a cluster in DIR
# (which must not exist yet, or is replaced) listening only on a unix socket
# inside DIR, and prints nothing else; `stop DIR` stops it and removes DIR.
# No system service is used. Run as root, the cluster belongs to `nobody`, since
# PostgreSQL refuses to run as root; the folder stays closed to everyone else,
# which is what keeps its password-less access private.
set -euo pipefail

action=${1:?start or stop}
dir=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server binaries not found (package postgresql)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u nobody -- "$@"); else "$@"; fi
}

case "$action" in
  start)
    if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    mkdir -m 0700 "$dir"
    [ "$(id -u)" -eq 0 ] && chown nobody: "$dir"
    # C collation: text sorts by bytes, as it does in SQLite.
    as_owner "$bin/initdb" -D "$dir/data" -U quarvo --auth=trust --encoding=UTF8 --locale=C \
      --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # Test data is thrown away: durability is traded for speed.
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=400 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null; fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
