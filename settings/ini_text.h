// The text of a Windows private-profile (INI) file, read the way the system's
// GetPrivateProfileStringA reads it, and edited without disturbing anything
// but the one line that holds the key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zantu {

// The buffer the Windows program reads a value into; a reader with it gets
// at most one byte less, the rest being the terminating zero.
inline constexpr std::size_t kIniValueBuffer = 2048;
inline constexpr std::size_t kIniValueMax = kIniValueBuffer - 1;

// The value of `key` in the first section named `section`, as text in the
// ANSI code page, cut to kIniValueMax bytes; empty when the section or the
// key is absent. Names match whatever their letter case.
std::string ReadIniValue(std::string_view file, std::string_view section, std::string_view key);

// The file with `key` in the first section named `section` set to `value`
// (plain ASCII): the key's own line is edited, or a line is added at the end
// of the section, or the section at the end of the file. Every other byte
// stays as it was. nullopt when the key already holds exactly `value`.
std::optional<std::string> SetIniValue(std::string_view file, std::string_view section,
                                       std::string_view key, std::string_view value);

}  // namespace zantu
