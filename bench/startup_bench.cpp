// MD5 and Base64 throughput, reported as bytes per second so bench/run.sh can set them beside
// md5sum and base64 on the same data.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "startup/base64.h"
#include "startup/md5.h"

namespace {

const std::string& Data(std::size_t size) {
  static std::string data = [] {
    std::string d(64u << 20, '\0');
    std::mt19937 random(42);
    for (auto& c : d) c = static_cast<char>(random());
    return d;
  }();
  static std::string view;
  view.assign(data, 0, size);
  return view;
}

void BM_Md5DigestStr(benchmark::State& state) {
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  kx::MD5 md5;
  for (auto _ : state) benchmark::DoNotOptimize(md5.DigestStrToHexStr(data));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5DigestStr)->Arg(1 << 10)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

void BM_Base64Encode(benchmark::State& state) {
  const std::string data = Data(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(kx::Base64Encode(data));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64Encode)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

// The same 64 MiB encoded as base64 encodes a file: a piece at a time, each result in memory that
// is already mapped. The whole-buffer run above also pays the kernel for faulting in a fresh
// 85 MiB result on every call, which a streaming tool never does.
void BM_Base64EncodePieces(benchmark::State& state) {
  const std::string& data = Data(64u << 20);
  const auto piece = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    for (std::size_t at = 0; at < data.size(); at += piece) {
      benchmark::DoNotOptimize(kx::Base64Encode(std::string_view(data).substr(at, piece)));
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Base64EncodePieces)->Arg(48 << 10)->Unit(benchmark::kMillisecond);

// Throughput counted in decoded bytes, as base64 -d's output.
void BM_Base64Decode(benchmark::State& state) {
  const std::string text = kx::Base64Encode(Data(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(kx::Base64Decode(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64Decode)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
