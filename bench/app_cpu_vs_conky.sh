# shellcheck shell=bash disable=SC2154
# Tovira beside conky on one X server: the --vs-conky and --all-faces modes of bench/app_cpu, which sources
# this file once the display is up. From there come $DISPLAY, $scratch, $app_bin, $conky_config, $face,
# $warmup, $window, $out, $xvfb, the pids $app and $conky (ended by its cleanup) and write_configuration.

# Starts tovira showing face $1 with a fresh configuration and waits until it has launched; sets app and
# app_log. Fails when it does not come up.
start_tovira() {
  local home="$scratch/tovira-$1"
  rm -rf "$home"
  write_configuration "$home" "$1"
  app_log="$home/tovira.log"
  XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
    XDG_RUNTIME_DIR="$home/runtime" "$app_bin" >"$app_log" 2>&1 &
  app=$!
  for _ in $(seq 300); do
    grep -q "launched" "$app_log" && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

stop_tovira() {
  [ -n "$app" ] || return 0
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=""
}

# Starts conky with the clock of bench/ and waits for its window. Fails when it does not come up.
start_conky() {
  conky -c "$conky_config" >"$scratch/conky.log" 2>&1 &
  conky=$!
  for _ in $(seq 100); do
    xwininfo -name conky-clock >/dev/null 2>&1 && return 0
    kill -0 "$conky" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# Without a window manager the window mapped last is on top: a tovira started after conky hides it.
raise_conky() {
  local id
  id=$(xwininfo -name conky-clock 2>/dev/null | awk '/Window id:/ { print $4 }')
  [ -n "$id" ] && xdotool windowraise "$id"
}

# One sample of process $3 as role $2, numbered $1: a "P" line (VmRSS, VmHWM in KiB, threads) and a "T"
# line per thread (tid, name, voluntary + involuntary context switches, nanoseconds on a CPU). Files are
# read with getline so that a thread ending meanwhile is only left out of the sample.
sample_process() {
  awk -v n="$1" -v role="$2" -v status="/proc/$3/status" '
    BEGIN {
      OFS = "\t"
      while ((getline line < status) > 0) {
        split(line, f, /[ \t]+/)
        if (f[1] == "VmRSS:") rss = f[2]
        else if (f[1] == "VmHWM:") hwm = f[2]
        else if (f[1] == "Threads:") threads = f[2]
      }
      close(status)
      if (rss != "") print "P", n, role, rss, hwm, threads
      for (k = 1; k < ARGC; k++) {
        dir = ARGV[k]; tid = dir; sub(/.*\//, "", tid)
        name = ""; switches = 0; read = 0
        file = dir "/status"
        while ((getline line < file) > 0) {
          read = 1
          if (line ~ /^Name:/) name = substr(line, 7)
          else if (line ~ /^(voluntary|nonvoluntary)_ctxt_switches:/) { split(line, f, /[ \t]+/); switches += f[2] }
        }
        close(file)
        ns = ""; file = dir "/schedstat"
        if ((getline line < file) > 0) { split(line, f, " "); ns = f[1] }
        close(file)
        if (read && ns != "") print "T", n, role, tid, name, switches, ns
      }
      exit
    }' /proc/"$3"/task/*
}

# Measures the processes named as role=pid over $2 seconds, a sample at the start and one each second after
# it, into $scratch/$1.samples, and sums them up into $scratch/$1.sum. Fails, naming the process in died,
# when one of them ends.
measure() {
  local label=$1 seconds=$2 file="$scratch/$1.samples" start now wait pair i
  shift 2
  : >"$file"
  start=${EPOCHREALTIME//[.,]/}
  for ((i = 0; i <= seconds; i++)); do
    now=${EPOCHREALTIME//[.,]/}
    wait=$((start + i * 1000000 - now))
    if ((wait > 0)); then sleep "$(printf '%d.%06d' $((wait / 1000000)) $((wait % 1000000)))"; fi
    printf 'S\t%d\t%s\n' "$i" "${EPOCHREALTIME//[.,]/}" >>"$file"
    for pair in "$@"; do
      kill -0 "${pair#*=}" 2>/dev/null || { died=${pair%%=*}; return 1; }
      sample_process "$i" "${pair%%=*}" "${pair#*=}" >>"$file"
    done
  done
  summarize "$file" >"$scratch/$label.sum"
}

# Per process: "proc  role  CPU ms/s  wake-ups/s  median VmRSS KiB  VmHWM KiB  threads" (tab-separated).
# Per thread name: "thread  role  name  threads at the end  threads seen  wake-ups/s  CPU ms/s".
# A thread first seen after the first sample was born in the window: all its switches and time count. One
# that ended in the window counts up to its last sample (a second's worth at most goes missing).
summarize() {
  awk -F'\t' -v OFS='\t' '
    $1 == "S" { if (first == "") first = $3; end = $3; final = $2 }
    $1 == "P" { roles[$3] = 1; rss[$3, ++samples[$3]] = $4; hwm[$3] = $5; threads[$3] = $6 }
    $1 == "T" {
      key = $3 SUBSEP $4
      if (!(key in born)) { born[key] = $2; switches0[key] = ($2 == 0) ? $6 : 0; ns0[key] = ($2 == 0) ? $7 : 0 }
      name[key] = $5; switches1[key] = $6; ns1[key] = $7; last[key] = $2
    }
    END {
      seconds = (end - first) / 1e6
      for (key in born) {
        split(key, k, SUBSEP)
        group = k[1] SUBSEP name[key]
        wakes = switches1[key] - switches0[key]; ns = ns1[key] - ns0[key]
        process_wakes[k[1]] += wakes; process_ns[k[1]] += ns
        group_wakes[group] += wakes; group_ns[group] += ns; seen[group]++
        if (last[key] == final) alive[group]++
      }
      for (role in roles) {
        n = samples[role]
        for (i = 1; i <= n; i++) v[i] = rss[role, i]
        for (i = 2; i <= n; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
        median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        print "proc", role, process_ns[role] / 1e6 / seconds, process_wakes[role] / seconds, median, hwm[role], threads[role]
      }
      for (group in seen) {
        split(group, k, SUBSEP)
        print "thread", k[1], k[2], alive[group] + 0, seen[group], group_wakes[group] / seconds, group_ns[group] / 1e6 / seconds
      }
    }' "$1"
}

# Tells which process ended during measurement $1 and stops with its log.
died_during() {
  echo "app_cpu: $died died during the measurement ($1)" >&2
  case "$died" in
    tovira) cat "$app_log" >&2 ;;
    conky) cat "$scratch/conky.log" >&2 ;;
    *) cat "$scratch/xvfb.log" >&2 ;;
  esac
  exit 1
}

screenshot() {
  import -window root "$out/$1" 2>/dev/null || echo "app_cpu: no screenshot $1 (ImageMagick's import failed)" >&2
}

# Phases of one face: tovira alone, tovira and conky over the same seconds, conky alone.
compare_face() {
  start_tovira "$face" || { echo "app_cpu: tovira did not come up" >&2; cat "$app_log" >&2; exit 1; }
  sleep "$warmup"
  measure tovira-alone "$window" tovira="$app" Xvfb="$xvfb" || died_during "tovira alone"
  screenshot app_cpu.png
  start_conky || { echo "app_cpu: conky did not come up" >&2; cat "$scratch/conky.log" >&2; exit 1; }
  sleep "$warmup"
  measure both "$window" tovira="$app" conky="$conky" Xvfb="$xvfb" || died_during "tovira and conky"
  screenshot app_cpu_vs_conky.png
  kill -0 "$app" 2>/dev/null || { echo "app_cpu: tovira died" >&2; cat "$app_log" >&2; exit 1; }
  local windows
  windows=$(grep -c "for window" "$app_log" || true)
  stop_tovira
  # The X server redraws what tovira's window covered; let it settle.
  sleep 2
  measure conky-alone "$window" conky="$conky" Xvfb="$xvfb" || died_during "conky alone"

  awk -F'\t' -v face="$face" -v window="$window" '
    $1 == "proc" { for (c = 3; c <= 7; c++) p[phase, $2, c] = $c }
    $1 == "thread" && $2 == "tovira" && $3 == "Thread (pooled)" { pooled[phase] = $6 }
    function row(title, role) {
      printf "| %-13s | %-6s | %8.2f | %10.1f | %16.1f | %9.1f | %7d |\n", label[title], role,
        p[title, role, 3], p[title, role, 4], p[title, role, 5] / 1024, p[title, role, 6] / 1024, p[title, role, 7]
    }
    function ratio(a, b) { return b > 0 ? sprintf("%.1f×", a / b) : "n/a" }
    END {
      label["tovira-alone"] = "tovira alone"; label["both"] = "both"; label["conky-alone"] = "conky alone"
      printf "app_cpu --vs-conky: face %s, Xvfb 1920x1080 (no window manager, no compositor), 3 phases of %d s\n\n", face, window
      print "| phase         | client | CPU ms/s | wake-ups/s | RSS MiB (median) | VmHWM MiB | threads |"
      print "|---------------|--------|---------:|-----------:|-----------------:|----------:|--------:|"
      row("tovira-alone", "tovira"); row("tovira-alone", "Xvfb")
      row("both", "tovira"); row("both", "conky"); row("both", "Xvfb")
      row("conky-alone", "conky"); row("conky-alone", "Xvfb")
      tovira = p["tovira-alone", "tovira", 3] + p["tovira-alone", "Xvfb", 3]
      conky = p["conky-alone", "conky", 3] + p["conky-alone", "Xvfb", 3]
      print ""
      print "tovira/conky"
      printf "  client+X server CPU  %7.2f / %6.2f ms/s = %s  (each alone with the X server)\n", tovira, conky, ratio(tovira, conky)
      printf "  client CPU           %7.2f / %6.2f ms/s = %s  (both, same seconds)\n",
        p["both", "tovira", 3], p["both", "conky", 3], ratio(p["both", "tovira", 3], p["both", "conky", 3])
      printf "  wake-ups             %7.1f / %6.1f /s   = %s  (both, same seconds)\n",
        p["both", "tovira", 4], p["both", "conky", 4], ratio(p["both", "tovira", 4], p["both", "conky", 4])
      printf "  RSS                  %7.1f / %6.1f MiB  = %s  (both, median)\n",
        p["both", "tovira", 5] / 1024, p["both", "conky", 5] / 1024, ratio(p["both", "tovira", 5], p["both", "conky", 5])
      printf "X server CPU with both: %.2f ms/s; alone with tovira %.2f, with conky %.2f\n",
        p["both", "Xvfb", 3], p["tovira-alone", "Xvfb", 3], p["conky-alone", "Xvfb", 3]
      printf "tovira pooled-thread (\"Thread (pooled)\") wake-ups: %.1f /s alone, %.1f /s beside conky\n",
        pooled["tovira-alone"], pooled["both"]
    }' phase=tovira-alone "$scratch/tovira-alone.sum" phase=both "$scratch/both.sum" \
    phase=conky-alone "$scratch/conky-alone.sum"

  echo
  echo "Threads per thread name (threads: alive at the end/seen in the window), alone and beside each other:"
  echo "| client | thread           | alone: threads | wake-ups/s | CPU ms/s | both: threads | wake-ups/s | CPU ms/s |"
  echo "|--------|------------------|---------------:|-----------:|---------:|--------------:|-----------:|---------:|"
  awk -F'\t' -v OFS='\t' '
    $1 == "thread" && $2 != "Xvfb" {
      key = $2 SUBSEP $3; keys[key] = 1
      threads[phase, key] = $4 "/" $5; wakes[phase, key] = $6; cpu[phase, key] = $7
    }
    function cells(phase, key) {
      if (!((phase, key) in threads)) return sprintf("%14s | %10s | %8s", "-", "-", "-")
      return sprintf("%14s | %10.1f | %8.2f", threads[phase, key], wakes[phase, key], cpu[phase, key])
    }
    END {
      for (key in keys) {
        split(key, k, SUBSEP)
        print (k[1] == "tovira" ? 0 : 1), wakes["both", key] + 0,
          sprintf("| %-6s | %-16s | %s | %s |", k[1], k[2], cells("alone", key), cells("both", key))
      }
    }' phase=alone "$scratch/tovira-alone.sum" phase=alone "$scratch/conky-alone.sum" phase=both "$scratch/both.sum" |
    sort -t$'\t' -k1,1n -k2,2gr | cut -f3-
  echo
  echo "desktop windows opened: $windows"
  echo "screenshots: $out/app_cpu.png (tovira alone), $out/app_cpu_vs_conky.png (both)"
}

# Every face beside one conky: conky alone first, then each face fresh beside it, one table row per face.
compare_all_faces() {
  local faces failed=0 f
  faces=$(grep -oE '\{ u"[a-z0-9-]+"_s, (seconds|minutes)' "$root/src/settings/face_catalog.cpp" |
    sed -E 's/^\{ u"([^"]+)".*/\1/')
  [ -n "$faces" ] || { echo "app_cpu: no faces found in src/settings/face_catalog.cpp" >&2; exit 1; }
  start_conky || { echo "app_cpu: conky did not come up" >&2; cat "$scratch/conky.log" >&2; exit 1; }
  sleep "$warmup"
  measure conky-alone "$window" conky="$conky" Xvfb="$xvfb" || died_during "conky alone"
  awk -F'\t' -v window="$window" '
    $1 == "proc" { cpu[$2] = $3; wakes[$2] = $4; rss[$2] = $5 }
    END {
      printf "app_cpu --all-faces: Xvfb 1920x1080 (no window manager, no compositor), conky beside each face, %d s each\n", window
      printf "conky alone: client %.2f ms/s + X server %.2f ms/s, %.1f wake-ups/s, RSS %.1f MiB\n\n",
        cpu["conky"], cpu["Xvfb"], wakes["conky"], rss["conky"] / 1024
    }' "$scratch/conky-alone.sum"
  echo "| face | tovira CPU ms/s (client+X) | conky CPU ms/s (client+X) | ratio | tovira wake-ups/s | pooled wake-ups/s | RSS MiB |"
  echo "|------|---------------------------:|--------------------------:|------:|------------------:|------------------:|--------:|"
  for f in $faces; do
    if ! start_tovira "$f"; then
      echo "| $f | did not come up | | | | | |"
      tail -n 20 "$app_log" >&2
      failed=1; stop_tovira; continue
    fi
    sleep "$warmup"
    # After the warm-up: tovira maps its window some time after it says it has launched.
    raise_conky || { echo "app_cpu: conky's window is gone" >&2; exit 1; }
    if ! measure "face-$f" "$window" tovira="$app" conky="$conky" Xvfb="$xvfb"; then
      [ "$died" = tovira ] || died_during "$f"
      echo "| $f | died | | | | | |"
      tail -n 20 "$app_log" >&2
      failed=1; stop_tovira; continue
    fi
    screenshot "app_cpu_vs_conky-$f.png"
    stop_tovira
    awk -F'\t' -v face="$f" '
      $1 == "proc" { cpu[phase, $2] = $3; wakes[phase, $2] = $4; rss[phase, $2] = $5 }
      $1 == "thread" && phase == "face" && $2 == "tovira" && $3 == "Thread (pooled)" { pooled = $6 }
      END {
        x = cpu["face", "Xvfb"] - cpu["alone", "Xvfb"]
        tovira = cpu["face", "tovira"] + (x > 0 ? x : 0)
        conky = cpu["face", "conky"] + cpu["alone", "Xvfb"]
        ratio = conky > 0 ? sprintf("%.1f×", tovira / conky) : "n/a"
        printf "| %s | %.2f | %.2f | %s | %.1f | %.1f | %.1f |\n", face, tovira, conky, ratio,
          wakes["face", "tovira"], pooled, rss["face", "tovira"] / 1024
      }' phase=alone "$scratch/conky-alone.sum" phase=face "$scratch/face-$f.sum"
    # The X server redraws what tovira's window covered; let it settle.
    sleep 2
  done
  echo
  echo "tovira's X server CPU: the X server's in the face's window less the X server's with conky alone;"
  echo "conky's: its own in the same window plus the X server's with conky alone. Wake-ups and RSS (median)"
  echo "are tovira's own. Screenshots: $out/app_cpu_vs_conky-<face>.png"
  return "$failed"
}

if [ "$all_faces" = 1 ]; then
  compare_all_faces
else
  compare_face
fi
