#!/usr/bin/env bash
# The tray item and the face shortcut of a running Tovira, on a virtual X server of the test's own with
# openbox, a session bus and trayer (an XEmbed tray): the icon sits in the tray and a click opens the
# menu-bar panel, a second one closes it; under an openbox configuration free of Ctrl+Alt+Left/Right the chord steps the global
# face while no window of Tovira's has the keyboard, and under openbox's default one, which binds them to workspace
# switching, Tovira logs that it cannot have them.
#   tests/scripts/tray_shortcut_e2e_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
if [ "${2:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$0" "$build" --inside
fi
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/tovira/quenbar.Tovira.json"

fail() {
  echo "tray_shortcut_e2e_test: $1" >&2
  for log in "$scratch"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
wait_for() { # <seconds> <command…>
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

openbox_pid=""
start_openbox() { # <log name> [openbox arguments…]
  local name=$1; shift
  if [ -n "$openbox_pid" ]; then kill "$openbox_pid"; wait "$openbox_pid" 2>/dev/null || true; fi
  openbox --sm-disable "$@" >"$scratch/$name.log" 2>&1 &
  openbox_pid=$!
  pids+=("$openbox_pid")
  wait_for 15 sh -c 'c=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -o "0x[0-9a-f]*") && xprop -id "$c" _NET_WM_NAME | grep -q Openbox' \
    || fail "openbox ($name) did not take the screen"
}

tovira_pid=""
start_tovira() { # <log name>
  # Not a first run: no main window.
  mkdir -p "$(dirname "$settings")"
  [ -f "$settings" ] || printf '{"format":"tovira.defaults","values":{"tovira_onboarding_completed":{"bool":true}}}\n' >"$settings"
  QT_LOGGING_RULES="tovira.Shortcuts=true" "$build/tovira" >"$scratch/$1.log" 2>&1 &
  tovira_pid=$!
  pids+=("$tovira_pid")
  wait_for 20 grep -q "launched" "$scratch/$1.log" || fail "$1: Tovira did not come up"
}
stop_tovira() {
  kill -TERM "$tovira_pid"
  wait "$tovira_pid" || fail "Tovira ended with an error on SIGTERM"
}

selected_face() {
  grep -A1 '"tovira_selected_face"' "$settings" 2>/dev/null | grep -o '"string": *"[^"]*"' | sed 's/.*"\([^"]*\)"$/\1/'
}

# An openbox configuration without the two workspace keys.
sed '/<keybind key="C-A-\(Left\|Right\)">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$scratch/rc.xml"
grep -q 'C-A-Right' "$scratch/rc.xml" && fail "the free configuration still binds C-A-Right"
start_openbox openbox-free --config-file "$scratch/rc.xml"

trayer --edge top --align right --widthtype pixel --width 160 --height 28 --SetDockType true \
  --transparent false >"$scratch/trayer.log" 2>&1 &
pids+=("$!")
wait_for 10 sh -c 'xdotool search --name "^panel$" >/dev/null 2>&1' || fail "trayer did not come up"
panel=$(xdotool search --name '^panel$' 2>/dev/null | head -n1)

start_tovira free
# The icon: Tovira's window inside trayer's panel.
icon=""
find_icon() { icon=$(xwininfo -tree -id "$panel" | grep -i '("tovira"' | grep -o '0x[0-9a-f]*' | head -n1); [ -n "$icon" ]; }
wait_for 10 find_icon || fail "the tray icon is not embedded in the tray"
x=$(xwininfo -id "$icon" | awk '/Absolute upper-left X/ {print $NF}')
y=$(xwininfo -id "$icon" | awk '/Absolute upper-left Y/ {print $NF}')
visible() { xdotool search --onlyvisible --class tovira 2>/dev/null | sort; }
before=$(visible)
xdotool mousemove $((x + 8)) $((y + 8)) click 1
menu_open() { [ "$(visible | comm -13 <(echo "$before") - | wc -l)" -ge 1 ]; }
wait_for 5 menu_open || fail "a click on the icon opened no panel"
# A second click on the icon closes the panel again.
xdotool mousemove $((x + 8)) $((y + 8)) click 1
panel_closed() { [ "$(visible | comm -13 <(echo "$before") - | wc -l)" -eq 0 ]; }
wait_for 5 panel_closed \
  || fail "a second click on the icon left the panel open"

# The chord from the desktop (the focus on no window of Tovira's) steps the global face.
[ "$(selected_face)" = "" ] || [ "$(selected_face)" = "flip-type" ] || fail "an unexpected face before the shortcut"
xdotool key ctrl+alt+Right
wait_for 10 sh -c "grep -A1 '\"tovira_selected_face\"' '$settings' | grep -q xlarge-right" \
  || fail "Ctrl+Alt+Right did not step to the next face (now: $(selected_face))"
grep -q "held by another program" "$scratch/free.log" && fail "the free configuration refused the grab"
xdotool key ctrl+alt+Left
wait_for 10 sh -c "grep -A1 '\"tovira_selected_face\"' '$settings' | grep -q flip-type" \
  || fail "Ctrl+Alt+Left did not step back (now: $(selected_face))"
stop_tovira

# openbox's own configuration binds the chords: the grab is refused and said so, once.
start_openbox openbox-default
start_tovira default
wait_for 5 grep -q "held by another program" "$scratch/default.log" || fail "the refused grab was not logged"
[ "$(grep -c "held by another program" "$scratch/default.log")" -eq 1 ] || fail "the refusal was logged more than once"
stop_tovira
echo "tray_shortcut_e2e_test: the icon is in the tray and opens and closes the panel; the face shortcut steps the face or is refused as logged"
