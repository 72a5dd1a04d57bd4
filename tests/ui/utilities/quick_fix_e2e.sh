#!/usr/bin/env bash
# The quick fix end to end: the real branded kestrix.exe under Wine, its console tools the recorded
# ones of a Windows XP machine, driven by real X input (xdotool). One click on Quick Fix: the
# prefix's URL cache is emptied without the cache's own success box, the DNS cache flushed, and
# the reinstall question asked and answered No; the three lines of the panel appear, the two
# windows loaded for the work never do, and the launcher's close still ends the program. The
# commands come from the recorded tools' own record, the cache from the system's cache calls.
# Screenshots go to WORK/shots.
#   quick_fix_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI RECORDED-TOOLS-DIR HELPER.EXE WINDOW-TEXTS.EXE WORK
set -u
exe=$1 brand=$2 config=$3 recorded=$4 helper=$5 window_texts=$6 work=$7
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
id=3C4D5E6F708192A3B4C5D6E7F8091A2B
source "$here/../../support/x11_e2e.sh"

utilities="Larkspur Form1"
commands_log="$work/commands.log"
rm -f "$commands_log"
commands() { tr -d '\r' <"$commands_log" 2>/dev/null; }
cache_count() { timeout 60 "$wine" "$helper" cache-count | tr -d '\r'; }

brand_copy "$exe" "$brand" "$config" "$id"
timeout 120 "$e2e_support/../../tools/wine/recorded-tools" install "$recorded" ||
  fail "cannot install the recorded tools"
timeout 60 "$wine" "$helper" cache-add http://cache.test/a http://cache.test/b http://cache.test/c ||
  fail "cannot fill the URL cache"
[ "$(cache_count)" -ge 3 ] || fail "the URL cache holds $(cache_count) entries, expected at least 3"

start_launcher KX_RECORDED_TOOLS=1 KX_RECORDED_SCENARIO=xp KX_RECORDED_LOG="Z:$(tr / '\\' <<<"$commands_log")"
open_tool 3 "$utilities"
wait_until 10 "Utilities grown" sized "$utilities" 451 381
wait_until 10 "Utilities painted" settled

# The three task lines of the Quick Fix panel (at 112,40), their left part where the words are.
task_box() { echo "100x16+$((tx + 112 + 32))+$((ty + 40 + 144 + 32 * $1 + 1))"; }
shot before-quick-fix
before=$last_shot
for k in 0 1 2; do eval "rest_$k=$(brightness "$before" "$(task_box $k)")"; done

point_at $((tx + 8)) $((ty + 48)) 96 32 # the Quick Fix side button
xdotool click 1

# The cache comes first, quietly: the first box is the reinstall question.
wait_until 60 "a message box" viewable Kestrix
wait_until 10 "the box painted" settled
shot quick-fix-question
question=$(timeout 60 "$wine" "$helper" answer-box Kestrix 60 no) || fail "the reinstall question did not come"
question=$(tr -d '\r' <<<"$question")
expect "the first box's first line" "$(head -n 1 <<<"$question")" "Warning !!!"
expect "the first box's last line" "$(tail -n 1 <<<"$question")" "Do you want to reinstall TCP/IP now ??"
xdotool mousemove $((tx + 50)) $((ty + 360)) # the side column's foot: no button lit
wait_until 10 "the quick fix painted" settled
shot quick-fix-done
for k in 0 1 2; do
  rest=$(eval echo "\$rest_$k")
  darker "$(brightness "$last_shot" "$(task_box $k)")" "$rest" 0.02 || fail "task line $((k + 1)) is not shown"
done
! timeout 60 "$wine" "$helper" answer-box Kestrix 1 >/dev/null || fail "a further box came after the question"
expect "URL cache entries left" "$(cache_count)" 0
expect "commands run" "$(commands | paste -sd '|')" "ipconfig.exe /flushdns"
for hidden_window in "Larkspur Connection Tools" "Larkspur Internet and Email Tools"; do
  hidden "$hidden_window" || fail "\"$hidden_window\" was shown"
done
# Still answering, its boxes as they were: the quick fix left no wait behind.
boxes "$utilities" >/dev/null || fail "the Utilities window does not answer"

# The windows loaded for the quick fix go with the launcher: the program ends.
close_launcher
echo "quick fix end to end: all checks passed; screenshots in $work/shots"
