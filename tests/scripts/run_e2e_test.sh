#!/usr/bin/env bash
# scripts/run, as a newcomer starts it: it builds what is missing in the given build folder, starts Tovira
# on the X display in DISPLAY, and Tovira stays up until it is told to quit; SIGTERM quits it cleanly.
#   tests/scripts/run_e2e_test.sh <build folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
if [ -z "${DISPLAY:-}" ]; then
  echo "run_e2e_test: needs an X display (run it under scripts/e2e-session)" >&2
  exit 1
fi
scratch=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# The app's settings go to a scratch folder, never the user's.
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
export TOVIRA_BUILD_DIR="$build"
log="$scratch/run.log"
"$root/scripts/run" >"$log" 2>&1 &
app=$!

# Building may take a while when something changed; the app says when it is up.
for _ in $(seq 600); do
  grep -q "launched" "$log" && break
  if ! kill -0 "$app" 2>/dev/null; then
    echo "run_e2e_test: scripts/run ended before the app was up:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.5
done
if ! grep -q "launched" "$log"; then
  echo "run_e2e_test: the app did not come up within 5 minutes:" >&2
  cat "$log" >&2
  exit 1
fi

# scripts/run execs the app, so the process started above is Tovira itself.
[ "$(readlink -f "/proc/$app/exe")" = "$(readlink -f "$build/tovira")" ] || {
  echo "run_e2e_test: the running program is $(readlink -f "/proc/$app/exe"), not $build/tovira" >&2
  exit 1
}
sleep 3
if ! kill -0 "$app" 2>/dev/null; then
  echo "run_e2e_test: the app quit on its own:" >&2
  cat "$log" >&2
  exit 1
fi

kill -TERM "$app"
status=0
wait "$app" || status=$?
app=""
if [ "$status" -ne 0 ]; then
  echo "run_e2e_test: the app ended with status $status on SIGTERM:" >&2
  cat "$log" >&2
  exit 1
fi
echo "run_e2e_test: scripts/run started Tovira and it stayed up"
