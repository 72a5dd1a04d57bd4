#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them. Where the system has a tool for the same work
# (md5sum, base64), it runs on the same 64 MiB in the same run and the ratio is printed: above 1.0
# means ours is faster. Both sides are timed in CPU seconds (ours by Google Benchmark, the tool's
# as the best of five runs), so that other work on the machine weighs less on the ratio.
# Then the Windows program: the size of kestrix.exe, its start time under Wine + Xvfb beside a
# minimal Win32 program's (bench/start_time.sh), and the mailbox cleaner's list of 20,000 rows.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j "${KX_JOBS:-2}" >/dev/null

out=build/bench
data=$(mktemp) && trap 'rm -f "$data" "$data.b64" "${json:-}" "${huge_json:-}"' EXIT
head -c $((64 << 20)) /dev/urandom >"$data"
base64 -w0 "$data" >"$data.b64"

# Fewest CPU seconds (user + system) of five runs of a command.
best_of() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys
def cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime
best = None
for _ in range(5):
    before = cpu()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
    spent = cpu() - before
    best = spent if best is None else min(best, spent)
print(best)
PY
}

json=$(mktemp)
"$out/bench/startup_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null
# The one-call encode again with glibc backing big allocations by huge pages: what is left of it is
# the encoder's own work, the rest of the plain run is the kernel faulting in 4 KiB pages.
huge_json=$(mktemp)
GLIBC_TUNABLES=glibc.malloc.hugetlb=1 "$out/bench/startup_bench" --benchmark_filter='BM_Base64Encode/' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=json >"$huge_json" 2>/dev/null
for b in "$out"/bench/*_bench; do
  case "$b" in */startup_bench | */mail_cleaner_bench) continue ;; esac
  "$b"
done

mib=64
md5sum_s=$(best_of md5sum "$data")
enc_s=$(best_of base64 -w0 "$data")
dec_s=$(best_of base64 -d "$data.b64")
python3 - "$json" "$mib" "$md5sum_s" "$enc_s" "$dec_s" "$huge_json" <<'PY'
import json, sys
mib, md5sum_s, enc_s, dec_s = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
def medians(path, suffix=""):
    found = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            found[b["run_name"] + suffix] = b["bytes_per_second"] / (1 << 20)
    return found
ours = medians(sys.argv[1])
ours.update(medians(sys.argv[6], " huge"))
def line(what, mine, theirs_name=None, theirs=None):
    text = f"{what:<34} {mine:9.1f} MiB/s"
    if theirs_name:
        text += f"   {theirs_name:<10} {theirs:9.1f} MiB/s   ratio {mine / theirs:5.2f}"
    print(text)
line("MD5 DigestStrToHexStr 1 KiB", ours["BM_Md5DigestStr/1024"])
line("MD5 DigestStrToHexStr 64 MiB", ours["BM_Md5DigestStr/67108864"], "md5sum", mib / md5sum_s)
# base64 encodes a file a buffer at a time; one call on all 64 MiB also pays the kernel for a
# fresh 85 MiB result, faulted in a page at a time: less so on huge pages.
line("Base64Encode 64 MiB, 48 KiB calls", ours["BM_Base64EncodePieces/49152"], "base64", mib / enc_s)
line("Base64Encode 64 MiB, one call", ours["BM_Base64Encode/67108864"], "base64", mib / enc_s)
line("  the same, result on huge pages", ours["BM_Base64Encode/67108864 huge"], "base64", mib / enc_s)
line("Base64Decode 64 MiB", ours["BM_Base64Decode/67108864"], "base64 -d", mib / dec_s)
PY

# The Windows program.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "${KX_JOBS:-2}" --target kestrix kestrix-brand reference_window list_scroll_bench \
  >/dev/null
size=$(stat -c %s build/windows/src/app/kestrix.exe)
python3 -c "print(f\"{'kestrix.exe size':<34} {$size / 1e6:9.3f} MB    ({$size} bytes; goal at most 1.5 MB)\")"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -dpi 96" bench/start_time.sh
# The cleaner's message list with 20,000 rows: filling and scrolling on the real backend.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -dpi 96" bash -c '
  export KX_WINEPREFIX=$PWD/build/windows/wineprefix
  tools/wine/prefix start && tools/wine/kx-wine build/windows/bench/win32/list_scroll_bench.exe
  tools/wine/prefix stop'

# The mailbox cleaner against a real Dovecot: inside the sandbox, since it starts mail servers.
tools/sandbox/netns-run "$out/bench/mail_cleaner_bench" ||
  echo "mail_cleaner_bench did not run: it needs root and a network namespace" >&2
