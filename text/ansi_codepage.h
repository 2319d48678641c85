// Code page 932 (Shift-JIS as Windows defines it) to and from UTF-16, without
// the operating system: what MultiByteToWideChar(932, 0, ...) and
// WideCharToMultiByte(932, 0, ...) give on Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zantu {

// The bytes that open a two-byte character. 0xFD to 0xFF are not among them:
// Windows gives each of those a character of its own.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The size in bytes, 1 or 2, of the character that `ansi` starts with: a lead
// byte takes whatever byte follows it (a line break too) except a NUL, which
// Windows keeps as a character of its own. Each character is one UTF-16 unit.
constexpr std::size_t AnsiCharSize(std::string_view ansi) {
  return ansi.size() > 1 && IsLeadByte(static_cast<unsigned char>(ansi[0])) && ansi[1] != '\0' ? 2
                                                                                               : 1;
}

std::u16string AnsiToUtf16(std::string_view ansi);
// The same into `out`, which has room for ansi.size() units (never more units
// than bytes); returns the number of units written.
std::size_t AnsiToUtf16(std::string_view ansi, char16_t* out);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace zantu
