// The web page's packed pictures: whatever goes in comes out byte for byte,
// what repeats is packed small, and damaged bytes are refused, not read past.
#include "packed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zantu::kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes with next to nothing in them to copy.
Bytes Noise(std::size_t size, std::uint32_t seed) {
  Bytes bytes(size);
  for (std::uint8_t& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  return bytes;
}

Bytes Repeat(const Bytes& part, std::size_t times) {
  Bytes bytes;
  for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Rows of a soft ramp, each a little further on, like the skin's panels.
Bytes Ramps() {
  Bytes bytes;
  for (int y = 0; y < 170; ++y) {
    for (int x = 0; x < 260; ++x) bytes.push_back(static_cast<std::uint8_t>((x + y / 8) / 4));
  }
  return bytes;
}

struct RoundTrip {
  std::string name;
  Bytes bytes;
  // At most this many packed bytes, where packing must gain.
  std::size_t at_most;
};

TEST(PackedTest, WhatIsPackedUnpacksToTheSameBytes) {
  const Bytes part = Noise(100, 7);
  const RoundTrip cases[] = {
      {"nothing", {}, 1},
      {"one byte", {42}, 2},
      {"fewer than a copy", {1, 2, 3}, 4},
      // Lengths on both sides of each place where a length takes one more byte.
      {"14 as they are", Noise(14, 1), 15},
      {"15 as they are", Noise(15, 2), 17},
      {"269 as they are", Noise(269, 3), 271},
      {"270 as they are", Noise(270, 4), 273},
      {"a copy of 18", Join({{9}, Bytes(18, 9)}), 5},
      {"a copy of 19", Join({{9}, Bytes(19, 9)}), 6},
      {"a copy of 274", Join({{9}, Bytes(274, 9)}), 7},
      // A copy running into what it makes, from one, three and 255 back.
      {"a long run", Bytes(100000, 0xee), 420},
      {"a short pattern", Repeat({1, 2, 3}, 5000), 80},
      {"a long pattern", Repeat(Noise(255, 5), 40), 255 + 60},
      // From as far back as a copy reaches, and from one byte beyond.
      {"a copy 65535 back", Join({part, Noise(65535 - 100, 8), part}), 65535 + 300},
      {"a copy 65536 back", Join({part, Noise(65536 - 100, 8), part}), 0},
      {"ramps", Ramps(), 260 * 170 / 20},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes packed = Pack(c.bytes);
    if (c.at_most) {
      EXPECT_LE(packed.size(), c.at_most);
    }
    EXPECT_EQ(Unpack(packed, c.bytes.size()), c.bytes);
  }
}

TEST(PackedTest, DamagedBytesAreRefused) {
  struct Damaged {
    std::string name;
    Bytes packed;
    std::size_t size;
  };
  const Damaged cases[] = {
      {"nothing at all", {}, 0},
      {"fewer bytes as they are than the token says", {0x50, 1, 2}, 5},
      {"more bytes as they are than the size", {0x30, 1, 2, 3}, 2},
      {"fewer bytes than the size", {0x20, 1, 2}, 3},
      {"a length that runs off the end", {0xf0, 255, 255}, 600},
      {"a length beyond the size", {0xf0, 255, 255, 255, 255, 0}, 100},
      {"a distance cut short", {0x10, 7, 1}, 5},
      {"a distance of nothing", {0x10, 7, 0, 0, 0x00}, 5},
      {"a copy from before the start", {0x10, 7, 2, 0, 0x00}, 5},
      {"a copy past the size", {0x11, 7, 1, 0, 0x00}, 5},
      {"no last sequence", {0x10, 7, 1, 0}, 5},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Unpack(c.packed, c.size), std::runtime_error);
  }
  // The same bytes whole are fine: a copy of four from one back.
  EXPECT_EQ(Unpack(Bytes{0x10, 7, 1, 0, 0x00}, 5), Bytes(5, 7));
}

}  // namespace
}  // namespace zantu::kit
