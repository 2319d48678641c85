#include "bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace zantu::kit {

Bitmap::Bitmap(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  store_.reset(NewPixelStore(width_, height_, &bits_));
  std::fill_n(bits_, static_cast<std::ptrdiff_t>(width_) * height_, kOpaque);
}

Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;

void Bitmap::CopyRect(const Rect& dest, const Picture& from, const Rect& source) {
  // Clip both rectangles together, so that a part cut from one is cut from
  // the other as well and the copy stays one to one.
  int dx = dest.left, dy = dest.top, sx = source.left, sy = source.top;
  int w = std::min(dest.Width(), source.Width());
  int h = std::min(dest.Height(), source.Height());
  const int skip_x = std::max({0, -dx, -sx});
  const int skip_y = std::max({0, -dy, -sy});
  dx += skip_x, sx += skip_x, w -= skip_x;
  dy += skip_y, sy += skip_y, h -= skip_y;
  w = std::min({w, width_ - dx, from.Width() - sx});
  h = std::min({h, height_ - dy, from.Height() - sy});
  if (w <= 0 || h <= 0) return;

  if (dx == 0 && dy == 0 && w == width_ && h == height_) {
    const Cover cover = {&from, from.Row(sy) + sx, h > 1 ? from.Row(sy + 1) - from.Row(sy) : 0, sx,
                         sy};
    if (cover == cover_) {
      // Past a few, what is owed is put back now rather than kept.
      if (owed_.size() + drawn_over_.size() > kMostDrawnOver) PutBack();
      owed_.insert(owed_.end(), drawn_over_.begin(), drawn_over_.end());
    } else {
      owed_.clear();
      CopyPixels(0, 0, from, sx, sy, w, h);
      cover_ = cover;
    }
    drawn_over_.clear();
    return;
  }
  // What this copy covers whole is not put back at all; what it covers in
  // part is put back first.
  const Rect drawn = {dx, dy, dx + w, dy + h};
  std::erase_if(owed_, [&](const Rect& r) {
    const bool inside = drawn.left <= r.left && r.right <= drawn.right && drawn.top <= r.top &&
                        r.bottom <= drawn.bottom;
    if (inside) return true;
    const bool apart = r.right <= drawn.left || drawn.right <= r.left || r.bottom <= drawn.top ||
                       drawn.bottom <= r.top;
    if (apart) return false;
    PutBack(r);
    return true;
  });
  CopyPixels(dx, dy, from, sx, sy, w, h);
  if (cover_.picture == nullptr) return;
  // Past a few, the next whole copy is cheaper done in full.
  if (drawn_over_.size() == kMostDrawnOver) {
    PutBack();
    cover_ = {};
    drawn_over_.clear();
  } else {
    drawn_over_.push_back(drawn);
  }
}

void Bitmap::PutBack() const {
  for (const Rect& r : owed_) PutBack(r);
  owed_.clear();
}

void Bitmap::PutBack(const Rect& r) const {
  CopyPixels(r.left, r.top, *cover_.picture, cover_.left + r.left, cover_.top + r.top, r.Width(),
             r.Height());
}

void Bitmap::CopyPixels(int dx, int dy, const Picture& from, int sx, int sy, int w, int h) const {
  const std::array<std::uint32_t, 256>& palette = from.Palette();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = from.Row(sy + y) + sx;
    std::uint32_t* out = bits_ + static_cast<std::ptrdiff_t>(dy + y) * width_ + dx;
    for (int x = 0; x < w; ++x) out[x] = palette[in[x]];
  }
}

}  // namespace zantu::kit
