#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them. Where the system has a tool for the same work
# (md5sum, base64), it runs on the same 64 MiB in the same run and the ratio is printed:
# above 1.0 means ours is faster.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null

out=build/bench
data=$(mktemp) && trap 'rm -f "$data" "$data.b64"' EXIT
head -c $((64 << 20)) /dev/urandom >"$data"
base64 -w0 "$data" >"$data.b64"

# Best of five wall-clock runs of a command, in seconds.
best_of() {
  local best=999999
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" >/dev/null
    t1=$(date +%s.%N)
    best=$(python3 -c "print(min($best, $t1 - $t0))")
  done
  echo "$best"
}

json=$(mktemp)
"$out/bench/startup_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null
for b in "$out"/bench/*_bench; do
  case "$b" in */startup_bench | */mail_cleaner_bench) continue ;; esac
  "$b"
done

mib=64
md5sum_s=$(best_of md5sum "$data")
enc_s=$(best_of base64 -w0 "$data")
dec_s=$(best_of base64 -d "$data.b64")
python3 - "$json" "$mib" "$md5sum_s" "$enc_s" "$dec_s" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
mib, md5sum_s, enc_s, dec_s = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
ours = {}
for b in report["benchmarks"]:
    if b.get("aggregate_name") == "median":
        ours[b["run_name"]] = b["bytes_per_second"] / (1 << 20)
def line(what, mine, theirs_name, theirs):
    print(f"{what:<34} {mine:9.1f} MiB/s   {theirs_name:<10} {theirs:9.1f} MiB/s   ratio {mine / theirs:5.2f}")
print(f"{'MD5 DigestStrToHexStr 1 KiB':<34} {ours['BM_Md5DigestStr/1024']:9.1f} MiB/s")
line("MD5 DigestStrToHexStr 64 MiB", ours["BM_Md5DigestStr/67108864"], "md5sum", mib / md5sum_s)
line("Base64Encode 64 MiB", ours["BM_Base64Encode/67108864"], "base64", mib / enc_s)
line("Base64Decode 64 MiB", ours["BM_Base64Decode/67108864"], "base64 -d", mib / dec_s)
PY
rm -f "$json"

# The mailbox cleaner against a real Dovecot: inside the sandbox, since it starts mail servers.
tools/sandbox/netns-run "$out/bench/mail_cleaner_bench" ||
  echo "mail_cleaner_bench did not run: it needs root and a network namespace" >&2
