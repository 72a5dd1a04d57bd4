#!/usr/bin/env bash
# Start time under Wine + Xvfb: from the start of the process to its window on the screen, for the
# branded kestrix.exe (its launcher) and for the reference program of bench/win32 (one window of
# the launcher's size), in interleaved runs. Prints both medians and their ratio.
#   bench/start_time.sh [RUNS]
# Needs a display (bench/run.sh runs it under xvfb-run) and the Windows tree's kestrix,
# kestrix-brand and reference_window.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-9}
export KX_WINEPREFIX=$PWD/build/windows/wineprefix
work=$(mktemp -d "${TMPDIR:-/tmp}/kx-start-time.XXXXXX")
trap 'tools/wine/prefix stop; rm -rf "$work"' EXIT

tools/wine/prefix start
cp build/windows/src/app/kestrix.exe "$work/kestrix.exe"
tools/wine/kx-wine build/windows/tools/brand/kestrix-brand.exe apply --config resources/demo.ini \
  "$work/kestrix.exe" >/dev/null

now() { date +%s.%N; }

# The seconds from the start of the program until a window of that caption is shown go to
# $seconds, the window to $window, the process to $app.
time_to_window() {
  local caption=$1 program=$2 started
  window=
  started=$(now)
  tools/wine/kx-wine "$program" >/dev/null 2>&1 &
  app=$!
  for _ in $(seq 3000); do
    window=$(timeout 10 xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.005
  done
  [ -n "$window" ] || { echo "start_time.sh: no window \"$caption\"" >&2; return 1; }
  seconds=$(python3 -c "print(f'{$(now) - $started:.3f}')")
}

wait_for_exit() {
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null && { echo "start_time.sh: the program did not end" >&2; return 1; }
  wait "$app" || true
}

kestrix=() reference=()
for _ in $(seq "$runs"); do
  time_to_window 'Larkspur Kestrix' "$work/kestrix.exe"
  kestrix+=("$seconds")
  sleep 1  # the opening paint, then the launcher's close button
  tools/x11/click-in-window "$window" 460 105
  wait_for_exit
  time_to_window 'Kestrix reference window' build/windows/bench/win32/reference_window.exe
  reference+=("$seconds")
  wait_for_exit  # it ends by itself once painted
done
python3 - "${kestrix[*]}" "${reference[*]}" <<'PY'
import statistics, sys
kestrix = [float(t) for t in sys.argv[1].split()]
reference = [float(t) for t in sys.argv[2].split()]
k, r = statistics.median(kestrix), statistics.median(reference)
print(f"{'start to launcher on screen (Wine)':<34} {k:9.3f} s       reference  {r:9.3f} s       ratio {k / r:5.2f}"
      f"   ({len(kestrix)} runs each, medians)")
PY
