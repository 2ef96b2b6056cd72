# shellcheck shell=bash disable=SC2154
# What Tovira's windows leave behind: the --memory mode of bench/app_cpu, which sources this file once
# tovira has launched (with trayer as its tray) and warmed up. From there come $scratch, $app_bin, $app,
# $face, $out, the reader status_kib, and $icon, click_icon and visible_count.
# tovira's resident memory (VmRSS) with the desktop only, then for each of the main window (a second launch
# opens it, Ctrl+W closes it), the desktop editor (Ctrl+E in the main window, Escape ends it) and the tray
# panel (a click on the icon, a second click): before it opens, once it has settled open, and 5 s and
# $settle seconds (60 by default, TOVIRA_BENCH_SETTLE) after it closed. The main window is opened and closed
# $cycles times (TOVIRA_BENCH_CYCLES, 1 by default); its figures are those of the last cycle, with the RSS
# after each earlier close. What a window took should come back within the minute after it closed.
# Also lists the shared objects a desktop-only tovira maps (app_cpu_memory_maps.txt in the output folder).

settle="${TOVIRA_BENCH_SETTLE:-60}"
cycles="${TOVIRA_BENCH_CYCLES:-1}"
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
# The shared objects process $1 maps, one path a line.
mapped_objects() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u; }
alive() { kill -0 "$app" 2>/dev/null || { echo "app_cpu: tovira died" >&2; cat "$scratch/tovira.log" >&2; exit 1; }; }
main_window_shown() { xdotool search --onlyvisible --name "^Tovira$" >/dev/null 2>&1; }
wait_for() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
not() { ! "$@"; }
open_main_window() {
  "$app_bin" >>"$scratch/tovira.log" 2>&1 || true
  wait_for main_window_shown || { echo "app_cpu: the main window did not open" >&2; exit 1; }
}
# Keys go to the main window as typed there: focused, then pressed (an event sent to the window alone can be
# taken again by the next window).
key_in_main_window() {
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Tovira$' | head -n1)"
  xdotool key "$1"
}
close_main_window() {
  key_in_main_window ctrl+w
  wait_for not main_window_shown || { echo "app_cpu: the main window did not close" >&2; exit 1; }
}
# "rss_5s rss_settled" after a close.
after_close() {
  local five
  sleep 5
  alive
  five=$(status_kib "$app" VmRSS)
  sleep $((settle - 5))
  alive
  echo "$five $(status_kib "$app" VmRSS)"
}

desktop_only=$(status_kib "$app" VmRSS)
mapped_objects "$app" >"$out/app_cpu_memory_maps.txt"

earlier=()
for cycle in $(seq "$cycles"); do
  main_before=$(status_kib "$app" VmRSS)
  open_main_window
  # The gallery's previews build in the first seconds.
  sleep 5
  main_open=$(status_kib "$app" VmRSS)
  close_main_window
  read -r main_5s main_settled <<<"$(after_close)"
  [ "$cycle" = "$cycles" ] || earlier+=("$(mib "$main_settled")")
done

editor_before=$(status_kib "$app" VmRSS)
open_main_window
sleep 1
key_in_main_window ctrl+e
editing() { grep -q "tovira.DesktopEditor: editing" "$scratch/tovira.log"; }
wait_for editing || { echo "app_cpu: edit mode did not open" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
sleep 5
editor_open=$(status_kib "$app" VmRSS)
xdotool key Escape
ended() { grep -q "tovira.DesktopEditor: editing ends" "$scratch/tovira.log"; }
wait_for ended || { echo "app_cpu: edit mode did not end on Escape" >&2; cat "$scratch/tovira.log" >&2; exit 1; }
read -r editor_5s editor_settled <<<"$(after_close)"

panel_before=$(status_kib "$app" VmRSS)
shown=$(visible_count)
click_icon
more_visible() { [ "$(visible_count)" -gt "$shown" ]; }
wait_for more_visible || { echo "app_cpu: the panel did not open" >&2; exit 1; }
xdotool mousemove 100 900
sleep 3
panel_open=$(status_kib "$app" VmRSS)
click_icon
wait_for not more_visible || { echo "app_cpu: the panel did not close" >&2; exit 1; }
xdotool mousemove 100 900
read -r panel_5s panel_settled <<<"$(after_close)"

echo "app_cpu: face $face, resident memory of tovira (MiB) on Xvfb 1920x1080 (trayer, no window manager)"
echo "  desktop only: $(mib "$desktop_only"), mapping $(wc -l <"$out/app_cpu_memory_maps.txt") shared objects ($out/app_cpu_memory_maps.txt)"
printf "  %-12s %8s %8s %12s %12s\n" "" before open "5 s after" "${settle} s after"
for what in main editor panel; do
  before=${what}_before open=${what}_open five=${what}_5s settled=${what}_settled
  printf "  %-12s %8s %8s %12s %12s\n" "$what" "$(mib "${!before}")" "$(mib "${!open}")" "$(mib "${!five}")" "$(mib "${!settled}")"
done
[ "${#earlier[@]}" = 0 ] || echo "  main window, ${settle} s after each earlier close: ${earlier[*]}"
