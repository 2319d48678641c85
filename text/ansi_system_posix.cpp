#include "ansi_codepage.h"
#include "ansi_system.h"

namespace zantu {

// No ANSI code page exists here; code page 932 matches the font the window
// is designed for, so the same name gives the same ID as on Windows.
std::size_t SystemAnsiToUtf16(std::string_view ansi, char16_t* out) {
  return AnsiToUtf16(ansi, out);
}

}  // namespace zantu
