# shellcheck shell=bash disable=SC2154
# Tovira with its tray panel open: the --panel mode of bench/app_cpu, which sources this file once tovira
# has launched (with trayer as its tray) and warmed up. From there come $scratch, $app, $xvfb, $face,
# $window, $out, $ticks and the readers cpu_ticks, switches, and $icon, click_icon and visible_count.
# Measures $window seconds with the panel closed, opens it with a click on the icon, lets it settle 2 s,
# measures $window seconds open and idle (the process metrics sample every 3 s while it shows), closes it
# with a second click and measures $window seconds more: closed, the panel should cost nothing. Screenshot:
# app_cpu_panel.png.

# Context switches per thread, "tid count" a line.
switches_by_thread() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print tid, n }' "$task/status" 2>/dev/null
  done
}
# Switches since `switches_by_thread` gave $2 (a file): the threads alive now, counted from 0 when they are
# new (the metrics sampler's thread comes and goes with the panel; a sum over threads would drop its count).
switches_since() {
  switches_by_thread "$1" | awk 'NR == FNR { start[$1] = $2; next } { n += $2 - ($1 in start ? start[$1] : 0) } END { print n + 0 }' "$2" -
}

# CPU ticks and context switches of tovira and Xvfb over $window seconds: "app_cpu app_sw xvfb_cpu xvfb_sw".
measure_phase() {
  local ac0 xc0 xs0
  ac0=$(cpu_ticks "$app"); xc0=$(cpu_ticks "$xvfb"); xs0=$(switches "$xvfb")
  switches_by_thread "$app" >"$scratch/threads-start"
  for _ in $(seq "$window"); do
    sleep 1
    kill -0 "$app" 2>/dev/null || { echo "app_cpu: tovira died during the measurement" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
  done
  echo "$(($(cpu_ticks "$app") - ac0)) $(switches_since "$app" "$scratch/threads-start") $(($(cpu_ticks "$xvfb") - xc0)) $(($(switches "$xvfb") - xs0))"
}


closed=$(measure_phase)
before=$(visible_count)
click_icon
for _ in $(seq 50); do [ "$(visible_count)" -gt "$before" ] && break; sleep 0.1; done
[ "$(visible_count)" -gt "$before" ] || { echo "app_cpu: the panel did not open" >&2; exit 1; }
# Away from the panel, so that no row stays hovered.
xdotool mousemove 100 900
sleep 2
import -window root "$out/app_cpu_panel.png" 2>/dev/null || echo "app_cpu: no screenshot (ImageMagick's import failed)" >&2
open=$(measure_phase)
click_icon
for _ in $(seq 50); do [ "$(visible_count)" -le "$before" ] && break; sleep 0.1; done
xdotool mousemove 100 900
sleep 1
after=$(measure_phase)

echo "app_cpu: face $face, tray panel closed, open and idle, closed again, $window s each on Xvfb 1920x1080 (trayer, no window manager, no compositor)"
printf "  %-14s %12s %14s %12s %14s\n" "" "tovira CPU" "tovira wakes" "Xvfb CPU" "Xvfb wakes"
for phase in closed open after; do
  read -r ac as xc xs <<<"${!phase}"
  label=$phase
  [ "$phase" = after ] && label="closed again"
  awk -v label="$label" -v window="$window" -v ticks="$ticks" -v ac="$ac" -v as="$as" -v xc="$xc" -v xs="$xs" 'BEGIN {
    printf "  %-14s %7.2f ms/s %11.2f /s %7.2f ms/s %11.2f /s\n", label, ac * 1000 / ticks / window, as / window, xc * 1000 / ticks / window, xs / window
  }'
done
echo "  screenshot: $out/app_cpu_panel.png"
