#!/usr/bin/env bash
# The launcher end to end: the real branded kestrix.exe under Wine on the test display, driven by
# real X input (xdotool) and checked from outside: placement, hover, the opening animation, the
# switch between the four tool windows, the Account Creator's Show more and Show less, the drag
# that carries the docked tool window, the snap to the screen's edge, and the close that removes
# the temporary INI file and ends the process with 0. Screenshots go to WORK/shots.
#
# Every step waits for what it needs to see (a window, a place, a size, a lit picture), each wait
# bounded, so that a slow machine only makes the test slower and a fault fails it with a reason.
#   launcher_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI WORK
set -u
exe=$1 brand=$2 config=$3 work=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
id=0F1E2D3C4B5A69788796A5B4C3D2E1F0

# The display check, screenshots, bounded waits, pointing at pictures and launcher buttons, and the
# program ended with the test.
. "$here/../../support/x11_e2e.sh"

# A title-bar drag, as a user makes it. drag_start presses the left button where the pointer is
# and moves the pointer by DX DY until the window follows: a move that reaches the program before
# its move loop has begun is not followed, and the next one is. The pointer's offset from the
# window (grab_x, grab_y) holds from then on. drag_to moves the pointer so that the window, held at
# that offset, goes to X Y, and waits until it is there. The button stays down until the caller
# releases it.
#   drag_start CAPTION DX DY
#   drag_to CAPTION X Y
drag_start() {
  local caption=$1 dx=$2 dy=$3 x0 y0 x y tries
  read -r pointer_x pointer_y < <(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')
  read -r x0 y0 _ < <(window_state "$caption")
  xdotool mousedown 1
  for tries in $(seq 10); do
    pointer_x=$((pointer_x + dx))
    pointer_y=$((pointer_y + dy))
    xdotool mousemove "$pointer_x" "$pointer_y"
    # The window answers a move in its loop with one move of its own.
    local until=$(($(now_ms) + 2000))
    while [ "$(now_ms)" -lt "$until" ]; do
      read -r x y _ < <(window_state "$caption")
      if [ "$x,$y" != "$x0,$y0" ]; then
        grab_x=$((pointer_x - x))
        grab_y=$((pointer_y - y))
        return 0
      fi
      sleep 0.05
    done
  done
  fail "\"$caption\" does not follow the pointer while the button is down"
}
drag_to() {
  pointer_x=$(($2 + grab_x))
  pointer_y=$(($3 + grab_y))
  xdotool mousemove "$pointer_x" "$pointer_y"
  wait_until 10 "\"$1\" dragged to $2,$3" placed "$1" "$2" "$3"
}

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

launcher="Larkspur Kestrix"
connection="Larkspur Connection Tools"
account="Larkspur Account Creator"
itools="Larkspur Internet and Email Tools"
utilities="Larkspur Form1"

# Centred, then lifted to a quarter of its centred height by its first activation.
xdotool mousemove 0 0
"$wine" "$copy" &
app=$!
read -r sw sh < <(xdotool getdisplaygeometry)
lx=$(((sw - 481) / 2))
ly=$((((sh - 121) / 2) / 4))
wait_until 30 "the launcher" viewable "$launcher"
wait_until 10 "the launcher lifted to $lx,$ly" placed "$launcher" "$lx" "$ly"
wait_until 10 "the launcher's size" sized "$launcher" 481 121
[ -f "$ini" ] || fail "the temporary INI file $ini is missing while the program runs"
wait_until 10 "the launcher painted" settled
shot launcher
resting_shot=$last_shot

# Hovering button 1 lights it and shows its tag in the help line.
point_at_button 0 "$lx" "$ly"
wait_until 10 "the help line" changed_from 341x17+$((lx + 24))+$((ly + 92)) \
  "$(convert "$resting_shot" -crop 341x17+$((lx + 24))+$((ly + 92)) +repage rgb:- | md5sum)"
shot hover
darker "$(brightness "$last_shot" 341x17+$((lx + 24))+$((ly + 92)))" \
  "$(brightness "$resting_shot" 341x17+$((lx + 24))+$((ly + 92)))" 0.01 || fail "no tag shown in the help line"

# A click opens Connection Tools under the launcher, growing in height.
xdotool click 1
wait_until 10 "Connection Tools" viewable "$connection"
heights=()
last=
deadline=$(($(now_ms) + 10000))
while :; do
  read -r tx ty tw th _ < <(window_state "$connection")
  [ "$last" != "$th" ] && heights+=("$th")
  last=$th
  [ ${#heights[@]} -eq 3 ] && [ -z "${opening_shot:-}" ] && shot opening && opening_shot=1
  [ "$th" = 381 ] && break
  [ "$(now_ms)" -lt "$deadline" ] || fail "Connection Tools did not grow to 381 (heights ${heights[*]})"
done
echo "Connection Tools heights seen while opening: ${heights[*]}"
expect "Connection Tools size" "${tw}x${th}" "451x381"
expect "Connection Tools place" "$tx,$ty" "$((lx + 15)),$((ly + 121 - 1))"
[ ${#heights[@]} -ge 3 ] || fail "no opening animation seen (heights ${heights[*]})"
wait_until 10 "Connection Tools painted" settled
shot connection-tools

# The second button hides Connection Tools and shows the Account Creator in its place, collapsed
# down to its button strip; Show more extends it, Show less collapses it again.
point_at_button 1 "$lx" "$ly"
xdotool click 1
wait_until 10 "the Account Creator" viewable "$account"
hidden "$connection" || fail "Connection Tools still shown"
wait_until 10 "the Account Creator collapsed" sized "$account" 451 210
expect "Account Creator place" "$(window_state "$account" | cut -d' ' -f1,2)" "$((lx + 15)) $((ly + 120))"
wait_until 10 "the Account Creator painted" settled
shot account
read -r ax ay _ < <(window_state "$account")
point_at $((ax + 451 - 44)) $((ay + 172 + 5)) 28 28  # "Show more" at the strip's right end
xdotool click 1
wait_until 10 "the Account Creator extended" sized "$account" 451 381
wait_until 10 "the Account Creator painted" settled
shot account-extended
point_at $((ax + 451 - 44)) $((ay + 381 - 38 + 5)) 28 28  # "Show less" lit in its place
xdotool click 1
wait_until 10 "the Account Creator collapsed again" sized "$account" 451 210

# The third button: Internet and Email Tools, growing both ways with all its corners rounded.
point_at_button 2 "$lx" "$ly"
xdotool click 1
wait_until 10 "Internet and Email Tools" viewable "$itools"
hidden "$account" || fail "the Account Creator still shown"
wait_until 10 "Internet and Email Tools grown" sized "$itools" 451 381
wait_until 10 "Internet and Email Tools painted" settled
shot itools

# The fourth button: Utilities, in the place of the others.
point_at_button 3 "$lx" "$ly"
xdotool click 1
wait_until 10 "Utilities" viewable "$utilities"
hidden "$itools" || fail "Internet and Email Tools still shown"
wait_until 10 "Utilities grown" sized "$utilities" 451 381
expect "Utilities place" "$(window_state "$utilities" | cut -d' ' -f1,2)" "$((lx + 15)) $((ly + 120))"
wait_until 10 "Utilities painted" settled
shot utilities

# Dragging the launcher by its background carries the docked Utilities window along; once the
# button is released, Utilities lies 5 twips (a third of a pixel: the launcher's bottom edge) below
# the launcher, centred under it.
xdotool mousemove $((lx + 5)) $((ly + 110))
drag_start "$launcher" 15 10
for i in 1 2 3 4 5; do
  read -r mx my _ < <(window_state "$launcher")
  wait_until 10 "Utilities carried along with the launcher" placed "$utilities" $((mx + 15)) $((my + 120))
  drag_to "$launcher" $((mx + 15)) $((my + 10))
done
wait_until 10 "Utilities carried along with the launcher" placed "$utilities" $((mx + 30)) $((my + 130))
shot dragging
xdotool mouseup 1
read -r nx ny _ < <(window_state "$launcher")
[ "$nx,$ny" != "$lx,$ly" ] || fail "the launcher did not move while dragged"
wait_until 10 "Utilities under the launcher after the drag" placed "$utilities" $((nx + 15)) $((ny + 121))
wait_until 10 "the screen after the drag" settled
shot after-drag

# Connection Tools again: the same window, shown at once without a second animation.
point_at_button 0 "$nx" "$ny"
xdotool click 1
wait_until 10 "Connection Tools again" viewable "$connection"
expect "Connection Tools shown again at once" "$(window_state "$connection" | cut -d' ' -f3,4)" "451 381"

# Dragged by its title to 6 pixels from the screen's left edge, the docking snaps it to the edge.
# A click on the title first makes it the active window, so that the activation's placement
# under the launcher is over before the drag.
read -r cx cy _ < <(window_state "$connection")
xdotool mousemove $((cx + 40)) $((cy + 18))
xdotool click 1
wait_until 10 "Connection Tools settled after the click" settled
read -r cx cy _ < <(window_state "$connection")
drag_start "$connection" -40 12
read -r cx cy _ < <(window_state "$connection")
drag_to "$connection" 60 $((cy + 12))
xdotool mousemove $((6 + grab_x)) "$pointer_y"
wait_until 10 "Connection Tools snapped to the screen's left edge" placed "$connection" 0 $((cy + 12))
xdotool mouseup 1
wait_until 10 "the screen after the snap" settled
shot snapped

# The close button ends the program: exit code 0, the temporary INI file gone.
point_at_button 4 "$nx" "$ny"
shot close-lit
xdotool click 1
deadline=$(($(now_ms) + 20000))
while kill -0 "$app" 2>/dev/null; do
  [ "$(now_ms)" -lt "$deadline" ] || fail "the program did not end after its close button"
  sleep 0.1
done
wait "$app"
rc=$?
app=
expect "exit code" "$rc" 0
[ -f "$ini" ] && fail "the temporary INI file was not deleted"
echo "launcher end to end: all checks passed; screenshots in $work/shots"
