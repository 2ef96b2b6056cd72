# shellcheck shell=bash disable=SC2154
# Tovira with edit mode open: the --edit-mode mode of bench/app_cpu, which sources this file once tovira
# has launched and warmed up. From there come $scratch, $app_bin, $app, $xvfb, $face, $window, $out, $ticks
# and the readers cpu_ticks, switches.
# Measures $window seconds with edit mode closed, then opens it as a user would (a second launch opens the
# main window, Ctrl+E there starts editing on the desktop), lets it settle 3 s and measures $window seconds
# more with it open and idle on its first tab, then on each further tab (Ctrl+Right; 2 s to settle): with no
# slot selected and no gesture the editor should add no frames and no wake-ups. Screenshot:
# app_cpu_edit_mode.png.

# Context switches of each thread of process $1: "tid count" lines.
thread_switches() {
  local status tid
  for status in /proc/"$1"/task/*/status; do
    tid=${status%/status}
    tid=${tid##*/}
    awk -v tid="$tid" '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { if (NR) print tid, n }' "$status" 2>/dev/null
  done
}

# The switches made between two thread_switches listings, summed thread by thread: a thread that ended in
# between takes its count with it and one that began counts from 0, so a total over the threads alive at
# each end would go down, even below zero, when threads end.
switches_between() {
  awk 'NR == FNR { before[$1] = $2; next } { d = $2 - ($1 in before ? before[$1] : 0); if (d > 0) n += d } END { print n + 0 }' \
    <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}

# CPU ticks and context switches of tovira and Xvfb over $window seconds: "app_cpu app_sw xvfb_cpu xvfb_sw".
measure_phase() {
  local ac0 as0 xc0 xs0
  ac0=$(cpu_ticks "$app"); as0=$(thread_switches "$app"); xc0=$(cpu_ticks "$xvfb"); xs0=$(thread_switches "$xvfb")
  for _ in $(seq "$window"); do
    sleep 1
    kill -0 "$app" 2>/dev/null || { echo "app_cpu: tovira died during the measurement" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
  done
  echo "$(($(cpu_ticks "$app") - ac0)) $(switches_between "$as0" "$(thread_switches "$app")") $(($(cpu_ticks "$xvfb") - xc0)) $(switches_between "$xs0" "$(thread_switches "$xvfb")")"
}

closed=$(measure_phase)
"$app_bin" >>"$scratch/tovira.log" 2>&1 || true
for _ in $(seq 50); do xdotool search --name "^Tovira$" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
xdotool key ctrl+e
for _ in $(seq 50); do grep -q "tovira.DesktopEditor: editing" "$scratch/tovira.log" && break; sleep 0.1; done
grep -q "tovira.DesktopEditor: editing" "$scratch/tovira.log" \
  || { echo "app_cpu: edit mode did not open" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
sleep 3
open=$(measure_phase)
tabs=()
for _ in 1 2 3 4 5; do
  xdotool key ctrl+Right
  sleep 2
  tabs+=("$(measure_phase)")
done
import -window root "$out/app_cpu_edit_mode.png" 2>/dev/null || echo "app_cpu: no screenshot (ImageMagick's import failed)" >&2

read -r ac as xc xs <<<"$closed"
read -r oac oas oxc oxs <<<"$open"
awk -v face="$face" -v window="$window" -v ticks="$ticks" \
  -v ac="$ac" -v as="$as" -v xc="$xc" -v xs="$xs" -v oac="$oac" -v oas="$oas" -v oxc="$oxc" -v oxs="$oxs" 'BEGIN {
    printf "app_cpu: face %s, edit mode closed, then open and idle, %d s each on Xvfb 1920x1080 (no window manager, no compositor)\n", face, window
    printf "  %-17s %12s %14s %12s %14s\n", "", "tovira CPU", "tovira wakes", "Xvfb CPU", "Xvfb wakes"
    printf "  %-17s %7.2f ms/s %11.2f /s %7.2f ms/s %11.2f /s\n", "edit mode closed", ac * 1000 / ticks / window, as / window, xc * 1000 / ticks / window, xs / window
    printf "  %-17s %7.2f ms/s %11.2f /s %7.2f ms/s %11.2f /s\n", "edit mode open", oac * 1000 / ticks / window, oas / window, oxc * 1000 / ticks / window, oxs / window
  }'
step=1
for row in "${tabs[@]}"; do
  read -r tac tas txc txs <<<"$row"
  awk -v step="$step" -v window="$window" -v ticks="$ticks" -v ac="$tac" -v as="$tas" -v xc="$txc" -v xs="$txs" 'BEGIN {
    printf "  %-17s %7.2f ms/s %11.2f /s %7.2f ms/s %11.2f /s\n", "open, tab +" step, ac * 1000 / ticks / window, as / window, xc * 1000 / ticks / window, xs / window
  }'
  step=$((step + 1))
done
echo "  screenshot: $out/app_cpu_edit_mode.png"
