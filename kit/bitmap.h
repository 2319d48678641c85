// A picture in memory: 32-bit pixels (0xFFRRGGBB), rows top to bottom. The
// front end owns the memory so that it can put it on screen without a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
  // Pixels written through a row are the caller's: the bitmap forgets what it
  // knew it held.
  std::uint32_t* Row(int y) {
    PutBack();
    cover_ = {};
    return bits_ + static_cast<std::ptrdiff_t>(y) * width_;
  }
  const std::uint32_t* Row(int y) const {
    PutBack();
    return bits_ + static_cast<std::ptrdiff_t>(y) * width_;
  }

  // Copies `source` of `from` onto `dest` of this bitmap, one to one, each
  // index turned into its palette colour: the two rectangles must have the
  // same size. Parts outside the bitmap or the picture are clipped away.
  //
  // A copy of the same part of the same picture onto the whole bitmap as the
  // last such copy copies again only what other copies have drawn over since:
  // the rest holds those very colours still. (A face composed anew for every
  // keystroke lays down the same panel each time, and an emblem on it.) And
  // what it copies again is put back only when the bitmap is next read
  // (Row, Store), unless a later copy covers it first: the next emblem, in
  // the same place, hides the last one whole. `from` must live until then.
  void CopyRect(const Rect& dest, const Picture& from, const Rect& source);

  PixelStore& Store() const {
    PutBack();
    return *store_;
  }

 private:
  // Copies w x h pixels from (sx, sy) of `from` to (dx, dy), all inside both.
  void CopyPixels(int dx, int dy, const Picture& from, int sx, int sy, int w, int h) const;
  // Puts the last whole copy back where it is owed.
  void PutBack() const;
  void PutBack(const Rect& rect) const;

  // The part of a picture last copied onto the whole bitmap, by the address
  // of its first pixel's index and the picture's row step (a picture's bytes
  // never change while it lives), and where it starts in the picture; the
  // rectangles drawn over it since, and those where it is still to be put
  // back.
  struct Cover {
    const Picture* picture = nullptr;
    const std::uint8_t* first = nullptr;
    std::ptrdiff_t step = 0;
    int left = 0;
    int top = 0;
    friend bool operator==(const Cover&, const Cover&) = default;
  };
  static constexpr std::size_t kMostDrawnOver = 8;

  int width_ = 0;
  int height_ = 0;
  std::uint32_t* bits_ = nullptr;
  std::unique_ptr<PixelStore, PixelStoreDeleter> store_;
  Cover cover_;
  std::vector<Rect> drawn_over_;
  mutable std::vector<Rect> owed_;
};

// Implemented by each front end: room for width x height pixels, rows top to
// bottom with no padding between them, all zero. Sets *bits to the first pixel.
PixelStore* NewPixelStore(int width, int height, std::uint32_t** bits);

}  // namespace zantu::kit
