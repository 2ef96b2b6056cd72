# shellcheck shell=bash disable=SC2154
# Tovira with edit mode open: the --edit-mode mode of bench/app_cpu, which sources this file once tovira
# has launched and warmed up. From there come $scratch, $app_bin, $app, $xvfb, $face, $window, $out, $ticks
# and the readers cpu_ticks, switches.
# Measures $window seconds with edit mode closed, then opens it as a user would (a second launch opens the
# main window, Ctrl+E there starts editing on the desktop), lets it settle 3 s and measures $window seconds
# more with it open and idle on its first tab, then on each further tab (Ctrl+Right; 2 s to settle): with no
# slot selected and no gesture the editor should add no frames and no wake-ups. Then leaves edit mode
# (Escape). tovira's resident memory is read before edit mode, in it, and 5 s after leaving it: what the
# editor (and the main window it was opened from) took should come back. Screenshot: app_cpu_edit_mode.png.

# Context switches of each thread of process $1 ("tid count" lines): both kinds, or with $2 = voluntary
# only those where a thread slept and was woken, or with $2 = nonvoluntary only those where a running thread
# was preempted (by the X server that our drawing woke, say), which wake nothing.
thread_switches() {
  local status tid pattern
  case "${2:-}" in
    voluntary) pattern='^voluntary_ctxt_switches' ;;
    nonvoluntary) pattern='^nonvoluntary_ctxt_switches' ;;
    *) pattern='^(voluntary|nonvoluntary)_ctxt_switches' ;;
  esac
  for status in /proc/"$1"/task/*/status; do
    tid=${status%/status}
    tid=${tid##*/}
    awk -v tid="$tid" -v pattern="$pattern" '$0 ~ pattern { n += $2 } END { if (NR) print tid, n }' "$status" 2>/dev/null
  done
}

# The switches made between two thread_switches listings, summed thread by thread: a thread that ended in
# between takes its count with it and one that began counts from 0, so a total over the threads alive at
# each end would go down, even below zero, when threads end.
switches_between() {
  awk 'NR == FNR { before[$1] = $2; next } { d = $2 - ($1 in before ? before[$1] : 0); if (d > 0) n += d } END { print n + 0 }' \
    <(printf '%s\n' "$1") <(printf '%s\n' "$2")
}

# CPU ticks and context switches of tovira and Xvfb over $window seconds, then tovira's switches split into
# wake-ups and preemptions: "app_cpu app_sw xvfb_cpu xvfb_sw app_woken app_preempted".
measure_phase() {
  local ac0 as0 xc0 xs0 aw0 ap0
  ac0=$(cpu_ticks "$app"); as0=$(thread_switches "$app"); xc0=$(cpu_ticks "$xvfb"); xs0=$(thread_switches "$xvfb")
  aw0=$(thread_switches "$app" voluntary); ap0=$(thread_switches "$app" nonvoluntary)
  for _ in $(seq "$window"); do
    sleep 1
    kill -0 "$app" 2>/dev/null || { echo "app_cpu: tovira died during the measurement" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
  done
  echo "$(($(cpu_ticks "$app") - ac0)) $(switches_between "$as0" "$(thread_switches "$app")") $(($(cpu_ticks "$xvfb") - xc0)) $(switches_between "$xs0" "$(thread_switches "$xvfb")") $(switches_between "$aw0" "$(thread_switches "$app" voluntary)") $(switches_between "$ap0" "$(thread_switches "$app" nonvoluntary)")"
}

closed=$(measure_phase)
rss_before=$(status_kib "$app" VmRSS)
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
rss_open=$(status_kib "$app" VmRSS)
xdotool key Escape
for _ in $(seq 50); do grep -q "tovira.DesktopEditor: editing ends" "$scratch/tovira.log" && break; sleep 0.1; done
grep -q "tovira.DesktopEditor: editing ends" "$scratch/tovira.log" \
  || { echo "app_cpu: edit mode did not end on Escape" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
sleep 5
rss_after=$(status_kib "$app" VmRSS)

read -r ac as xc xs aw ap <<<"$closed"
read -r oac oas oxc oxs oaw oap <<<"$open"
header='  %-17s %12s %14s %10s %11s %12s %14s\n'
row='  %-17s %7.2f ms/s %11.2f /s %7.2f /s %8.2f /s %7.2f ms/s %11.2f /s\n'
awk -v face="$face" -v window="$window" -v header="$header" 'BEGIN {
    printf "app_cpu: face %s, edit mode closed, then open and idle, %d s each on Xvfb 1920x1080 (no window manager, no compositor)\n", face, window
    printf header, "", "tovira CPU", "tovira wakes", "of which:", "", "Xvfb CPU", "Xvfb wakes"
    printf header, "", "", "", "woken", "preempted", "", ""
  }'
print_row() {
  awk -v name="$1" -v row="$row" -v window="$window" -v ticks="$ticks" -v ac="$2" -v as="$3" -v xc="$4" -v xs="$5" -v aw="$6" -v ap="$7" 'BEGIN {
    printf row, name, ac * 1000 / ticks / window, as / window, aw / window, ap / window, xc * 1000 / ticks / window, xs / window
  }'
}
print_row "edit mode closed" "$ac" "$as" "$xc" "$xs" "$aw" "$ap"
print_row "edit mode open" "$oac" "$oas" "$oxc" "$oxs" "$oaw" "$oap"
step=1
for phase in "${tabs[@]}"; do
  read -r tac tas txc txs taw tap <<<"$phase"
  print_row "open, tab +$step" "$tac" "$tas" "$txc" "$txs" "$taw" "$tap"
  step=$((step + 1))
done
awk -v before="$rss_before" -v open="$rss_open" -v after="$rss_after" 'BEGIN {
    printf "  tovira RSS: %.1f MiB before edit mode, %.1f MiB in it, %.1f MiB 5 s after leaving it\n",
      before / 1024, open / 1024, after / 1024
  }'
echo "  screenshot: $out/app_cpu_edit_mode.png"
