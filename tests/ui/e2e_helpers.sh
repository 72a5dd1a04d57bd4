# What the end-to-end tests of the branded program share: a display check, screenshots, failing
# with a reason, bounded waits, and the state of the program's windows as X sees them. Sourced by
# the tests after they have set `work` (where screenshots go) and while `app` holds the program's
# process once it runs.

# Bounded: a display that accepts the connection and never answers must fail the test, not hang it.
if [ -z "${DISPLAY:-}" ] || ! timeout 20 xdpyinfo >/dev/null 2>&1; then
  echo "no X display: this test runs under ./kestrix.sh test (Xvfb)" >&2
  exit 1
fi

mkdir -p "$work/shots"
rm -f "$work"/shots/*.png
app=
step=0
last_shot=
shot() {
  step=$((step + 1))
  last_shot="$work/shots/$(printf %02d $step)-$1.png"
  import -window root "$last_shot"
}
# Every process under the program's wrapper, deepest first: the program under Wine may sit some
# levels down (a wrapper script, a namespace of its own).
kill_tree() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null
}
fail() {
  echo "FAILED: $*" >&2
  shot failure
  [ -n "$app" ] && kill_tree "$app"
  exit 1
}
expect() {  # expect NAME ACTUAL WANTED
  [ "$2" = "$3" ] || fail "$1: got $2, expected $3"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds; fails the test,
# naming WHAT, when SECONDS have passed first.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(($(now_ms) + seconds * 1000))
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "waited ${seconds} s in vain for $what"
    sleep 0.05
  done
}

# A window's "x y width height state" by its exact caption, or nothing.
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
# Conditions for wait_until.
viewable() { case "$(window_state "$1")" in *IsViewable) return 0 ;; esac; return 1; }
hidden() { ! viewable "$1"; }
placed() {  # placed CAPTION X Y
  local x y
  read -r x y _ < <(window_state "$1")
  [ "${x:-}" = "$2" ] && [ "${y:-}" = "$3" ]
}
sized() {  # sized CAPTION WIDTH HEIGHT
  local w h
  read -r _ _ w h _ < <(window_state "$1")
  [ "${w:-}" = "$2" ] && [ "${h:-}" = "$3" ]
}
# The pixels of a box of the screen as it is now, as a digest.
box_digest() { import -window root png:- 2>/dev/null | convert - -crop "$1" +repage rgb:- | md5sum; }
changed_from() { [ "$(box_digest "$1")" != "$2" ]; }  # changed_from BOX DIGEST
# The screen no longer changing: two looks 100 ms apart agree (the animation and the paints done).
settled() {
  local a b
  a=$(import -window root rgb:- 2>/dev/null | md5sum)
  sleep 0.1
  b=$(import -window root rgb:- 2>/dev/null | md5sum)
  [ "$a" = "$b" ]
}
# Mean brightness (0..1) of a box of a screenshot.
brightness() { convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:; }
darker() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a < b - d) }'; }
