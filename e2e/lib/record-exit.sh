#!/bin/sh
# The WebDriver starts the host through this script so that a test can learn how the
# host ended (the driver never reports it) and end a host the driver left behind.
"$QUARVO_BIN" "$@" &
child=$!
[ -n "$QUARVO_PID_FILE" ] && echo "$child" > "$QUARVO_PID_FILE"
wait "$child"
status=$?
[ -n "$QUARVO_EXIT_FILE" ] && echo "$status" > "$QUARVO_EXIT_FILE"
exit "$status"
