// Code page 932 (Shift-JIS as Windows defines it) to and from UTF-16, without
// the operating system: what MultiByteToWideChar(932, 0, ...) and
// WideCharToMultiByte(932, 0, ...) give on Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zantu {

std::u16string AnsiToUtf16(std::string_view ansi);
// The same into `out`, which has room for ansi.size() units (never more units
// than bytes); returns the number of units written.
std::size_t AnsiToUtf16(std::string_view ansi, char16_t* out);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace zantu
