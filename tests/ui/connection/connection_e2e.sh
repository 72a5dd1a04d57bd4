#!/usr/bin/env bash
# Connection Tools end to end: the real branded kestrix.exe under Wine, its console tools the
# recorded ones of a Windows XP machine, driven by real X input (xdotool) as the help desk would
# walk a customer through it: a full connection test (gateway found and reachable, two DNS
# servers, the resolution and the provider's server), Specify DNS typed into the dialog and
# confirmed with Enter on both interfaces, Flush DNS and Set DHCP. The log is read back through its
# Copy (Ctrl+A, Ctrl+C, and the menu's "Copy log") and its "Save log as...", the command lines
# through the recorded tools' own record. Screenshots go to WORK/shots.
#
# The two DNS servers are what the system's network parameters give: Wine reads them from
# resolv.conf, so the program runs in a mount namespace of its own where resolv.conf names two
# name servers on loopback (the first being the sandbox's stub). Run inside the sandbox.
#   connection_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI RECORDED-TOOLS-DIR CLIPBOARD-TEXT.EXE WORK
set -u
exe=$1 brand=$2 config=$3 recorded=$4 clipboard_exe=$5 work=$6
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tools="$here/../../../tools/wine"
wine="$tools/kx-wine"
id=1E2D3C4B5A69788796A5B4C3D2E1F00F

. "$here/../../support/x11_e2e.sh"
rm -f "$work/commands.log" "$work/saved-log.txt"
started_ms=$(now_ms)
# Where the test is, with the seconds since it started: a time-out then says where it stopped.
note() { echo "[$((($(now_ms) - started_ms) / 1000)) s] $*"; }

# What the recorded tools were asked, one command line a line.
commands() { tr -d '\r' <"$work/commands.log" 2>/dev/null; }
commands_count_at_least() { [ "$(commands | wc -l)" -ge "$1" ]; }
# The clipboard of the prefix's session, as the program left it (CR LF taken off).
clipboard() { timeout 60 "$wine" "$clipboard_exe" 2>/dev/null | tr -d '\r'; }
# The log's rows without their times (the part after the tab); "" for a spacer.
rows_of() { sed 's/^[^\t]*\t//'; }

# The log view of Connection Tools, where the customer clicks before the keys.
click_log() {
  xdotool mousemove $((cx + 280)) $((cy + 200)) click 1
}
copy_with_keys() {
  click_log
  xdotool key --clearmodifiers ctrl+a ctrl+c
}
copied_log_has() {  # copied_log_has TEXT: Ctrl+A, Ctrl+C, and the clipboard holds TEXT
  copy_with_keys
  clipboard | grep -qF -- "$1"
}
# Clicks the caption label of side button K of Connection Tools.
click_button() {
  xdotool mousemove $((cx + 56)) $((cy + 48 + 40 * $1 + 16)) click 1
}

# The branded copy, the recorded tools in the prefix's system folder, and Wine without a window
# manager's part (a window Wine thinks managed waits two seconds for one whenever it hides).
note "branding a copy and installing the recorded tools"
copy="$work/kestrix.exe"
cp "$exe" "$copy" || fail "cannot copy $exe"
timeout 60 "$wine" "$brand" apply --config "$config" --id "$id" --force "$copy" >/dev/null || fail "branding failed"
timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
timeout 120 "$tools/recorded-tools" install "$recorded" || fail "cannot install the recorded tools"
resolv="$work/resolv.conf"
printf 'nameserver 127.0.0.1\nnameserver 127.0.0.53\noptions timeout:1 attempts:1\n' >"$resolv"
log_path="Z:$(tr / '\\' <<<"$work/commands.log")"

launcher="Larkspur Kestrix"
connection="Larkspur Connection Tools"
dialog="Larkspur Specify DNS"

note "starting the program"
xdotool mousemove 0 0
unshare --mount --propagation private bash -c '
  mount --bind "$1" "$(readlink -f /etc/resolv.conf)" || exit 97
  shift
  exec env KX_RECORDED_TOOLS=1 KX_RECORDED_SCENARIO=xp KX_RECORDED_LOG="$1" "$2" "$3"' \
  _ "$resolv" "$log_path" "$wine" "$copy" &
app=$!
wait_until 40 "the launcher" viewable "$launcher"
kill -0 "$app" 2>/dev/null || fail "the program did not start (no private resolv.conf here?)"
wait_until 10 "the launcher painted" settled
read -r lx ly _ < <(window_state "$launcher")

# The launcher's first button opens Connection Tools.
xdotool mousemove $((lx + 5)) $((ly + 110))
xdotool mousemove $((lx + 59)) $((ly + 52))
sleep 0.3
xdotool click 1
wait_until 10 "Connection Tools" viewable "$connection"
wait_until 10 "Connection Tools grown" sized "$connection" 451 381
wait_until 10 "Connection Tools painted" settled
read -r cx cy _ < <(window_state "$connection")
shot connection-tools

# ---- The connection test ----
note "the connection test"
click_button 0
wait_until 60 "the connection test's last ping" commands_count_at_least 6
wait_until 30 "\"Connection Test Completed\" in the copied log" copied_log_has "Connection Test Completed"
expect "commands of the connection test" "$(commands | paste -sd '|')" \
  "ipconfig.exe|ping.exe 192.168.1.1|ping.exe 127.0.0.1|ping.exe 127.0.0.53|ping.exe www.larkspur.example|ping.exe mail.larkspur.example"
expected_test="
Connection Test Started
Performing Default Gateway Test
Default Gateway found and reachable - Success
Performing DNS Test
Determining DNS Servers
DNS Servers Determined - Success
Testing DNS Server - 127.0.0.1
DNS Server 127.0.0.1 is reachable - Success
Testing DNS Server - 127.0.0.53
DNS Server 127.0.0.53 is reachable - Success
Testing DNS resolution using www.larkspur.example
www.larkspur.example resolved and reachable - Success
Testing Connection to ISP Server - mail.larkspur.example
ISP's Server is reachable - Success
Connection Test Completed"
copied=$(clipboard)
expect "the copied log after the connection test" "$(rows_of <<<"$copied")" "$expected_test"
# Each line of the copy starts with its time, as the regional format writes it.
grep -qE '^[0-9]{1,2}:[0-9]{2}:[0-9]{2} ?(AM|PM)?'$'\t''Connection Test Started$' <<<"$copied" ||
  fail "no time before the rows in the copy: $copied"
click_log  # the copies left the page selected: a click ends that
xdotool mousemove $((cx + 56)) $((cy + 350))  # the background: no button lit
wait_until 10 "the log painted" settled
shot connection-test

# ---- Specify DNS, typed into the dialog and confirmed with Enter ----
note "Specify DNS"
before=$(commands | wc -l)
click_button 2
wait_until 10 "the Specify DNS dialog" viewable "$dialog"
wait_until 10 "the dialog grown" sized "$dialog" 481 121
wait_until 10 "the dialog painted" settled
read -r dx dy _ < <(window_state "$dialog")
read -r sw sh < <(xdotool getdisplaygeometry)
expect "the dialog centred by its design size" "$dx,$dy" "$(((sw - 485) / 2)),$(((sh - 129) / 2))"
shot dns-dialog
xdotool mousemove $((dx + 68)) $((dy + 60)) click 1
sleep 0.2
xdotool type --delay 80 "192.168.1.1.10.0.0.53"
wait_until 10 "the dialog painted" settled
shot dns-dialog-filled
xdotool key Return
wait_until 10 "the dialog closed" hidden "$dialog"
wait_until 30 "the four netsh commands" commands_count_at_least $((before + 5))
wait_until 20 "\"Specify DNS Operation Completed\"" copied_log_has "Specify DNS Operation Completed"
expect "commands of Specify DNS" "$(commands | tail -n +$((before + 1)) | paste -sd '|')" \
  'netsh.exe int show int|netsh.exe interface ip set dns name="Local Area Connection" source=static addr=192.168.1.1|netsh.exe interface ip add dns name="Local Area Connection" addr=10.0.0.53|netsh.exe interface ip set dns name="Wireless Network Connection" source=static addr=192.168.1.1|netsh.exe interface ip add dns name="Wireless Network Connection" addr=10.0.0.53'
expected_dns="
Performing Specify DNS Operation
Waiting for User to Enter DNS Servers
Detecting Network Interfaces
Setting Primary DNS for \"Local Area Connection\" - Success
Setting Secondary DNS for \"Local Area Connection\" - Success
Setting Primary DNS for \"Wireless Network Connection\" - Success
Setting Secondary DNS for \"Wireless Network Connection\" - Success
Specify DNS Operation Completed"
expect "the copied log after Specify DNS" "$(clipboard | rows_of | tail -n 9)" "$expected_dns"

# ---- Flush DNS ----
note "Flush DNS"
before=$(commands | wc -l)
click_button 4
wait_until 20 "the flush" commands_count_at_least $((before + 1))
wait_until 20 "\"Flushing DNS\" in the copied log" copied_log_has "Flushing DNS - Success"
expect "command of Flush DNS" "$(commands | tail -n 1)" "ipconfig.exe /flushdns"
expect "the copied log after Flush DNS" "$(clipboard | rows_of | tail -n 2)" "
Flushing DNS - Success"

# ---- Set DHCP, read back through the menu's "Copy log" ----
note "Set DHCP"
before=$(commands | wc -l)
click_button 3
wait_until 30 "the DHCP commands" commands_count_at_least $((before + 5))
expected_dhcp="
Setting DHCP Started
Setting DHCP for \"Local Area Connection\" - Success
Setting \"Local Area Connection\" to use DHCP for DNS - Success
Setting DHCP for \"Wireless Network Connection\" - Success
Setting \"Wireless Network Connection\" to use DHCP for DNS - Success
Setting DHCP Completed"
menu_copy_has_dhcp() {
  xdotool mousemove $((cx + 280)) $((cy + 200)) click 3
  sleep 0.5
  xdotool key Down Return
  [ "$(clipboard | rows_of | tail -n 7)" = "$expected_dhcp" ]
}
wait_until 30 "\"Setting DHCP Completed\" copied through the menu" menu_copy_has_dhcp
expect "commands of Set DHCP" "$(commands | tail -n +$((before + 1)) | paste -sd '|')" \
  'netsh.exe int show int|netsh.exe interface ip set address name="Local Area Connection" source=dhcp|netsh.exe interface ip set dns name="Local Area Connection" dhcp|netsh.exe interface ip set address name="Wireless Network Connection" source=dhcp|netsh.exe interface ip set dns name="Wireless Network Connection" dhcp'
full_log=$(clipboard)

# Ctrl+A shows the whole log selected; a screenshot of the full log.
copy_with_keys
xdotool mousemove $((cx + 56)) $((cy + 350))  # the background: no button lit
wait_until 10 "the log painted" settled
shot full-log-selected

# ---- "Save log as..." to a text file ----
note "Save log as"
saved="$work/saved-log.txt"
xdotool mousemove $((cx + 280)) $((cy + 200)) click 3
sleep 0.5
xdotool key Down Down Return
wait_until 20 "the save dialog" viewable "Save log as"
wait_until 10 "the save dialog painted" settled
shot save-dialog
# The proposed name, selected and typed over.
xdotool key --clearmodifiers End shift+Home
xdotool type --delay 20 "Z:$(tr / '\\' <<<"$saved")"
xdotool key Return
wait_until 20 "the saved log" test -s "$saved"
expect "the saved log" "$(tr -d '\r' <"$saved")" "$full_log"

# ---- The launcher's close button ends the program ----
note "closing"
xdotool mousemove $((lx + 5)) $((ly + 110))
xdotool mousemove $((lx + 460)) $((ly + 105))
sleep 0.5
xdotool click 1
wait_for_exit 20
expect "exit code" "$rc" 0
echo "connection tools end to end: all checks passed; screenshots in $work/shots"
