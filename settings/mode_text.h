// What every platform shares: the names in the settings file, the mode as
// text, and the message of a failed write.
#pragma once

#include <string>
#include <string_view>

namespace zantu {

inline constexpr char kSettingsFileName[] = "zantu.ini";
inline constexpr wchar_t kSettingsFileNameWide[] = L"zantu.ini";
inline constexpr char kSettingsSection[] = "zantu";
inline constexpr char kProcModeKey[] = "zantuProcMode";

// The mode a stored value stands for: an optional "0x" (made "$"), leading
// blanks, a sign, "$" and hexadecimal digits or decimal digits, the whole
// text a signed 32-bit integer; anything else gives kDefaultProcMode.
int ProcModeFromText(std::string_view text);

// Plain decimal, "-" for a negative mode.
std::string ProcModeText(int mode);

// "<full path> に書き込めません", in UTF-8.
std::string WriteFailureMessage(std::string_view full_path_utf8);

}  // namespace zantu
