/*
 * Hands the conversion to MultiByteToWideChar under CP_ACP and turns its failure into a count of
 * zero.
 */
#include <windows.h>

#include "ansi_system.h"

namespace zantu {

std::size_t SystemAnsiToUtf16(std::string_view ansi, char16_t* out) {
  // Windows treats a length of zero as an error.
  if (ansi.empty()) return 0;
  const int size = static_cast<int>(ansi.size());
  const int n =
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, reinterpret_cast<wchar_t*>(out), size);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace zantu
