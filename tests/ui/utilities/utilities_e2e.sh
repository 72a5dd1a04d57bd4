#!/usr/bin/env bash
# The Utilities window end to end: the real branded kestrix.exe under Wine with real X input, in
# the network sandbox. Ping series through the system's echo service: to 127.0.0.1, to a name the
# sandbox resolves to it, and to an address that never answers, during which the window must keep
# answering and show the count going down. Wine sends echoes only for root (raw sockets): the test
# is skipped otherwise.
#   utilities_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI WINDOW-TEXTS.EXE WORK
set -u
exe=$1 brand=$2 config=$3 window_texts=$4 work=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
id=2B3C4D5E6F708192A3B4C5D6E7F80910
if [ "$(id -u)" != 0 ]; then
  echo "skipped: Wine sends ICMP echoes only for root, and this runs as $(id -un)"
  exit 77
fi
source "$here/../../support/x11_e2e.sh"

brand_copy "$exe" "$brand" "$config" "$id"
utilities="Larkspur Form1"

# txtSpeed: the box of result lines, each ended by a line end.
speed_box() { boxes "$utilities" | grep -E '^Edit	([0-9]+ ms|Ping Timeout)\\n' | cut -f2; }
# The colour of one pixel of the screen as "RRGGBB".
pixel() { import -window root png:- | convert - -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:p{0,0}]' info: | cut -c1-6; }

start_launcher
open_tool 3 "$utilities"
wait_until 10 "Utilities grown" sized "$utilities" 451 381
shot utilities-quick-fix
point_at $((tx + 8)) $((ty + 88)) 96 32  # the Ping Tool side button
xdotool click 1
wait_until 10 "the Ping Tool panel" settled
# Panel at 112,40: host box, count box, the Start Ping caption, the lamp.
host_x=$((tx + 112 + 128 + 90)) host_y=$((ty + 40 + 56 + 10))
count_x=$((tx + 112 + 128 + 28)) count_y=$((ty + 40 + 97 + 10))
start_x=$((tx + 112 + 16 + 48)) start_y=$((ty + 40 + 99 + 8))
lamp_x=$((tx + 112 + 152 + 13)) lamp_y=$((ty + 40 + 164 + 13))
has_box "$utilities" "www.google.com" || fail "the host box does not hold the default host"

# ping HOST COUNT: enters them (each box selects its text as it takes the focus) and starts a series.
ping() {
  type_into "$host_x" "$host_y" "$1"
  type_into "$count_x" "$count_y" "$2"
  wait_until 10 "the host typed" has_box "$utilities" "$1"
  xdotool mousemove "$start_x" "$start_y" click 1
}

ping 127.0.0.1 4
wait_until 30 "four replies" eval '[ "$(speed_box | grep -o " ms" | wc -l)" = 4 ]'
echo "replies: $(speed_box)"
wait_until 10 "the count box counted down" has_box "$utilities" 1
wait_until 10 "the results painted" settled
shot ping-loopback
case "$(pixel "$lamp_x" "$lamp_y")" in
  00FF00) ;;
  *) fail "the lamp is not green after answered echoes: $(pixel "$lamp_x" "$lamp_y")" ;;
esac

# A name: looked up in the sandbox's DNS, and the box shows its address after the series.
ping www.larkspur.example 2
wait_until 30 "the name replaced by its address" has_box "$utilities" 127.0.0.1
wait_until 30 "two replies" eval '[ "$(speed_box | grep -o " ms" | wc -l)" = 2 ]'

# An address that never answers: routed into the loopback interface, where nothing owns it. Each
# echo waits its two seconds; meanwhile the window answers and shows the count going down.
if ip route add 192.0.2.1/32 dev lo 2>/dev/null; then
  trap 'ip route del 192.0.2.1/32 dev lo 2>/dev/null; end_program' EXIT
  ping 192.0.2.1 3
  counts=
  deadline=$(($(now_ms) + 20000))
  while :; do
    out=$(boxes "$utilities")
    status=$?
    [ "$status" = 3 ] && fail "the window did not answer during the series"
    count=$(grep -E '^Edit	[0-9]+$' <<<"$out" | head -n 1 | cut -f2)
    case " $counts " in *" $count "*) ;; *) counts="$counts $count" ;; esac
    [ -z "${running_shot:-}" ] && [ "$count" = 2 ] && shot ping-running && running_shot=1
    [ "$(grep -o 'Ping Timeout' <<<"$out" | wc -l)" = 3 ] && break
    [ "$(now_ms)" -lt "$deadline" ] || fail "three timed-out echoes did not come (counts seen:$counts)"
    sleep 0.3
  done
  echo "counts seen during the unanswered series:$counts"
  [ "$(wc -w <<<"$counts")" -ge 2 ] || fail "the count box did not count down where it could be seen"
  wait_until 10 "the results painted" settled
  shot ping-unanswered
  case "$(pixel "$lamp_x" "$lamp_y")" in
    FF0000) ;;
    *) fail "the lamp is not red after unanswered echoes: $(pixel "$lamp_x" "$lamp_y")" ;;
  esac
else
  echo "no route could be added for an unanswered address: that part is left out"
fi

close_launcher
echo "utilities end to end: all checks passed; screenshots in $work/shots"
