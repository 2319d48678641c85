// A picture in memory: 32-bit pixels (0xFFRRGGBB), rows top to bottom. The
// front end owns the memory so that it can put it on screen without a copy.
#pragma once

#include <cstdint>
#include <memory>

#include "picture.h"

namespace zantu::kit {

// Left, top, right, bottom in pixels; right and bottom are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The front end's own storage for a bitmap's pixels (a QImage, a DIB section).
struct PixelStore;
struct PixelStoreDeleter {
  void operator()(PixelStore* store) const;
};

class Bitmap {
 public:
  // A bitmap of the given size; its pixels start opaque black.
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(Bitmap&&) noexcept;
  Bitmap& operator=(Bitmap&&) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t* Row(int y) { return bits_ + static_cast<std::ptrdiff_t>(y) * width_; }
  const std::uint32_t* Row(int y) const { return bits_ + static_cast<std::ptrdiff_t>(y) * width_; }

  // Copies `source` of `from` onto `dest` of this bitmap, one to one, each
  // index turned into its palette colour: the two rectangles must have the
  // same size. Parts outside the bitmap or the picture are clipped away.
  void CopyRect(const Rect& dest, const Picture& from, const Rect& source);

  PixelStore& Store() const { return *store_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::uint32_t* bits_ = nullptr;
  std::unique_ptr<PixelStore, PixelStoreDeleter> store_;
};

// Implemented by each front end: room for width x height pixels, rows top to
// bottom with no padding between them, all zero. Sets *bits to the first pixel.
PixelStore* NewPixelStore(int width, int height, std::uint32_t** bits);

}  // namespace zantu::kit
