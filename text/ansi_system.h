// The name as the system's ANSI code page sees it, in UTF-16.
#pragma once

#include <cstddef>
#include <string_view>

namespace zantu {

// Converts text in the system's ANSI code page to UTF-16 into `out`, which has
// room for ansi.size() units (no code page yields more units than bytes), and
// returns the number of units written. On Windows this is the system's own
// conversion; elsewhere code page 932 stands in for it.
std::size_t SystemAnsiToUtf16(std::string_view ansi, char16_t* out);

}  // namespace zantu
