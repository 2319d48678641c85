// The reader of our built-in pictures, on small pictures made here, and the
// copy that turns their indices into colours.
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "bitmap.h"

namespace zantu::kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = value & 0xff;
  bytes[at + 1] = value >> 8 & 0xff;
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xffff);
  Put16(bytes, at + 2, value >> 16);
}

// 3 x 2 pixels, 8 bits, 4 colours: rows padded to 4 bytes, stored bottom up,
// so the top row (indices 0 1 2) comes last.
constexpr int kDibAt = 14;
constexpr int kColours = 4;
constexpr int kBitsAt = kDibAt + 40 + kColours * 4;

Bytes SmallBmp() {
  Bytes bytes(kBitsAt + 2 * 4);
  bytes[0] = 'B', bytes[1] = 'M';
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  Put32(bytes, 10, kBitsAt);
  Put32(bytes, kDibAt, 40);
  Put32(bytes, kDibAt + 4, 3);
  Put32(bytes, kDibAt + 8, 2);
  Put16(bytes, kDibAt + 12, 1);
  Put16(bytes, kDibAt + 14, 8);
  Put32(bytes, kDibAt + 32, kColours);
  // The fourth byte of a palette entry is unused: most files hold 0 there,
  // some anything at all.
  const std::uint32_t palette[kColours] = {0x00112233, 0xff445566, 0x80778899, 0x01aabbcc};
  for (int i = 0; i < kColours; ++i) Put32(bytes, kDibAt + 40 + i * 4, palette[i]);
  const std::uint8_t bottom[] = {3, 3, 1, 0}, top[] = {0, 1, 2, 0};
  for (int x = 0; x < 4; ++x) {
    bytes[kBitsAt + x] = bottom[x];
    bytes[kBitsAt + 4 + x] = top[x];
  }
  return bytes;
}

std::vector<std::uint32_t> Colours(const Picture& picture) {
  std::vector<std::uint32_t> colours;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      colours.push_back(picture.Palette()[picture.Row(y)[x]]);
    }
  }
  return colours;
}

TEST(PictureTest, ReadsFilesAndResourcesWithRowsEitherWay) {
  // Every colour opaque, whatever the unused byte held.
  const std::vector<std::uint32_t> top_first = {0xff112233, 0xff445566, 0xff778899,
                                                0xffaabbcc, 0xffaabbcc, 0xff445566};
  const std::vector<std::uint32_t> bottom_first = {0xffaabbcc, 0xffaabbcc, 0xff445566,
                                                   0xff112233, 0xff445566, 0xff778899};
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    std::vector<std::uint32_t> colours;
  };
  const Case cases[] = {
      {"file, bottom up", [](Bytes&) {}, top_first},
      {"file, top down", [](Bytes& b) { Put32(b, kDibAt + 8, static_cast<std::uint32_t>(-2)); },
       bottom_first},
      // A bitmap resource is the file without its first 14 bytes.
      {"resource", [](Bytes& b) { b.erase(b.begin(), b.begin() + kDibAt); }, top_first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = SmallBmp();
    c.change(bytes);
    const Picture picture = Picture::Read(bytes, "small");
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(Colours(picture), c.colours);
    // An index past the listed colours is opaque black, not see-through.
    EXPECT_EQ(picture.Palette()[kColours], 0xff000000u);
  }
}

TEST(PictureTest, RejectsWhatIsNotOurKindOfPicture) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
  };
  const Case cases[] = {
      {"24 bits per pixel", [](Bytes& b) { Put16(b, kDibAt + 14, 24); }},
      {"run-length compressed", [](Bytes& b) { Put32(b, kDibAt + 16, 1); }},
      {"last pixel byte missing", [](Bytes& b) { b.pop_back(); }},
      {"pixels said to start past the end", [](Bytes& b) { Put32(b, 10, 1000); }},
      {"pixels said to start inside the palette", [](Bytes& b) { Put32(b, 10, kBitsAt - 4); }},
      {"more than 256 colours", [](Bytes& b) { Put32(b, kDibAt + 32, 257); }},
      {"no width", [](Bytes& b) { Put32(b, kDibAt + 4, 0); }},
      {"lowest height there is", [](Bytes& b) { Put32(b, kDibAt + 8, 0x80000000u); }},
      {"header only", [](Bytes& b) { b.resize(kDibAt + 40); }},
      {"empty", [](Bytes& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = SmallBmp();
    c.change(bytes);
    EXPECT_THROW(Picture::Read(bytes, "small"), std::runtime_error);
  }
}

TEST(PictureTest, CopyTurnsIndicesIntoColoursAndClipsAtEveryEdge) {
  const Bytes bytes = SmallBmp();
  const Picture picture = Picture::Read(bytes, "small");
  Bitmap bitmap(3, 2);
  // Hangs over the bitmap's left edge and the picture's bottom edge: only
  // picture pixels (1,1) and (2,1) land, at (0,0) and (1,0). The rest stays
  // as a new bitmap starts: opaque black.
  bitmap.CopyRect({-1, 0, 2, 2}, picture, {0, 1, 3, 3});
  const std::vector<std::uint32_t> expected = {0xffaabbcc, 0xff445566, 0xff000000,
                                               0xff000000, 0xff000000, 0xff000000};
  std::vector<std::uint32_t> got;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) got.push_back(bitmap.Row(y)[x]);
  }
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace zantu::kit
