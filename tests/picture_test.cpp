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

// A face composed again and again on one bitmap: a whole picture row laid
// down, pieces drawn over it, the row laid down again. Each sequence must
// leave what plain copies of every step, one after the other, would.
TEST(PictureTest, LayingTheSamePartDownAgainLeavesWhatAFullCopyWould) {
  const Bytes bytes = SmallBmp();
  Bytes other_bytes = SmallBmp();
  Put32(other_bytes, kDibAt + 40 + 1 * 4, 0xff010203u);  // another colour 1
  const Picture pictures[] = {Picture::Read(bytes, "small"), Picture::Read(other_bytes, "other")};
  // One step: copy `source` of pictures[picture] onto `dest`, or with
  // picture -1, write `colour` at (dest.left, dest.top) through Row.
  struct Step {
    int picture;
    Rect dest;
    Rect source;
    std::uint32_t colour = 0;
  };
  const Step top_row = {0, {0, 0, 3, 1}, {0, 0, 3, 1}};
  const Step bottom_row = {0, {0, 0, 3, 1}, {0, 1, 3, 2}};
  const Step piece = {0, {1, 0, 2, 1}, {0, 1, 1, 2}};
  const Step other_piece = {0, {2, 0, 3, 1}, {1, 1, 2, 2}};
  const Step two_pieces = {0, {1, 0, 3, 1}, {0, 1, 2, 2}};
  const Step other_top_row = {1, {0, 0, 3, 1}, {0, 0, 3, 1}};
  const Step written = {-1, {0, 0, 0, 0}, {}, 0x00abcdef};
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  std::vector<Step> many_pieces = {top_row};
  for (int i = 0; i < 12; ++i) many_pieces.push_back(i % 2 ? piece : other_piece);
  many_pieces.push_back(top_row);
  const Case cases[] = {
      {"the row again over a piece", {top_row, piece, top_row}},
      {"the row again, then another piece", {top_row, piece, top_row, other_piece}},
      {"two pieces, the row again", {top_row, piece, other_piece, top_row}},
      {"another row of the same picture", {top_row, piece, bottom_row}},
      {"the same row of another picture", {top_row, piece, other_top_row, top_row}},
      {"a pixel written through a row", {top_row, written, top_row}},
      {"more pieces than are kept", many_pieces},
      {"the same piece over the row again", {top_row, piece, top_row, piece}},
      {"a wider piece over the row again", {top_row, piece, top_row, two_pieces}},
      {"a piece that covers part of the last", {top_row, two_pieces, top_row, other_piece}},
      {"a piece beside the last, read between",
       {top_row, piece, top_row, other_piece, written, top_row}},
      {"the row again and again over pieces", {top_row, piece, top_row, other_piece, top_row}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap bitmap(3, 1);
    std::vector<std::uint32_t> expected(3, 0);
    for (const Step& step : c.steps) {
      if (step.picture < 0) {
        bitmap.Row(step.dest.top)[step.dest.left] = step.colour;
        expected[static_cast<std::size_t>(step.dest.left)] = step.colour;
        continue;
      }
      const Picture& picture = pictures[step.picture];
      bitmap.CopyRect(step.dest, picture, step.source);
      for (int x = 0; x < step.dest.Width(); ++x) {
        expected[static_cast<std::size_t>(step.dest.left + x)] =
            picture.Palette()[picture.Row(step.source.top)[step.source.left + x]];
      }
    }
    const Bitmap& result = bitmap;
    std::vector<std::uint32_t> got;
    for (int x = 0; x < 3; ++x) got.push_back(result.Row(0)[x] & 0x00ffffffu);
    for (std::uint32_t& colour : expected) colour &= 0x00ffffffu;
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace zantu::kit
