#!/usr/bin/env bash
# The tray panel of a running Tovira, on a virtual X server of the test's own with openbox, a session bus
# and trayer (an XEmbed tray), once without a compositor and once under picom: a click on the icon opens the
# panel below it as an undecorated utility window above the others and out of the taskbar; its Next Face
# switches the face; a click in
# Tovira's main window leaves it open, one on the desktop closes it; Ctrl+Q in the open panel ends Tovira
# with status 0. Screenshots of the open panel are left in <build folder>/tray_panel_e2e/.
#   tests/scripts/tray_panel_e2e_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
if [ "${2:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 +extension RANDR +extension Composite" dbus-run-session -- "$0" "$build" --inside
fi
scratch=$(mktemp -d)
shots="$build/tray_panel_e2e"
mkdir -p "$shots"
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
  echo "tray_panel_e2e_test: $1" >&2
  for log in "$scratch"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
wait_for() { # <seconds> <command…>
  local tries=$(($1 * 10)); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=("$!")
wait_for 15 sh -c 'c=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -o "0x[0-9a-f]*") && xprop -id "$c" _NET_WM_NAME | grep -q Openbox' \
  || fail "openbox did not take the screen"
trayer --edge top --align right --widthtype pixel --width 160 --height 28 --SetDockType true \
  --transparent false >"$scratch/trayer.log" 2>&1 &
pids+=("$!")
wait_for 10 sh -c 'xdotool search --name "^panel$" >/dev/null 2>&1' || fail "trayer did not come up"
tray=$(xdotool search --name '^panel$' 2>/dev/null | head -n1)

tovira_pid=""
start_tovira() { # <log name>
  mkdir -p "$(dirname "$settings")"
  [ -f "$settings" ] || printf '{"format":"tovira.defaults","values":{"tovira_onboarding_completed":{"bool":true}}}\n' >"$settings"
  "$build/tovira" >"$scratch/$1.log" 2>&1 &
  tovira_pid=$!
  pids+=("$tovira_pid")
  wait_for 20 grep -q "launched" "$scratch/$1.log" || fail "$1: Tovira did not come up"
}

icon=""
find_icon() { icon=$(xwininfo -tree -id "$tray" | grep -i '("tovira"' | grep -o '0x[0-9a-f]*' | head -n1); [ -n "$icon" ]; }
visible() { xdotool search --onlyvisible --class tovira 2>/dev/null | sort; }
panel_window() { # the visible utility window of Tovira's
  local w
  for w in $(visible); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_UTILITY && { echo "$w"; return 0; }
  done
  return 1
}
panel_open() { panel_window >/dev/null; }
panel_closed() { ! panel_window >/dev/null; }
click_icon() {
  local x y
  x=$(xwininfo -id "$icon" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(xwininfo -id "$icon" | awk '/Absolute upper-left Y/ {print $NF}')
  xdotool mousemove $((x + 8)) $((y + 8)) click 1
}

run_once() { # <name> <with compositor: 0 or 1>
  local name=$1 compositing=$2 compositor=""
  if [ "$compositing" = 1 ]; then
    picom --backend xrender --no-fading-openclose >"$scratch/picom.log" 2>&1 &
    compositor=$!
    pids+=("$compositor")
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null && xdpyinfo >/dev/null' || true
    sleep 1
  fi
  start_tovira "$name"
  wait_for 10 find_icon || fail "$name: the tray icon is not embedded in the tray"

  click_icon
  wait_for 5 panel_open || fail "$name: a click on the icon opened no panel"
  local panel
  panel=$(panel_window)
  local states
  states=$(xprop -id "$panel" _NET_WM_STATE)
  for state in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    echo "$states" | grep -q "$state" || fail "$name: the panel lacks $state ($states)"
  done
  xprop -id "$panel" _MOTIF_WM_HINTS | grep -Eq "_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x[0-9a-f]*, 0x[0-9a-f]*, 0x0(,|$)" \
    || fail "$name: the panel is decorated ($(xprop -id "$panel" _MOTIF_WM_HINTS))"
  xprop -id "$panel" WM_NORMAL_HINTS | grep -q "user specified location" \
    || fail "$name: the panel's place is not the program's ($(xprop -id "$panel" WM_NORMAL_HINTS))"
  # Below the icon, at the top right.
  local py
  py=$(xwininfo -id "$panel" | awk '/Absolute upper-left Y/ {print $NF}')
  [ "$py" -ge 20 ] && [ "$py" -le 60 ] || fail "$name: the panel is not below the tray (y $py)"
  sleep 1
  import -window root "$shots/$name.png" || fail "$name: no screenshot"

  # "Next Face" (the second row below the face's name) switches the face of the panel's display: the name
  # in the panel and the clock on the desktop change, and the panel stays open.
  local px pw ph margin
  px=$(xwininfo -id "$panel" | awk '/Absolute upper-left X/ {print $NF}')
  pw=$(xwininfo -id "$panel" | awk '/Width:/ {print $NF}')
  ph=$(xwininfo -id "$panel" | awk '/Height:/ {print $NF}')
  margin=$(( (pw - 360) / 2 ))
  local name_area="200x24+$((px + margin + 10))+$((py + margin + 62))"
  local desktop_area="400x300+100+250"
  snap() { import -window root -crop "$1" +repage "$scratch/$2.png"; }
  snap "$name_area" name-before
  snap "$desktop_area" desktop-before
  xdotool mousemove $((px + margin + 80)) $((py + margin + 164)) click 1
  differs() { snap "$1" "$2"; ! cmp -s "$scratch/$2.png" "$scratch/$3.png"; }
  wait_for 5 differs "$name_area" name-after name-before || fail "$name: Next Face left the face's name"
  wait_for 5 differs "$desktop_area" desktop-after desktop-before || fail "$name: Next Face left the desktop's clock"
  panel_open || fail "$name: Next Face closed the panel"
  [ "$ph" -gt 300 ] || fail "$name: the panel is only $ph tall"

  # The main window (a second launch asks for it); a click in it keeps the panel.
  "$build/tovira" >"$scratch/$name-second.log" 2>&1 || true
  local main=""
  find_main() {
    local w
    for w in $(visible); do
      # The ordinary window of Tovira's that is wider than the tray icon's.
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_NORMAL || continue
      [ "$(xwininfo -id "$w" | awk '/Width:/ {print $NF}')" -gt 300 ] && { main=$w; return 0; }
    done
    return 1
  }
  wait_for 10 find_main || fail "$name: no main window"
  panel_open || click_icon
  wait_for 5 panel_open || fail "$name: the panel did not open again"
  local mx my
  mx=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $NF}')
  my=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $NF}')
  xdotool mousemove $((mx + 40)) $((my + 200)) click 1
  sleep 0.7
  panel_open || fail "$name: a click in the main window closed the panel"

  # A click on the desktop closes it.
  xdotool mousemove 20 780 click 1
  wait_for 5 panel_closed || fail "$name: a click on the desktop left the panel open"

  # Ctrl+Q in the open panel ends Tovira, with status 0.
  click_icon
  wait_for 5 panel_open || fail "$name: the panel did not open for Ctrl+Q"
  panel=$(panel_window)
  wait_for 5 sh -c "xdotool getactivewindow 2>/dev/null | xargs printf '0x%x\n' | grep -qi '$(printf '0x%x' "$panel")'" \
    || fail "$name: the open panel did not get the keyboard"
  xdotool key ctrl+q
  local status=0
  wait "$tovira_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$name: Ctrl+Q ended Tovira with status $status"
  if [ -n "$compositor" ]; then kill "$compositor"; wait "$compositor" 2>/dev/null || true; fi
}

run_once plain 0
run_once composited 1
echo "tray_panel_e2e_test: the panel opens at the icon as a popup, stays for our windows, closes on the desktop, and Ctrl+Q quits; screenshots in $shots"
