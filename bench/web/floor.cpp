// The floor for the page's first face and first keystroke: the least an
// Emscripten program does to show the same: one 260 x 170 picture put on a
// canvas, a name box in the form's font, and the picture drawn again on
// each keystroke. Built
// by bench/web/bench.mjs with the emcc that builds the page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 170;
std::vector<std::uint32_t> picture(kWidth* kHeight);

// clang-format off
EM_JS(void, AddFace, (), {
  const face = document.createElement("canvas");
  face.width = 260, face.height = 170;
  face.style.cssText = "position:fixed;left:calc(50% - 130px);top:calc(50% - 85px)";
  const name = document.createElement("input");
  // In the form's font, which the page's name box shows too.
  name.style.cssText = "position:fixed;left:calc(50% - 71px);top:calc(50% - 22px);width:191px;" +
                       "height:20px;font:12px 'ＭＳ Ｐゴシック', IPAPGothic, sans-serif";
  name.addEventListener("input", () => _FloorKeystroke(name.value.length));
  document.body.append(face, name);
  name.focus();
});

EM_JS(void, PutFace, (const std::uint32_t* pixels), {
  const face = document.querySelector("canvas");
  const image = new ImageData(260, 170);
  image.data.set(HEAPU8.subarray(pixels, pixels + 260 * 170 * 4));
  face.getContext("2d").putImageData(image, 0, 0);
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void FloorKeystroke(int length) {
  for (int i = 0; i < kWidth * kHeight; ++i) {
    picture[i] = 0xff000000u | static_cast<std::uint32_t>((i + length * 40) & 0xffffff);
  }
  PutFace(picture.data());
}

int main() {
  AddFace();
  FloorKeystroke(0);
  emscripten_exit_with_live_runtime();
}
