// The composition of the window's face: the mode's panel and the emblem of
// the ID laid into the back buffer, with the same rectangles as the form
// uses, beside a plain memcpy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmap.h"
#include "id_calc.h"
#include "zantu_main_form.h"

namespace {

using zantu::kit::Bitmap;
using zantu::kit::LoadPicture;

constexpr std::size_t kPixelBytes = 4;
const std::size_t kComposedBytes =
    kPixelBytes * (zantu::kFaceRect.Width() * zantu::kFaceRect.Height() +
                   zantu::kEmblemRect.Width() * zantu::kEmblemRect.Height());

void BM_Compose(benchmark::State& state) {
  const Bitmap skin = LoadPicture(zantu::kSkinPicture);
  const Bitmap emblems = LoadPicture(zantu::kEmblemPicture);
  Bitmap back_buf(zantu::kFrmMain.client_width, zantu::kFrmMain.client_height);
  int mode = 0, id = 0;
  for (auto _ : state) {
    const int panel_height = zantu::kFaceRect.Height();
    back_buf.CopyRect(
        zantu::kFaceRect, skin,
        {0, panel_height * mode, zantu::kFaceRect.Width(), panel_height * (mode + 1)});
    const int emblem_height = zantu::kEmblemRect.Height();
    back_buf.CopyRect(
        zantu::kEmblemRect, emblems,
        {0, emblem_height * id, zantu::kEmblemRect.Width(), emblem_height * (id + 1)});
    benchmark::ClobberMemory();
    // Every panel and emblem in turn, as a user typing would see them.
    mode = (mode + 1) % zantu::kModeCount;
    id = (id + 1) % zantu::kIdCount;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kComposedBytes));
}
BENCHMARK(BM_Compose);

void BM_MemcpyFloor(benchmark::State& state) {
  const std::vector<std::uint8_t> from(kComposedBytes, 0x5a);
  std::vector<std::uint8_t> to(kComposedBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kComposedBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kComposedBytes));
}
BENCHMARK(BM_MemcpyFloor);

}  // namespace

BENCHMARK_MAIN();
