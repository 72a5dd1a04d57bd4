#!/usr/bin/env bash
# Kestrix's two commands:
#   ./kestrix.sh run    build the Windows program, brand the demo copy and start it under Wine
#   ./kestrix.sh test   build both trees and run every test tier
# Each installs the Debian packages it needs first (quietly; fast when they are there).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
repo=$(pwd)

packages=(
  cmake ninja-build g++ make pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine
  xvfb xauth x11-utils xdotool imagemagick
  iproute2 util-linux python3 procps
  dovecot-core dovecot-pop3d postfix
)

log() { printf '== %s\n' "$*" >&2; }

ensure_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
  # The mail servers' packages would start system-wide daemons on installing; the tests and the demo
  # start their own on loopback, so none may start here.
  local policy=/usr/sbin/policy-rc.d made_policy=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null && "${sudo[@]}" chmod 755 "$policy" && made_policy=1
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  [ $made_policy -eq 0 ] || "${sudo[@]}" rm -f "$policy"
}

# Parallel build and test jobs: every core unless KX_JOBS says how many.
jobs=${KX_JOBS:-$(nproc)}
case $jobs in
  '' | *[!0-9]* | 0)
    echo "kestrix.sh: KX_JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
    ;;
esac

build_tree() {
  local preset=$1
  shift
  log "configure and build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" "$@"
}

# Starts Xvfb on a free display and exports DISPLAY; the server ends with this shell.
start_xvfb() {
  local fd_file
  # In the sandbox (a mount namespace of its own) the X sockets get a folder of their own: /tmp is
  # shared, and another run on this machine that takes or ends a display of the same number must
  # neither replace nor remove the socket our tests connect through.
  if [ "${KX_SANDBOX:-}" = inside ]; then
    mkdir -p /tmp/.X11-unix
    mount -t tmpfs -o mode=1777 kx-x11 /tmp/.X11-unix
  fi
  fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -dpi 96 >"$fd_file" 2>/dev/null &
  xvfb_pid=$!
  # On a busy machine Xvfb can take several seconds to say which display it took.
  for _ in $(seq 600); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  local display
  display=$(head -n 1 "$fd_file")
  rm -f "$fd_file"
  if [ -z "$display" ]; then
    echo "kestrix.sh: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
}

# --- test -------------------------------------------------------------------------------------

# Runs inside the sandbox: a display, the Wine prefix with a persistent server, then one ctest run
# over both trees so that the last line is the summary of everything.
test_phase() {
  start_xvfb
  export KX_WINEPREFIX="$repo/build/windows/wineprefix"
  tools/wine/prefix start
  trap 'tools/wine/prefix stop; kill "$xvfb_pid" 2>/dev/null || true' EXIT
  printf 'subdirs("native" "windows")\n' >build/CTestTestfile.cmake
  set +e
  ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs" "$@" 2>&1 | tee build/test.log | grep -v -E '^\s*Start [0-9]+:' 
  local rc=${PIPESTATUS[0]}
  set -e
  return "$rc"
}

cmd_test() {
  ensure_packages
  build_tree native
  build_tree windows
  set +e
  tools/sandbox/netns-run "$0" _test-phase "$@"
  local rc=$?
  set -e
  if [ $rc -eq 125 ]; then
    log "no network namespace here: running the tests that need no network only"
    "$0" _test-phase -LE network "$@"
    rc=$?
  fi
  return $rc
}

# --- run --------------------------------------------------------------------------------------

demo_dir=build/demo

# The launcher's close button, from the launcher's top left corner (its middle).
close_button_x=460
close_button_y=105

# The demo's mail servers: real Dovecot and Postfix on 127.0.0.1 with the demo account's mailbox,
# where resources/demo.ini points the mail tools (110 and 25; other ports when those are taken,
# with the demo copy branded again to match). They stop when this shell ends.
start_demo_mail() {
  local dir out
  dir=$(mktemp -d "${TMPDIR:-/tmp}/kx-demo-mail.XXXXXX")
  if ! out=$(/usr/bin/python3 tests/servers/mailservers.py start --dir "$dir" --owner $$ --any-free-port \
      --pop3-port 110 --smtp-port 25 --smtp-plain-port 587 --user demo:larkspur --user mailtest:mailtest); then
    log "the demo mail servers did not start: the mail tools will find no server"
    return 0
  fi
  demo_mail_dir=$dir
  /usr/bin/python3 tests/servers/mailservers.py fill --dir "$dir" --user demo --demo
  local pop3 smtp
  pop3=$(sed -n 's/^pop3_port=//p' <<<"$out")
  smtp=$(sed -n 's/^smtp_port=//p' <<<"$out")
  if [ "$pop3" != 110 ] || [ "$smtp" != 25 ]; then
    sed -e "s/^DefaultPOP3Port=.*/DefaultPOP3Port=$pop3/" -e "s/^DefaultSMTPPort=.*/DefaultSMTPPort=$smtp/" \
      resources/demo.ini >"$demo_dir/demo-mail.ini"
    tools/wine/kx-wine build/windows/tools/brand/kestrix-brand.exe apply --config "$demo_dir/demo-mail.ini" \
      "$demo_dir/kestrix.exe" >/dev/null
  fi
  log "demo mail account: user demo, password larkspur (POP3 $pop3, SMTP $smtp on 127.0.0.1)"
}

stop_demo_mail() {
  [ -n "${demo_mail_dir:-}" ] && /usr/bin/python3 tests/servers/mailservers.py stop --dir "$demo_mail_dir" || true
}

# Runs inside the sandbox: one persistent wineserver with Wine's services running before anything
# else starts, so that the branding, the program and the services never race one another.
run_phase() {
  export KX_WINEPREFIX="$repo/build/windows/wineprefix"
  local headless=0
  if [ -z "${DISPLAY:-}" ] || ! timeout 20 xdpyinfo >/dev/null 2>&1; then
    headless=1
    start_xvfb
  fi
  tools/wine/prefix start
  trap 'stop_demo_mail; tools/wine/prefix stop; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  mkdir -p "$demo_dir"
  cp build/windows/src/app/kestrix.exe "$demo_dir/kestrix.exe"
  tools/wine/kx-wine build/windows/tools/brand/kestrix-brand.exe apply --config resources/demo.ini \
    "$demo_dir/kestrix.exe" >/dev/null
  start_demo_mail
  if [ $headless -eq 0 ]; then
    tools/wine/kx-wine "$demo_dir/kestrix.exe"
    return
  fi
  tools/wine/kx-wine "$demo_dir/kestrix.exe" &
  local app=$!
  local shot="$repo/$demo_dir/screenshot.png"
  local launcher=
  for _ in $(seq 150); do
    launcher=$(timeout 10 xdotool search --onlyvisible --name 'Kestrix$' 2>/dev/null | head -n 1 || true)
    [ -n "$launcher" ] && break
    sleep 0.2
  done
  if [ -z "$launcher" ]; then
    echo "kestrix.sh: the launcher did not appear" >&2
    kill "$app" 2>/dev/null
    return 1
  fi
  sleep 1.5  # the opening paint
  import -window root "$shot"
  # Closed as a user closes it: a click on its close button.
  tools/x11/click-in-window "$launcher" "$close_button_x" "$close_button_y"
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$app" 2>/dev/null; then
    echo "kestrix.sh: the program did not end after a click on its close button" >&2
    return 1
  fi
  wait "$app"
  echo "$shot"
}

cmd_run() {
  ensure_packages
  build_tree windows --target kestrix kestrix-brand
  local rc=0
  tools/sandbox/netns-run "$0" _run-phase || rc=$?
  if [ $rc -eq 125 ]; then
    log "no network namespace here: the demo runs without the sandbox"
    "$0" _run-phase
    return
  fi
  return $rc
}

case "${1:-}" in
  run) shift; cmd_run "$@" ;;
  test) shift; cmd_test "$@" ;;
  _test-phase) shift; test_phase "$@" ;;
  _run-phase) shift; run_phase "$@" ;;
  *)
    echo "usage: ./kestrix.sh run | test" >&2
    exit 2
    ;;
esac
