// Text between UTF-8, which our own strings hold, and the UTF-16 of the W
// functions, through the system, for the Windows-only code.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zantu {

inline std::wstring Widen(std::string_view narrow, UINT code_page) {
  if (narrow.empty()) return {};
  const int n = static_cast<int>(narrow.size());
  const int size = MultiByteToWideChar(code_page, 0, narrow.data(), n, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  MultiByteToWideChar(code_page, 0, narrow.data(), n, wide.data(), size);
  return wide;
}

inline std::string Narrow(std::wstring_view wide, UINT code_page) {
  if (wide.empty()) return {};
  const int n = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(code_page, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), n, narrow.data(), size, nullptr, nullptr);
  return narrow;
}

}  // namespace zantu
