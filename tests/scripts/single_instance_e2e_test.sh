#!/usr/bin/env bash
# One Tovira per session: a second launch asks the running one to reopen and exits 0, over the session
# bus or, without one, stopped by the lock file; SIGTERM ends the first cleanly. A launch after the
# tutorial opens no main window; the reopen a second launch asks for does.
#   tests/scripts/single_instance_e2e_test.sh <build folder>     (on an X display: scripts/e2e-session)
set -euo pipefail
build=$(cd "$1" && pwd)
if [ "${2:-}" != "--inside" ]; then
  # A session bus of the test's own.
  exec dbus-run-session -- "$0" "$build" --inside
fi
[ -n "${DISPLAY:-}" ] || { echo "single_instance_e2e_test: needs an X display" >&2; exit 1; }
scratch=$(mktemp -d)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# Not a first run (which opens the main window): the tutorial was completed.
mkdir -p "$XDG_CONFIG_HOME/tovira"
cat >"$XDG_CONFIG_HOME/tovira/quenbar.Tovira.json" <<'JSON'
{ "format": "tovira.defaults", "values": { "tovira_onboarding_completed": { "bool": true } } }
JSON

fail() {
  echo "single_instance_e2e_test: $1" >&2
  for log in "$scratch"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
wait_for() { # <file> <text>
  for _ in $(seq 200); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# The visible windows of a process that are ordinary application windows: their first window type is
# the normal one (the desktop windows name it too, after their own).
normal_windows() { # <pid>
  local count=0 window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL' && count=$((count + 1))
  done
  echo "$count"
}

check_session() { # <name>
  local name=$1
  "$build/tovira" >"$scratch/$name-first.log" 2>&1 &
  first=$!
  wait_for "$scratch/$name-first.log" "launched" || fail "$name: the first Tovira did not come up"
  # A launch that opened the main window would have shown it by now.
  sleep 2
  [ "$(normal_windows "$first")" -eq 0 ] || fail "$name: the launch opened the main window"
  local status=0
  timeout 20 "$build/tovira" >"$scratch/$name-second.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$name: the second launch ended with status $status"
  grep -q "already running" "$scratch/$name-second.log" || fail "$name: the second launch did not defer"
  grep -q "launched" "$scratch/$name-second.log" && fail "$name: the second launch started the application"
  kill -0 "$first" 2>/dev/null || fail "$name: the first Tovira quit"
}

check_session bus
wait_for "$scratch/bus-first.log" "asked to reopen" || fail "bus: the first Tovira was not asked to reopen"
opened=""
for _ in $(seq 100); do
  [ "$(normal_windows "$first")" -gt 0 ] && { opened=yes; break; }
  sleep 0.1
done
[ -n "$opened" ] || fail "bus: the reopen did not open the main window"
kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "bus: the first Tovira ended with status $status on SIGTERM"

# Without a session bus the lock file in XDG_RUNTIME_DIR decides.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus"
check_session lock
kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "lock: the first Tovira ended with status $status on SIGTERM"
echo "single_instance_e2e_test: one Tovira per session, with and without a bus"
