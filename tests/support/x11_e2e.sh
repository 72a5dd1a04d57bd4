# More of what the end-to-end tests of the branded kestrix.exe share, on top of e2e_helpers.sh:
# pointing at pictures and launcher buttons, branding a copy, starting and closing the program,
# typing into and reading its boxes. Sourced by the tests; the caller sets `work` (a folder of its
# own: screenshots go to $work/shots) first.
#
# Every step waits for what it needs to see (a window, a place, a size, a lit picture), each wait
# bounded, so that a slow machine only makes a test slower and a fault fails it with a reason.
e2e_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine="$e2e_support/../../tools/wine/kx-wine"

# The display check, screenshots, failing with a reason, bounded waits and the windows' state as X
# sees them.
. "$e2e_support/../ui/e2e_helpers.sh"

# Points at a picture and waits until it lights up: a box in its upper left quarter changes (away
# from the pointer at its centre and from a tooltip below the pointer).
#   point_at X Y WIDTH HEIGHT
point_at() {
  local box="6x6+$(($1 + $3 / 4))+$(($2 + $4 / 4))"
  local before
  before=$(box_digest "$box")
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2))
  wait_until 10 "the picture at $1,$2 to light up" changed_from "$box" "$before"
}
# Points at launcher button K (0 to 4) from the launcher's background, as a hand crosses it between
# two buttons (the background puts out the button lit before).
#   point_at_button K LAUNCHER-X LAUNCHER-Y
point_at_button() {
  local places=("28 15 63 75" "112 15 45 75" "180 15 65 75" "272 15 63 75" "448 93 24 24")
  local left top width height
  read -r left top width height <<<"${places[$1]}"
  xdotool mousemove $(($2 + 5)) $(($3 + 110))
  # A button still lit from before (the pointer left it for another window) goes out first.
  wait_until 10 "the launcher's buttons at rest" settled
  point_at $(($2 + left)) $(($3 + top)) "$width" "$height"
}

# The program this test started ends with the test, however the test ends; a copy left running by
# an earlier test that was cut short (same captions) ends before this one starts its own.
end_program() {
  [ -n "${app:-}" ] || return 0
  pkill -P "$app" 2>/dev/null  # the program under the Wine wrapper
  kill "$app" 2>/dev/null
  app=
}
trap end_program EXIT
end_leftovers() {
  local w pid
  for w in $(xdotool search --name '^Larkspur Kestrix$' 2>/dev/null); do
    pid=$(xdotool getwindowpid "$w" 2>/dev/null) && [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  wait_until 20 "no program left from an earlier test" eval '[ -z "$(xdotool search --name "^Larkspur Kestrix\$" 2>/dev/null)" ]'
}

# brand_copy EXE BRAND-EXE CONFIG ID: the branded copy at $work/kestrix.exe, and Wine without a
# window manager's part: the test display has none, and a window that Wine thinks managed waits two
# seconds for one whenever it hides. Sets `copy`, `temp_dir` (the prefix's temporary folder, as a
# Linux path) and `ini` (the temporary INI file the copy writes there).
brand_copy() {
  copy="$work/kestrix.exe"
  cp "$1" "$copy" || fail "cannot copy $1"
  # Each helper call is bounded, so that a stuck Wine fails the test with a reason instead of a time-out.
  timeout 60 "$wine" "$2" apply --config "$3" --id "$4" --force "$copy" >/dev/null || fail "branding failed"
  timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  temp_dir=$(timeout 60 "$wine" winepath.exe -u "$(timeout 60 "$wine" cmd.exe /c echo %TEMP% | tr -d '\r')" 2>/dev/null | tr -d '\r')
  [ -n "$temp_dir" ] || fail "cannot find the temporary folder of the Wine prefix"
  local unique
  unique=$(printf %s "$4" | md5sum | cut -c1-32 | tr a-f A-F)
  ini="$temp_dir/$unique.ini"
}

# wait_for_exit SECONDS: waits for the program started as $app to end; sets `rc` to its exit code.
wait_for_exit() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while kill -0 "$app" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the program did not end"
    sleep 0.1
  done
  wait "$app"
  rc=$?
  app=
}

# start_launcher [NAME=VALUE...]: starts the branded copy (with those variables in its environment)
# and waits until its launcher has been lifted into place; sets `app`, and `lx` and `ly`, the
# launcher's place.
start_launcher() {
  end_leftovers
  xdotool mousemove 0 0
  env "$@" "$wine" "$copy" &
  app=$!
  local sw sh
  read -r sw sh < <(xdotool getdisplaygeometry)
  lx=$(((sw - 481) / 2))
  ly=$((((sh - 121) / 2) / 4))
  wait_until 30 "the launcher" viewable "Larkspur Kestrix"
  wait_until 10 "the launcher lifted to $lx,$ly" placed "Larkspur Kestrix" "$lx" "$ly"
}

# open_tool K CAPTION: opens tool window K (0 to 3) from the launcher and waits until it is painted;
# sets `tx` and `ty`, its place.
open_tool() {
  point_at_button "$1" "$lx" "$ly"
  xdotool click 1
  wait_until 10 "\"$2\"" viewable "$2"
  wait_until 10 "\"$2\" painted" settled
  read -r tx ty _ < <(window_state "$2")
}

# close_launcher: the launcher's close button; waits for the program to end and expects exit 0.
close_launcher() {
  point_at_button 4 "$lx" "$ly"
  xdotool click 1
  wait_for_exit 20
  expect "exit code" "$rc" 0
}

# type_into X Y TEXT: clicks into the box at X Y and types TEXT in place of what it held.
type_into() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key End shift+Home
  xdotool type --delay 30 "$3"
}

# boxes CAPTION: the boxes of a running window, one "class<TAB>text" line each, read by the
# window-texts program at $window_texts; fails (status 3) when the window does not answer.
boxes() {
  local out status
  out=$(timeout 30 "$wine" "$window_texts" "$1" 2>/dev/null)
  status=$?
  tr -d '\r' <<<"$out"
  return $status
}
# has_box CAPTION TEXT: a text box of the window holds exactly TEXT.
has_box() { boxes "$1" | grep -qxF "Edit	$2"; }
