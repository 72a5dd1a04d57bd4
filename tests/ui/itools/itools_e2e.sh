#!/usr/bin/env bash
# The Internet and Email Tools end to end: the real branded kestrix.exe under Wine on the test
# display, driven by real X input (xdotool) through its three sections, and checked from outside:
# the error pages, the home page, the cleared URL cache, the removed proxy and two mail accounts in
# the prefix's registry, the texts of the message boxes, and the screen. Screenshots go to
# WORK/shots.
#
# Every step waits for what it needs to see, each wait bounded, so that a slow machine only makes
# the test slower and a fault fails it with a reason.
#   itools_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI HELPER.EXE WORK
set -u
exe=$1 brand=$2 config=$3 helper=$4 work=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine="$here/../../../tools/wine/kx-wine"
id=1E2D3C4B5A69788796A5B4C3D2E1F00F
caption="Larkspur Internet and Email Tools"

. "$here/../e2e_helpers.sh"

# The mean colour of a box of the last screenshot, as "r g b" (0..255).
mean_colour() {
  convert "$last_shot" -crop "$1" +repage -scale 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# The share (0..1) of a box of the last screenshot that is painted red.
red_share() {
  convert "$last_shot" -crop "$1" +repage -fuzz 30% -fill black +opaque red -fill white -opaque red \
    -colorspace gray -format '%[fx:mean]' info:
}
# A click at a point of the tool window, the pointer coming from the window's background as a hand
# would, which puts out the picture lit before (the program sees only the last of several quick
# moves, so the move to the background is let settle first). X hands the program the move and the
# click in this order.
click_at() {
  xdotool mousemove $((wx + 50)) $((wy + 300))
  wait_until 10 "the pointer over the background" settled
  xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
}
# Clicks into a field, empties it and types the text.
type_into() {  # type_into X Y TEXT
  click_at "$1" "$2"
  xdotool key End
  xdotool key --repeat 40 --delay 5 BackSpace
  xdotool type --delay 20 "$3"
}
# The next message box of the program: its message, answered with OK.
answer_box() {
  local text
  text=$(timeout 60 "$wine" "$helper" answer-box Kestrix 30 | tr -d '\r') || fail "no message box came"
  echo "$text"
}
reg_value() {  # reg_value KEY NAME: the data of a value as reg prints it, or nothing
  timeout 60 "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '
    { line = $0; sub(/^ +/, "", line) }
    index(line, n) == 1 { rest = substr(line, length(n) + 1); sub(/^ +REG_[A-Z_]+ */, "", rest); print rest }'
}
reg_key_exists() { timeout 60 "$wine" reg query "$1" >/dev/null 2>&1; }

main_key='HKCU\Software\Microsoft\Internet Explorer\Main'
settings_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
accounts_key='HKCU\Software\Microsoft\Internet Account Manager\Accounts'

# ---- the prefix as a user's machine might have it: a proxy, a home page, a filled cache ----
copy="$work/kestrix.exe"
cp "$exe" "$copy" || fail "cannot copy $exe"
timeout 60 "$wine" "$brand" apply --config "$config" --id "$id" --force "$copy" >/dev/null || fail "branding failed"
timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
timeout 60 "$wine" reg delete "$accounts_key" /f >/dev/null 2>&1
timeout 60 "$wine" reg add "$main_key" /v "Start Page" /t REG_SZ /d "http://old.example/" /f >/dev/null 2>&1
timeout 60 "$wine" reg add "$settings_key" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null 2>&1
timeout 60 "$wine" reg add "$settings_key\\Connections" /v DefaultConnectionSettings /t REG_BINARY /d 46000000 /f \
  >/dev/null 2>&1
timeout 60 "$wine" "$helper" cache-add http://cache.test/a http://cache.test/b http://cache.test/c ||
  fail "cannot fill the URL cache"
cached=$(timeout 60 "$wine" "$helper" cache-count | tr -d '\r')
[ "${cached:-0}" -ge 3 ] || fail "the URL cache holds $cached entries, expected at least 3"

"$wine" "$copy" &
app=$!
wait_until 30 "the launcher" viewable "Larkspur Kestrix"
read -r lx ly _ < <(window_state "Larkspur Kestrix")

# ---- the third launcher button opens the window, Error Lookup in front ----
xdotool mousemove $((lx + 180 + 32)) $((ly + 15 + 37)) click 1
wait_until 30 "the Internet and Email Tools window" viewable "$caption"
wait_until 30 "the window at its full size" sized "$caption" 451 381
read -r wx wy _ < <(window_state "$caption")
expect "window place" "$wx,$wy" "$((lx + 15)),$((ly + 121 - 1))"
wait_until 10 "the window painted" settled
shot error-lookup

# A dial-up code typed with Enter: its page below the fields, on the page's blue.
type_into 260 63 "691"
xdotool key Return
wait_until 10 "the error page painted" settled
shot dun-691
read -r r g b < <(mean_colour "40x20+$((wx + 112 + 280))+$((wy + 150 + 190))")
[ "$r" -lt 160 ] && [ "$b" -gt 190 ] || fail "no error page at the display's place (colour $r $g $b)"
# The code in red in its box at the page's top left, the advice beside it.
awk -v s="$(red_share "130x40+$((wx + 112))+$((wy + 150))")" 'BEGIN { exit !(s > 0.01) }' ||
  fail "no red code at the top left of the error page"
# A mail code pressed with its button.
type_into 260 103 "0x800ccc0d"
click_at 369 103
wait_until 10 "the mail error page painted" settled
shot mail-0x800CCC0D

# ---- Internet Tools ----
click_at 56 104
wait_until 10 "the Internet Tools panel" settled
type_into 278 82 "www.larkspur.example"
click_at 174 119
expect "Set Homepage box" "$(answer_box)" "Home Page Set."
expect "start page" "$(reg_value "$main_key" "Start Page")" "http://www.larkspur.example"
type_into 278 82 "https://secure.larkspur.example/"
xdotool key Return
expect "Set Homepage box (secure)" "$(answer_box)" "Home Page Set."
expect "secure start page" "$(reg_value "$main_key" "Start Page")" "https://secure.larkspur.example/"

click_at 278 119
expect "Clear Cache box" "$(answer_box)" "Your Cache has been cleared !!"
expect "URL cache entries left" "$(timeout 60 "$wine" "$helper" cache-count | tr -d '\r')" 0

click_at 382 119
expect "Remove Proxy box" "$(answer_box)" "Proxy settings removed."
expect "ProxyEnable" "$(reg_value "$settings_key" ProxyEnable)" "0x0"
reg_key_exists "$settings_key\\Connections" && fail "the Connections key is still there"
wait_until 10 "the window painted" settled
shot internet-tools

# ---- Email Tools: the three tool panels, then two accounts ----
click_at 56 144
wait_until 10 "the Email Tools panel" settled
shot email-tools
click_at 172 65
wait_until 10 "the account test panel" settled
shot account-test
click_at 382 65
wait_until 10 "the mailbox cleaner panel" settled
shot mailbox-cleaner
click_at 277 65
wait_until 10 "the add account panel" settled
shot add-account
type_into 338 106 "Ann Smith"
type_into 338 132 "ann@larkspur.example"
type_into 338 210 "ann"
click_at 382 245
expect "first account box" "$(answer_box)" "Email Account Added."
click_at 338 210
xdotool key Return
expect "second account box" "$(answer_box)" "Email Account Added."
for number in 00000001 00000002; do
  key="$accounts_key\\$number"
  expect "$number Account name" "$(reg_value "$key" "Account name")" "ann@larkspur.example"
  expect "$number SMTP Email Address" "$(reg_value "$key" "SMTP Email Address")" "ann@larkspur.example"
  expect "$number Connection Type" "$(reg_value "$key" "Connection Type")" "0x3"
  expect "$number SMTP Use Sicily" "$(reg_value "$key" "SMTP Use Sicily")" "0x2"
  expect "$number POP3 Server" "$(reg_value "$key" "POP3 Server")" "pop3.larkspur.example"
  expect "$number POP3 User Name" "$(reg_value "$key" "POP3 User Name")" "ann"
  expect "$number SMTP Display Name" "$(reg_value "$key" "SMTP Display Name")" "Ann Smith"
  expect "$number SMTP Server" "$(reg_value "$key" "SMTP Server")" "smtp.larkspur.example"
done
reg_key_exists "$accounts_key\\00000003" && fail "a third account appeared"

# ---- the close button hides the window; the launcher's ends the program ----
click_at 431 19
wait_until 10 "the window hidden" bash -c "! xdotool search --onlyvisible --name '^$caption\$' >/dev/null 2>&1"
xdotool mousemove $((lx + 448 + 12)) $((ly + 93 + 12)) click 1
for _ in $(seq 200); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program did not end after the launcher's close button"
wait "$app"
rc=$?
app=
expect "exit code" "$rc" 0
echo "Internet and Email Tools end to end: all checks passed; screenshots in $work/shots"
