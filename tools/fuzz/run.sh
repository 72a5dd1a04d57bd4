#!/usr/bin/env bash
# Runs the libFuzzer programs of the parsers of outside input, one after the other at low priority.
#   tools/fuzz/run.sh [-t SECONDS | -n RUNS] [TARGET...]
# Each target runs for SECONDS (default 60) or RUNS inputs; without TARGET, every one. It prints
# the executions of each target. New inputs are kept in build/fuzz/corpus/TARGET (seeded from the
# target's corpus in tests/); an input that fails is saved in build/fuzz/findings/TARGET/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

limit=(-max_total_time=60)
while getopts "t:n:h" option; do
  case $option in
    t) limit=(-max_total_time="$OPTARG") ;;
    n) limit=(-runs="$OPTARG") ;;
    *)
      sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//' >&2
      exit 2
      ;;
  esac
done
shift $((OPTIND - 1))

# clang and its sanitizer and libFuzzer runtimes (the normal builds use g++).
needed=()
command -v clang++ >/dev/null || needed+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || needed+=(libclang-rt-dev)
if [ ${#needed[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${needed[@]}" >/dev/null
fi

cmake --preset fuzz >/dev/null
manifest=build/fuzz/fuzz_targets.txt
mapfile -t all < <(cut -f1 "$manifest")
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
build=()
for target in "${targets[@]}"; do build+=("${target}_fuzzer"); done
nice -n 19 cmake --build --preset fuzz -j "${KX_JOBS:-2}" --target "${build[@]}" >/dev/null

status=0
printf '%-16s %14s %10s  %s\n' target executions seconds result
for target in "${targets[@]}"; do
  IFS=$'\t' read -r _ program corpus dict < <(awk -F'\t' -v t="$target" '$1 == t' "$manifest")
  if [ -z "${program:-}" ]; then
    echo "run.sh: no fuzz target $target (there are: ${all[*]})" >&2
    exit 2
  fi
  work=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  mkdir -p "$work" "$findings"
  log=build/fuzz/$target.log
  started=$SECONDS
  result=clean
  options=("${limit[@]}" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
  [ "$target" = html ] && options+=(-max_len=65536) || options+=(-max_len=4096)
  [ -n "$dict" ] && options+=(-dict="$dict")
  if ! nice -n 19 "$program" "${options[@]}" "$work" "$corpus" >"$log" 2>&1; then
    result="FAILED: see $log and $findings/"
    status=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  printf '%-16s %14s %10s  %s\n' "$target" "${executions:-?}" $((SECONDS - started)) "$result"
done
exit $status
