#include <windows.h>

#include "calc/ansi_system.h"

namespace zantu {

std::u16string SystemAnsiToUtf16(std::string_view ansi) {
  if (ansi.empty()) return {};
  // A double-byte code page never yields more code units than bytes.
  std::u16string wide(ansi.size(), u'\0');
  const int n =
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                          reinterpret_cast<wchar_t*>(wide.data()), static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return wide;
}

}  // namespace zantu
