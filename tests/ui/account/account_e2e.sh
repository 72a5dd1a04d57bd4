#!/usr/bin/env bash
# The Account Creator end to end: the real branded kestrix.exe under Wine with real X input. A
# recording stand-in for the connection wizard is registered for ".ins" files from a folder with a
# blank in its name; an account created in the window must reach it by its quoted full path, with
# the short path of a file that holds exactly the expected keys, and the file must be gone once the
# stand-in has ended, or once the program has ended while the stand-in still runs.
#   account_e2e.sh KESTRIX.EXE KESTRIX-BRAND.EXE PROVIDER.INI INSRECORD.EXE WINDOW-TEXTS.EXE WORK
set -u
exe=$1 brand=$2 config=$3 recorder=$4 window_texts=$5 work=$6
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
id=1A2B3C4D5E6F70819203A4B5C6D7E8F9
source "$here/../../support/x11_e2e.sh"

brand_copy "$exe" "$brand" "$config" "$id"
account="Larkspur Account Creator"

# The stand-in under "C:\Program Files\Kestrix Test Wizard", registered as the ".ins" handler; the
# handler registered before is put back at the end.
program_files=$(timeout 60 "$wine" winepath.exe -u 'C:\Program Files' 2>/dev/null | tr -d '\r')
[ -d "$program_files" ] || fail "no Program Files folder in the prefix"
mkdir -p "$program_files/Kestrix Test Wizard"
cp "$recorder" "$program_files/Kestrix Test Wizard/insrecord.exe" || fail "cannot install the stand-in"
wizard='C:\Program Files\Kestrix Test Wizard\insrecord.exe'
previous=$(timeout 60 "$wine" reg query 'HKCR\.ins' /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')
restore() {
  if [ -n "$previous" ]; then
    timeout 60 "$wine" reg add 'HKCR\.ins' /ve /d "$previous" /f >/dev/null 2>&1
  else
    timeout 60 "$wine" reg delete 'HKCR\.ins' /f >/dev/null 2>&1
  fi
  timeout 60 "$wine" reg delete 'HKCR\KestrixTestSignup' /f >/dev/null 2>&1
  touch "$release"  # a stand-in still waiting ends
}
record="$work/record.txt"
release="$work/release"
rm -f "$record" "$release"
trap 'restore; end_program' EXIT
timeout 60 "$wine" reg add 'HKCR\.ins' /ve /d KestrixTestSignup /f >/dev/null || fail "cannot register the handler"
timeout 60 "$wine" reg add 'HKCR\KestrixTestSignup\Shell\Open\command' /ve /d "\"$wizard\" \"%1\"" /f >/dev/null ||
  fail "cannot register the handler's command"

# What the stand-in was handed: its command line must name it by its quoted full path and hand it
# a path without blanks; the file must hold the template and the keys, and nothing else.
check_record() {
  wait_until 20 "the stand-in started with the settings file" test -s "$record"
  local line argument
  line=$(head -n 1 "$record" | tr -d '\r')
  echo "the stand-in's command line: $line"
  case "$line" in
    "\"$wizard\" "*) ;;
    *) fail "the stand-in was not started by its quoted path: $line" ;;
  esac
  local started_as="\"$wizard\" "
  argument=${line#"$started_as"}
  case "$argument" in
    *' '* | '') fail "the settings file's path has a blank in it: $argument" ;;
    *.ins | *.INS) ;;
    *) fail "the stand-in got no settings file: $argument" ;;
  esac
  settings=$(timeout 60 "$wine" winepath.exe -u "$argument" 2>/dev/null | tr -d '\r')
  [ -f "$settings" ] || fail "the settings file $argument is not there while the stand-in runs"
  tail -n +2 "$record" >"$work/handed.ins"
  python3 "$here/expected_settings.py" "$work/handed.ins" "$1" || fail "the settings file does not hold the expected keys"
}

# First account: typed into the collapsed window, checked extended, created with a click.
start_launcher KX_INS_RECORD="$(timeout 60 "$wine" winepath.exe -w "$record" 2>/dev/null | tr -d '\r')" \
  KX_INS_RELEASE="$(timeout 60 "$wine" winepath.exe -w "$release" 2>/dev/null | tr -d '\r')"
open_tool 1 "$account"
wait_until 10 "the Account Creator collapsed" sized "$account" 451 210
type_into $((tx + 300)) $((ty + 62)) "ann"
type_into $((tx + 300)) $((ty + 87)) "s3cret"
type_into $((tx + 300)) $((ty + 112)) "555-0100"
wait_until 10 "the mail address following the user name" has_box "$account" "ann@larkspur.example"
wait_until 10 "the Account Creator painted" settled
shot account-typed
point_at $((tx + 451 - 44)) $((ty + 172 + 5)) 28 28  # "Show more"
xdotool click 1
wait_until 10 "the Account Creator extended" sized "$account" 451 381
wait_until 10 "the Account Creator painted" settled
shot account-extended
has_box "$account" "pop3.larkspur.example" || fail "no default POP3 server"
has_box "$account" "s3cret" || fail "the mail password does not follow the dial-up one"
xdotool mousemove $((tx + 272)) $((ty + 381 - 38 + 19)) click 1  # "Create Account", on the strip at the bottom
check_record ann
wait_until 10 "the Account Creator closed" hidden "$account"
xdotool mousemove $((lx + 5)) $((ly + 110))  # back over the launcher, which puts out its lit button
wait_until 10 "the screen after the window closed" settled
shot created

# The stand-in ends: the settings file goes.
touch "$release"
wait_until 15 "the settings file removed once the stand-in ended" test ! -e "$settings"

# Second account, with Enter, into a window that starts from the defaults again; the program ends
# while the stand-in still runs, and the file goes with it.
rm -f "$record" "$release"
open_tool 1 "$account"
has_box "$account" "smtp.larkspur.example" || fail "the reopened window lost its defaults"
has_box "$account" "ann" && fail "the reopened window kept the typed user name"
type_into $((tx + 300)) $((ty + 62)) "bo"
type_into $((tx + 300)) $((ty + 87)) "pw2"
type_into $((tx + 300)) $((ty + 112)) "555-0101"
xdotool key Return
check_record bo
close_launcher
[ -e "$settings" ] && fail "the settings file outlived the program"
[ -f "$ini" ] && fail "the temporary INI file was not deleted"
echo "account end to end: all checks passed; screenshots in $work/shots"
