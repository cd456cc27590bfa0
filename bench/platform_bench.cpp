// Text edges on deck-sized input: a million-element deck is about 100 MB of lines.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/codepage.h"
#include "platform/files.h"

namespace {

// Times line splitting and code page conversion on text made by repeating one line. The text is
// built before the loop, so the rate covers the platform calls alone, in input bytes per second.
std::string deck_text(std::size_t lines, const char* line) {
  std::string s;
  for (std::size_t i = 0; i < lines; ++i) s += line;
  return s;
}

void BM_SplitLines(benchmark::State& state) {
  // Each line is 27 bytes with its CR LF, so 1,048,576 lines make about 28 MB.
  std::string text = deck_text(static_cast<std::size_t>(state.range(0)), "123456, 1.5, 2.25, -3.125\r\n");
  for (auto _ : state) benchmark::DoNotOptimize(kv::platform::split_lines(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitLines)->Arg(1 << 20);

void BM_Cp932ToUtf8(benchmark::State& state) {
  std::string text = deck_text(static_cast<std::size_t>(state.range(0)), "節点のコピー,1,2,3\r\n");
  for (auto _ : state) benchmark::DoNotOptimize(kv::platform::cp932_to_utf8(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Cp932ToUtf8)->Arg(1 << 16);

}  // namespace
