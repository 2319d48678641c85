#include "calc/ansi_codepage.h"
#include "calc/ansi_system.h"

namespace zantu {

// No ANSI code page exists here; code page 932 matches the font the window
// is designed for, so the same name gives the same ID as on Windows.
std::u16string SystemAnsiToUtf16(std::string_view ansi) {
  return AnsiToUtf16(ansi);
}

}  // namespace zantu
