#!/usr/bin/env bash
# The launcher end to end: the real branded kestrix.exe under Wine on the test display, driven by
# real X input (xdotool) and checked from outside: placement, hover, the opening animation, the
# switch between tool windows, the drag that carries the docked tool window, and the close that
# removes the temporary INI file and ends the process with 0. Screenshots go to WORK/shots.
#   launcher_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI WORK
set -u
exe=$1 brand=$2 config=$3 work=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine="$here/../../../tools/wine/kx-wine"
id=0F1E2D3C4B5A69788796A5B4C3D2E1F0

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: this test runs under ./kestrix.sh test (Xvfb)" >&2
  exit 1
fi

mkdir -p "$work/shots"
rm -f "$work"/shots/*.png
app=
step=0
shot() { step=$((step + 1)); import -window root "$work/shots/$(printf %02d $step)-$1.png"; }
fail() {
  echo "FAILED: $*" >&2
  shot failure
  if [ -n "$app" ]; then
    pkill -P "$app" 2>/dev/null  # the program under the Wine wrapper
    kill "$app" 2>/dev/null
  fi
  exit 1
}
expect() {  # expect NAME ACTUAL WANTED
  [ "$2" = "$3" ] || fail "$1: got $2, expected $3"
}

# A window's "x y width height viewable" by its exact caption, or nothing.
window_state() {
  local w
  w=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$w" ] || return 0
  local info
  info=$(xwininfo -id "$w")
  local x y width height state
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  state=$(sed -n 's/.*Map State: *//p' <<<"$info")
  echo "$x $y $width $height $state"
}
wait_viewable() {  # wait_viewable CAPTION: waits up to 30 s
  for _ in $(seq 300); do
    case "$(window_state "$1")" in *IsViewable) return 0 ;; esac
    sleep 0.1
  done
  fail "no window \"$1\""
}
# Mean brightness (0..1) of a box of the last screenshot, or of one pixel.
brightness() { convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:; }
darker() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a < b - d) }'; }

# The branded copy, and Wine without a window manager's part: the test display has none, and a
# window that Wine thinks managed waits two seconds for one whenever it hides.
copy="$work/kestrix.exe"
cp "$exe" "$copy" || fail "cannot copy $exe"
# Each helper call is bounded, so that a stuck Wine fails the test with a reason instead of a time-out.
timeout 60 "$wine" "$brand" apply --config "$config" --id "$id" --force "$copy" >/dev/null || fail "branding failed"
timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
temp_dir=$(timeout 60 "$wine" winepath.exe -u "$(timeout 60 "$wine" cmd.exe /c echo %TEMP% | tr -d '\r')" 2>/dev/null | tr -d '\r')
[ -n "$temp_dir" ] || fail "cannot find the temporary folder of the Wine prefix"
unique=$(printf %s "$id" | md5sum | cut -c1-32 | tr a-f A-F)
ini="$temp_dir/$unique.ini"

"$wine" "$copy" &
app=$!
wait_viewable "Larkspur Kestrix"
sleep 0.5
read -r sw sh < <(xdotool getdisplaygeometry)
read -r lx ly lw lh _ < <(window_state "Larkspur Kestrix")
expect "launcher size" "${lw}x${lh}" "481x121"
expect "launcher left (centred)" "$lx" $(((sw - 481) / 2))
expect "launcher top (centred, then lifted to a quarter)" "$ly" $((((sh - 121) / 2) / 4))
[ -f "$ini" ] || fail "the temporary INI file $ini is missing while the program runs"
shot launcher
resting_shot="$work/shots/$(printf %02d $step)-launcher.png"

# Hovering button 1 lights it and shows its tag in the help line.
xdotool mousemove $((lx + 28 + 31)) $((ly + 15 + 37))
sleep 0.6
shot hover
hover_shot="$work/shots/$(printf %02d $step)-hover.png"
darker "$(brightness "$hover_shot" 341x17+$((lx + 24))+$((ly + 92)))" \
  "$(brightness "$resting_shot" 341x17+$((lx + 24))+$((ly + 92)))" 0.01 || fail "no tag shown in the help line"
darker "$(brightness "$hover_shot" 6x6+$((lx + 33))+$((ly + 67)))" \
  "$(brightness "$resting_shot" 6x6+$((lx + 33))+$((ly + 67)))" 0.2 || fail "button 1 does not light up"

# A click opens Connection Tools under the launcher, growing in height.
xdotool click 1
wait_viewable "Larkspur Connection Tools"
heights=()
last=
for _ in $(seq 200); do
  read -r tx ty tw th _ < <(window_state "Larkspur Connection Tools")
  [ "$last" != "$th" ] && heights+=("$th")
  last=$th
  [ ${#heights[@]} -eq 3 ] && shot opening
  [ "$th" = 381 ] && break
  sleep 0.02
done
echo "Connection Tools heights seen while opening: ${heights[*]}"
expect "Connection Tools size" "${tw}x${th}" "451x381"
expect "Connection Tools place" "$tx,$ty" "$((lx + 15)),$((ly + 121 - 1))"
[ ${#heights[@]} -ge 3 ] || fail "no opening animation seen (heights ${heights[*]})"
sleep 0.3
shot connection-tools

# The fourth button hides Connection Tools and shows Utilities in its place.
xdotool mousemove $((lx + 272 + 31)) $((ly + 15 + 37))
sleep 0.3
xdotool click 1
wait_viewable "Larkspur Form1"
case "$(window_state "Larkspur Connection Tools")" in *IsViewable) fail "Connection Tools still shown" ;; esac
for _ in $(seq 200); do
  read -r ux uy uw uh _ < <(window_state "Larkspur Form1")
  [ "$uh" = 381 ] && break
  sleep 0.05
done
expect "Utilities place" "$ux,$uy,${uw}x$uh" "$((lx + 15)),$((ly + 120)),451x381"
shot utilities

# Dragging the launcher by its background carries the docked Utilities window along.
xdotool mousemove $((lx + 5)) $((ly + 110))
sleep 0.3
xdotool mousedown 1
for i in 1 2 3 4 5 6; do
  xdotool mousemove $((lx + 5 + 15 * i)) $((ly + 110 + 10 * i))
  sleep 0.15
done
read -r mx my _ < <(window_state "Larkspur Kestrix")
read -r dx dy _ < <(window_state "Larkspur Form1")
shot dragging
xdotool mouseup 1
sleep 0.6
[ "$mx,$my" != "$lx,$ly" ] || fail "the launcher did not move while dragged"
expect "Utilities during the drag, relative to the launcher" "$((dx - mx)),$((dy - my))" "15,120"
read -r nx ny _ < <(window_state "Larkspur Kestrix")
read -r fx fy _ < <(window_state "Larkspur Form1")
expect "launcher after the drag" "$nx,$ny" "$((lx + 90)),$((ly + 60))"
# 5 twips below the launcher (a third of a pixel: its bottom edge), centred under it.
expect "Utilities after the drag" "$fx,$fy" "$((nx + 15)),$((ny + 121))"
shot after-drag

# Connection Tools again (the same window, no second animation), then dragged by its title to
# 6 pixels from the screen's left edge: the docking snaps it to the edge.
xdotool mousemove $((nx + 28 + 31)) $((ny + 15 + 37))
sleep 0.3
xdotool click 1
wait_viewable "Larkspur Connection Tools"
read -r cx cy cw ch _ < <(window_state "Larkspur Connection Tools")
expect "Connection Tools shown again at once" "${cw}x${ch}" "451x381"
xdotool mousemove $((cx + 40)) $((cy + 18))
sleep 0.3
xdotool mousedown 1
sleep 0.3
read -r cx cy _ < <(window_state "Larkspur Connection Tools")  # a press activates: it may move
for i in 1 2 3 4 5; do
  xdotool mousemove $((cx + 40 - (cx - 6) * i / 5)) $((cy + 18 + 40 * i / 5))
  sleep 0.15
done
read -r sx sy _ < <(window_state "Larkspur Connection Tools")
xdotool mouseup 1
sleep 0.3
shot snapped
expect "Connection Tools snapped to the screen's left edge" "$sx,$sy" "0,$((cy + 40))"

# The close button ends the program: exit code 0, the temporary INI file gone.
xdotool mousemove $((nx + 448 + 12)) $((ny + 93 + 12))
sleep 0.3
shot close-lit
xdotool click 1
for _ in $(seq 200); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program did not end after its close button"
wait "$app"
rc=$?
app=
expect "exit code" "$rc" 0
[ -f "$ini" ] && fail "the temporary INI file was not deleted"
echo "launcher end to end: all checks passed; screenshots in $work/shots"
