// The name as the system's ANSI code page sees it, in UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace zantu {

// Converts text in the system's ANSI code page to UTF-16. On Windows this is
// the system's own conversion; elsewhere code page 932 stands in for it.
std::u16string SystemAnsiToUtf16(std::string_view ansi);

}  // namespace zantu
