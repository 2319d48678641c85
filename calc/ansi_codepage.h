// Code page 932 (Shift-JIS as Windows defines it) to and from UTF-16, without
// the operating system: what MultiByteToWideChar(932, 0, ...) and
// WideCharToMultiByte(932, 0, ...) give on Windows.
#pragma once

#include <string>
#include <string_view>

namespace zantu {

std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace zantu
