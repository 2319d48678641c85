// The calculators on the names a player can type: 1 to 12 characters (the
// game's own limit), of ASCII and of Japanese, in every mode. bench/run.sh
// sets each beside one keystroke to the screen, which is what the user
// waits for.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "ansi_codepage.h"
#include "id_calc.h"

namespace {

constexpr int kLongestName = 12;

// Names in code page 932, as the edit box hands them over: the first n
// characters of these. The Japanese one mixes kana, kanji, full-width and
// half-width letters, as players' names do.
constexpr std::u16string_view kAsciiName = u"SonicTeam_HU";
constexpr std::u16string_view kJapaneseName = u"ハンターズ之ＲＡｶｲ日本";
static_assert(kAsciiName.size() == kLongestName && kJapaneseName.size() == kLongestName);

constexpr const char* kScripts[] = {"ascii", "japanese"};

void BM_Calc(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const bool japanese = state.range(1) == 1;
  const auto length = static_cast<std::size_t>(state.range(2));
  const std::string name =
      zantu::Utf16ToAnsi((japanese ? kJapaneseName : kAsciiName).substr(0, length));
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(zantu::CalcForMode(mode, view, 3));
  }
  state.SetLabel(kScripts[state.range(1)]);
}

void CalcArgs(benchmark::internal::Benchmark* bench) {
  for (int mode = 0; mode < zantu::kModeCount; ++mode) {
    for (int script = 0; script < 2; ++script) {
      for (int length = 1; length <= kLongestName; ++length) bench->Args({mode, script, length});
    }
  }
}
// A few nanoseconds each: a short run gives millions of calls.
BENCHMARK(BM_Calc)->Apply(CalcArgs)->MinTime(0.05);

}  // namespace

BENCHMARK_MAIN();
