// A picture as it is built into the program: 8-bit pixel indices and their
// palette, read in place. Nothing is decoded at start-up; each pixel is
// looked up in the palette as it is copied onto a bitmap, so only the parts
// of the program's own bytes that are drawn ever become resident.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zantu::kit {

// The alpha of every pixel the program draws: its face hides what is behind.
inline constexpr std::uint32_t kOpaque = 0xff000000u;

class Picture {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The indices of row y, counted from the top, whichever way the rows are
  // stored.
  const std::uint8_t* Row(int y) const { return top_ + static_cast<std::ptrdiff_t>(y) * step_; }
  // 0xFFRRGGBB for each index, always opaque; colours the picture does not
  // list are opaque black.
  const std::array<std::uint32_t, 256>& Palette() const { return palette_; }

  // Reads a BMP file, or a DIB as a Windows resource holds it (the same
  // without the 14-byte file header). Only uncompressed 8-bit pictures are
  // ours; throws std::runtime_error naming `name` for anything else. The
  // bytes must outlive the picture.
  static Picture Read(std::span<const std::uint8_t> bytes, const char* name);

 private:
  int width_ = 0;
  int height_ = 0;
  const std::uint8_t* top_ = nullptr;
  std::ptrdiff_t step_ = 0;
  std::array<std::uint32_t, 256> palette_{};
};

// Implemented by each front end: the bytes of one of the pictures built into
// the program ("skin", "emblems"), as a BMP file or a DIB. Throws when there
// is no such picture.
std::span<const std::uint8_t> BuiltInPicture(const char* name);

}  // namespace zantu::kit
