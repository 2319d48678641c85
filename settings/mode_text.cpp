/*
 * Turns the stored mode text into a number and back, falling back to kDefaultProcMode instead of
 * reporting bad text, and words the failed-write message.
 */
#include "mode_text.h"

#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "mode_settings.h"

namespace zantu {

int ProcModeFromText(std::string_view text) {
  std::string s(text);
  // Only at the very start: "0x1F" becomes "$1F", 31, but "-0x1F" stops at the x and gives the
  // default.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.replace(0, 2, "$");

  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') base = 16, ++i;
  // Empty text, blanks alone, or a bare sign or "$" end here.
  if (i == s.size()) return kDefaultProcMode;

  // The magnitude may reach 2^31 only for a negative value.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  std::int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      // Trailing blanks land here too.
      return kDefaultProcMode;
    }
    magnitude = magnitude * base + digit;
    // Checked at each digit, so the 64-bit product cannot overflow; "$FFFFFFFF" gives the default,
    // not -1.
    if (magnitude > limit) return kDefaultProcMode;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string ProcModeText(int mode) {
  return std::to_string(mode);
}

std::string WriteFailureMessage(std::string_view full_path_utf8) {
  return std::string(full_path_utf8) + " に書き込めません";
}

}  // namespace zantu
