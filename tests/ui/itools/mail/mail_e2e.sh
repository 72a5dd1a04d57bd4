#!/usr/bin/env bash
# The two mail tools end to end: the real branded kestrix.exe under Wine against real Dovecot and
# Postfix on loopback, typed into and clicked as a customer does (xdotool), checked from what the
# program produces: the recipient's mailbox on the server, the logs through their Copy, the
# mailbox the cleaner left. Screenshots go to WORK/shots. Run inside the sandbox, as root (the
# servers need it).
#   1. The account test: APOP, AUTH LOGIN, and the message in the help desk's mailbox with exactly
#      the configured lines (a lone "." and lines starting with "." among them).
#   2. A wrong password: APOP, then USER and PASS, then "Password was rejected".
#   3. The cleaner: five messages listed, two of them marked and deleted, three listed again.
#   mail_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI CLIPBOARD-TEXT.EXE HELPER.EXE WORK
set -u
exe=$1 brand=$2 config=$3 clipboard_exe=$4 helper=$5 work=$6
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine="$here/../../../../tools/wine/kx-wine"
servers_py="$here/../../../servers/mailservers.py"
id=1E2D3C4B5A69788796A5B4C3D2E1F00F
launcher="Larkspur Kestrix"
caption="Larkspur Internet and Email Tools"

. "$here/../../../support/x11_e2e.sh"
started_ms=$(now_ms)
note() { echo "[$((($(now_ms) - started_ms) / 1000)) s] $*"; }

# ---- the servers: the customer "ann" and the help desk's mailbox ----
mail="$work/servers"
rm -rf "$mail"
mkdir -p "$mail"
out=$(/usr/bin/python3 "$servers_py" start --dir "$mail" --owner $$ --lifetime 900 \
  --user ann:Primrose7 --user helpdesk:unused) || fail "the mail servers did not start"
pop3=$(sed -n 's/^pop3_port=//p' <<<"$out")
smtp=$(sed -n 's/^smtp_port=//p' <<<"$out")
stop_servers() { /usr/bin/python3 "$servers_py" stop --dir "$mail" >/dev/null 2>&1 || true; }
trap stop_servers EXIT
note "servers: POP3 $pop3, SMTP $smtp"

# What one user's mailbox holds: each message a file, new or already seen.
messages_of() { find "$mail/mail/$1/new" "$mail/mail/$1/cur" -type f 2>/dev/null; }
message_count_is() { [ "$(messages_of "$1" | wc -l)" -eq "$2" ]; }
# The clipboard of the prefix's session, as the program left it (CR LF taken off).
clipboard() { timeout 60 "$wine" "$clipboard_exe" 2>/dev/null | tr -d '\r'; }
# The log's rows without their times (the part after the tab); "" for a spacer.
rows_of() { sed 's/^[^\t]*\t//'; }
# Clicks a point of the tool window, coming from its background so that no picture stays lit.
click_at() {
  xdotool mousemove $((wx + 50)) $((wy + 300))
  wait_until 10 "the pointer over the background" settled
  xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
}
type_into() {  # type_into X Y TEXT
  click_at "$1" "$2"
  xdotool key End
  xdotool key --repeat 40 --delay 5 BackSpace
  xdotool type --delay 20 "$3"
}
# The log at X Y copied with Ctrl+A, Ctrl+C; the copy's rows.
copy_log() {
  xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  clipboard | rows_of
}
# The window's visible text fields, and the marks of its list ("10110"; nothing when none shows).
fields() { timeout 60 "$wine" "$helper" fields "$caption" 2>/dev/null | tr -d '\r' | paste -sd '|'; }
checks() { timeout 60 "$wine" "$helper" checks "$caption" 2>/dev/null | tr -d '\r'; }
checks_are() { [ "$(checks)" = "$1" ]; }
log_ends_with() {  # log_ends_with X Y ROW
  [ "$(copy_log "$1" "$2" | tail -n 1)" = "$3" ]
}

# ---- the branded copy: its test message has lines a careless client would lose ----
ini="$work/mail-e2e.ini"
sed -e 's/^EmailTestDestination=.*/EmailTestDestination=helpdesk@larkspur.example/' \
  -e 's/^EmailTestMessage=.*/EmailTestMessage=.\\nHello from the kit.\\n.a line with a leading dot\\n..\\nEnd/' \
  "$config" >"$ini"
copy="$work/kestrix.exe"
cp "$exe" "$copy" || fail "cannot copy $exe"
timeout 60 "$wine" "$brand" apply --config "$ini" --id "$id" --force "$copy" >/dev/null || fail "branding failed"
timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1

note "starting the program"
xdotool mousemove 0 0
"$wine" "$copy" &
app=$!
wait_until 40 "the launcher" viewable "$launcher"
wait_until 10 "the launcher painted" settled
read -r lx ly _ < <(window_state "$launcher")
xdotool mousemove $((lx + 180 + 32)) $((ly + 15 + 37)) click 1
wait_until 30 "the Internet and Email Tools window" viewable "$caption"
wait_until 30 "the window at its full size" sized "$caption" 451 381
read -r wx wy _ < <(window_state "$caption")
wait_until 10 "the window painted" settled

# ---- 1. the account test ----
note "the account test"
click_at 56 144   # Email Tools
wait_until 10 "the Email Tools panel" settled
click_at 172 65   # Email Account Test
wait_until 10 "the account test panel" settled
type_into 338 106 "127.0.0.1:$pop3"
type_into 338 132 "127.0.0.1:$smtp"
type_into 338 158 "ann"
type_into 338 184 "Primrose7"
click_at 382 215  # Start Test
# About twenty reply lines, each after its pause of 2.6 s.
wait_until 150 "\"Email Test Finished\" in the copied test log" log_ends_with 278 300 "Email Test Finished"
expected_test="
Email Test Started
Connecting to POP3 Server
Connected to POP3 server - Success
Server Supports Enhanced Authentication
Verifying Username and Password
Username and Password Accepted - Success
Disconnecting from POP3 server
Connecting to SMTP Server
Connected to SMTP server - Success
Negotiating Authentication with SMTP Server
Login Authentication is supported - Success
Verifying Username and Password
Username and Password accepted - Success
Attempting to send email
Switching to data mode
Data mode started - Success
Sending email
Email Sent - Success
Disconnecting from SMTP server
Disconnected from SMTP server - Success
Email Test Finished"
expect "the copied test log" "$(copy_log 278 300)" "$expected_test"
wait_until 20 "the message in the help desk's mailbox" message_count_is helpdesk 1
message=$(cat "$(messages_of helpdesk)")
body=$(sed '1,/^$/d' <<<"$message")
expect "the delivered body" "$body" ".
Hello from the kit.
.a line with a leading dot
..
End"
grep -qxF "From: Larkspur Mail Test <ann@larkspur.example>" <<<"$message" || fail "no sender line in: $message"
grep -qxF "To: Larkspur Help Desk<helpdesk@larkspur.example>" <<<"$message" || fail "no recipient line in: $message"
grep -qxF "X-Mailer: $caption" <<<"$message" || fail "no X-Mailer line in: $message"
grep -q "with ESMTPA" <<<"$message" || fail "the server did not take the login: $message"
xdotool mousemove $((wx + 278)) $((wy + 300)) click 1  # the copy left the page selected
xdotool mousemove $((wx + 50)) $((wy + 300))
wait_until 10 "the test log painted" settled
shot account-test-log

# ---- 2. a wrong password ----
note "a wrong password"
type_into 338 184 "not-the-password"
click_at 382 215
wait_until 60 "\"Password was rejected\" in the copied test log" log_ends_with 278 300 "Password was rejected - Failed"
expect "the copied rows of the wrong password" "$(copy_log 278 300 | sed -n '/^Email Test Finished$/,$p' | tail -n +3)" \
  "Email Test Started
Connecting to POP3 Server
Connected to POP3 server - Success
Server Supports Enhanced Authentication
Verifying Username and Password
Connecting to POP3 Server
Connected to POP3 server - Success
Server Supports Enhanced Authentication
Verifying Username and Password
Password was rejected - Failed"
grep -q "apop(ann,127.0.0.1.*): .*\(mismatch\|failed\)" "$mail/dovecot.log" ||
  grep -qc "auth failed" "$mail/dovecot.log" || fail "Dovecot saw no failed login"

# ---- 3. the cleaner: five messages, two deleted ----
note "the mailbox cleaner"
/usr/bin/python3 "$servers_py" fill --dir "$mail" --user ann --count 5 --size 3000 || fail "cannot fill the mailbox"
click_at 382 65  # Mailbox Cleaner
wait_until 10 "the cleaner panel" settled
type_into 338 106 "127.0.0.1:$pop3"
type_into 338 132 "ann"
type_into 338 158 "Primrose7"
click_at 382 191  # Login
wait_until 60 "the list of five messages, all marked" checks_are 11111
total_is() { [ "$(fields | cut -d'|' -f1)" = "$1" ]; }
total_is 5 || fail "the total shows $(fields), expected 5 messages"
wait_until 10 "the list painted" settled
shot cleaner-list
# Rows 1, 3 and 5 unmarked with the keyboard: a click on the first row's subject, then space on
# each row to leave.
xdotool mousemove $((wx + 200)) $((wy + 240)) click 1
xdotool key space Down Down space Down Down space
wait_until 10 "rows 2 and 4 marked" checks_are 01010
subjects_left="message 1
message 3
message 5"
click_at 382 191  # Delete
wait_until 60 "three messages left on the server" message_count_is ann 3
wait_until 60 "the list of the three left, all marked" checks_are 111
size_after=$(fields | cut -d'|' -f2)
total_is 3 || fail "the total shows $(fields), expected 3 messages"
expect "the subjects left on the server" "$(grep -h '^Subject:' $(messages_of ann) | sed 's/^Subject: //' | sort)" \
  "$subjects_left"
wait_until 10 "the list painted" settled
shot cleaner-relisted

# Back: the cleaner says goodbye to the server and shows its log, read through its Copy. After
# the deletion it logged in again at once (no new start row) and listed what the server kept.
click_at 342 106
wait_until 20 "\"Deleting Messages\" closing the copied cleaner log" log_ends_with 278 288 "Deleting Messages"
cleaner_log=$(copy_log 278 288)
expect "the cleaner's rows from the second login on" "$(sed -n '/^Deleting Messages$/,$p' <<<"$cleaner_log" | grep -v '^$')" \
  "Deleting Messages
Connecting to POP3 Server
Connected to POP3 server - Success
Server Supports Enhanced Authentication
Verifying Username and Password
Username and Password Accepted - Success
Determining number of messages
Number of messages determined - 3 (${size_after%KB}KB ) - Success
Downloading list of messages 100%
Downloading of list complete - Success
Downloading message headers 100%
Downloading of message headers complete - Success
Cleaner is ready and waiting
Deleting Messages"
xdotool mousemove $((wx + 278)) $((wy + 288)) click 1
xdotool mousemove $((wx + 50)) $((wy + 300))
wait_until 10 "the cleaner log painted" settled
shot cleaner-log

# ---- the launcher's close button ends the program ----
note "closing"
click_at 431 19
xdotool mousemove $((lx + 5)) $((ly + 110))
xdotool mousemove $((lx + 460)) $((ly + 105))
sleep 0.5
xdotool click 1
wait_for_exit 20
expect "exit code" "$rc" 0
note "mail tools end to end: all checks passed; screenshots in $work/shots"
