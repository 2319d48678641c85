// Bytes packed small, for the web page: its pictures are flat colours, soft
// ramps and three panels that differ in little, and sent as they are they
// were two thirds of the program's WebAssembly, every byte of which the
// browser reads on the page's own thread before the program can start.
//
// The coding is LZ77 of our own, made to be unpacked in a few lines: a run
// of sequences, each a token byte (high nibble: how many bytes come as they
// are, low nibble: how many are copied, less 4; 15 in either says more
// length bytes follow, each adding up to 255), then those bytes, then the
// distance back (two bytes, low first; 1 to 65535) to copy from. The last
// sequence copies nothing and ends the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zantu::kit {

std::vector<std::uint8_t> Pack(std::span<const std::uint8_t> bytes);

// The `size` bytes that Pack made `packed` of. Throws std::runtime_error for
// anything else, and reads and writes nothing outside either.
std::vector<std::uint8_t> Unpack(std::span<const std::uint8_t> packed, std::size_t size);

}  // namespace zantu::kit
