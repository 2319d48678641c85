// The calculators and the code page converter, each beside its floor in the
// same run: a plain loop over the same bytes, and glibc's iconv.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ansi_codepage.h"
#include "id_calc.h"

namespace {

// Names in code page 932, as the edit box hands them over. The Japanese ones
// mix kana, kanji, full-width and half-width letters, as players' names do.
const std::string kAscii10 = "Sonic Team";
const std::string kJapanese10 = zantu::Utf16ToAnsi(u"ハンターズ之ＲＡｶｲ");

std::string Repeat(const std::string& piece, std::size_t size) {
  std::string text;
  while (text.size() + piece.size() <= size) text += piece;
  return text;
}

const std::string& NameOf(int which) {
  static const std::string names[] = {kAscii10, kJapanese10, Repeat(kAscii10, 1024),
                                      Repeat(kJapanese10, 1024)};
  return names[which];
}

constexpr const char* kNameLabels[] = {"ascii10", "japanese10", "ascii1k", "japanese1k"};

void BM_Calc(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const std::string& name = NameOf(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(zantu::CalcForMode(mode, view, 3));
  }
  state.SetLabel(kNameLabels[state.range(1)]);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * name.size()));
}

// The least any calculator can do: look at every byte once.
void BM_SumFloor(benchmark::State& state) {
  const std::string& name = NameOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string_view view = name;
    benchmark::DoNotOptimize(view);
    unsigned sum = 0;
    for (char c : view) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(kNameLabels[state.range(0)]);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * name.size()));
}

void CalcArgs(benchmark::internal::Benchmark* bench) {
  for (int mode = 0; mode < 3; ++mode) {
    for (int name = 0; name < 4; ++name) bench->Args({mode, name});
  }
}
BENCHMARK(BM_Calc)->Apply(CalcArgs);
BENCHMARK(BM_SumFloor)->DenseRange(0, 3);

// --- the code page converter -------------------------------------------------

// About 64 KB of mixed text: ASCII, kana, kanji, full-width and half-width
// forms and symbols.
const std::u16string& MixedUtf16() {
  static const std::u16string text = [] {
    const std::u16string piece =
        u"The party of 4 entered 森の奥 at 12:30. ハンターズギルドへようこそ！"
        u"ｱｲｳｴｵ ＲＡｍａｒｌ→★ 日本語の名前と English names, 混ざり合う。\r\n";
    std::u16string text;
    while (text.size() < 32 * 1024) text += piece;
    return text;
  }();
  return text;
}

const std::string& MixedAnsi() {
  static const std::string text = zantu::Utf16ToAnsi(MixedUtf16());
  return text;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv converter");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts all of `in` into `out`, which is big enough; returns the bytes
  // written.
  std::size_t Convert(const void* in, std::size_t in_size, std::string& out) {
    char* in_at = const_cast<char*>(static_cast<const char*>(in));
    char* out_at = out.data();
    std::size_t out_left = out.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in_at, &in_size, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      throw std::runtime_error("iconv failed");
    }
    return out.size() - out_left;
  }

 private:
  iconv_t cd_;
};

// Both converters must agree on the text, or the race means nothing.
void CheckAgreement() {
  Iconv to_utf16("UTF-16LE", "CP932");
  std::string out(MixedAnsi().size() * 2, '\0');
  out.resize(to_utf16.Convert(MixedAnsi().data(), MixedAnsi().size(), out));
  const std::u16string ours = zantu::AnsiToUtf16(MixedAnsi());
  if (out.size() != ours.size() * 2 ||
      out.compare(0, out.size(), reinterpret_cast<const char*>(ours.data()), out.size()) != 0) {
    throw std::runtime_error("iconv and our converter disagree on the text");
  }
}

void BM_AnsiToUtf16(benchmark::State& state) {
  const std::string& text = MixedAnsi();
  for (auto _ : state) benchmark::DoNotOptimize(zantu::AnsiToUtf16(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AnsiToUtf16);

void BM_IconvToUtf16(benchmark::State& state) {
  const std::string& text = MixedAnsi();
  Iconv converter("UTF-16LE", "CP932");
  std::string out(text.size() * 2, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(converter.Convert(text.data(), text.size(), out));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IconvToUtf16);

// The other way is counted in the same bytes of code page 932 text, so that
// the two directions can be read side by side.
void BM_Utf16ToAnsi(benchmark::State& state) {
  const std::u16string& text = MixedUtf16();
  for (auto _ : state) benchmark::DoNotOptimize(zantu::Utf16ToAnsi(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MixedAnsi().size()));
}
BENCHMARK(BM_Utf16ToAnsi);

void BM_IconvToAnsi(benchmark::State& state) {
  const std::u16string& text = MixedUtf16();
  Iconv converter("CP932", "UTF-16LE");
  std::string out(text.size() * 2, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(converter.Convert(text.data(), text.size() * 2, out));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MixedAnsi().size()));
}
BENCHMARK(BM_IconvToAnsi);

}  // namespace

int main(int argc, char** argv) {
  CheckAgreement();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
