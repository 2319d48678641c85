#include "packed.h"

#include <algorithm>
#include <stdexcept>

namespace zantu::kit {
namespace {

constexpr std::size_t kMinCopy = 4;
constexpr std::size_t kMaxDistance = 65535;
constexpr std::size_t kNibbleMax = 15;

// Packing runs when the program is built, so it looks far for the longest
// copy; unpacking never looks for anything.
constexpr int kHashBits = 16;
constexpr int kChainDepth = 512;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct Copy {
  std::size_t length = 0;
  std::size_t distance = 0;
};

// Earlier places with the same first four bytes, newest first.
class Finder {
 public:
  explicit Finder(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), newest_(std::size_t{1} << kHashBits, kNone), older_(bytes.size(), kNone) {}

  // The longest copy of the bytes at `at` from the places before it.
  Copy Longest(std::size_t at) {
    for (; known_ < at; ++known_) {
      if (known_ + kMinCopy > bytes_.size()) break;
      const std::uint32_t hash = Hash(known_);
      older_[known_] = newest_[hash];
      newest_[hash] = known_;
    }
    Copy best;
    if (at + kMinCopy > bytes_.size()) return best;
    const std::size_t most = bytes_.size() - at;
    std::size_t from = newest_[Hash(at)];
    for (int tries = 0; from != kNone && at - from <= kMaxDistance && tries < kChainDepth;
         ++tries, from = older_[from]) {
      std::size_t length = 0;
      while (length < most && bytes_[from + length] == bytes_[at + length]) ++length;
      if (length > best.length) best = {length, at - from};
      if (length == most) break;
    }
    if (best.length < kMinCopy) best = {};
    return best;
  }

 private:
  std::uint32_t Hash(std::size_t at) const {
    const std::uint32_t four = bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
                               static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    return four * 2654435761u >> (32 - kHashBits);
  }

  std::span<const std::uint8_t> bytes_;
  std::vector<std::size_t> newest_;
  std::vector<std::size_t> older_;
  std::size_t known_ = 0;
};

// The part of a length beyond what its nibble holds.
void PutMore(std::size_t more, std::vector<std::uint8_t>& out) {
  for (; more >= 255; more -= 255) out.push_back(255);
  out.push_back(static_cast<std::uint8_t>(more));
}

void PutSequence(std::span<const std::uint8_t> as_they_are, Copy copy,
                 std::vector<std::uint8_t>& out) {
  const std::size_t copied = copy.length ? copy.length - kMinCopy : 0;
  out.push_back(static_cast<std::uint8_t>(std::min(as_they_are.size(), kNibbleMax) << 4 |
                                          std::min(copied, kNibbleMax)));
  if (as_they_are.size() >= kNibbleMax) PutMore(as_they_are.size() - kNibbleMax, out);
  out.insert(out.end(), as_they_are.begin(), as_they_are.end());
  if (!copy.length) return;
  out.push_back(static_cast<std::uint8_t>(copy.distance & 0xff));
  out.push_back(static_cast<std::uint8_t>(copy.distance >> 8));
  if (copied >= kNibbleMax) PutMore(copied - kNibbleMax, out);
}

}  // namespace

std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  Finder finder(bytes);
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const Copy copy = finder.Longest(at);
    // A longer copy from the next byte on is worth one more byte as it is.
    if (!copy.length || finder.Longest(at + 1).length > copy.length) {
      ++at;
      continue;
    }
    PutSequence(bytes.subspan(start, at - start), copy, out);
    at += copy.length;
    start = at;
  }
  PutSequence(bytes.subspan(start), {}, out);
  return out;
}

std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> packed, std::size_t size) {
  const auto damaged = [] { return std::runtime_error("packed bytes damaged"); };
  std::vector<std::uint8_t> out(size);
  std::size_t in = 0;
  std::size_t at = 0;
  const auto length = [&](std::size_t nibble) {
    std::size_t total = nibble;
    for (std::uint8_t more = nibble == kNibbleMax ? 255 : 0; more == 255; total += more) {
      if (in == packed.size() || total > size) throw damaged();
      more = packed[in++];
    }
    return total;
  };
  for (;;) {
    if (in == packed.size()) throw damaged();
    const std::uint8_t token = packed[in++];
    const std::size_t as_they_are = length(token >> 4);
    if (as_they_are > packed.size() - in || as_they_are > size - at) throw damaged();
    std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(in), as_they_are, out.begin() + at);
    in += as_they_are;
    at += as_they_are;
    if (in == packed.size()) break;
    if (packed.size() - in < 2) throw damaged();
    const std::size_t distance = packed[in] | packed[in + 1] << 8;
    in += 2;
    const std::size_t copied = length(token & kNibbleMax) + kMinCopy;
    if (distance == 0 || distance > at || copied > size - at) throw damaged();
    // A copy may run into what it makes (a run of one byte is a copy from
    // one back): it is made in pieces that never overlap, each twice the
    // last, so that the repeating stretch stays whole.
    const std::size_t from = at - distance;
    for (std::size_t done = 0; done < copied;) {
      const std::size_t piece = std::min(copied - done, at + done - from);
      std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(from), piece, out.begin() + at + done);
      done += piece;
    }
    at += copied;
  }
  if (at != size) throw damaged();
  return out;
}

}  // namespace zantu::kit
