/*
 * Each conversion calls the system twice, to count and then to fill a string of that size; UTF-8
 * reaches a code page through UTF-16.
 */
#include "kit/win32/text_win32.h"

namespace zantu::kit {

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The explicit size lets the view go unterminated, and no terminator is counted: the two bytes
  // of é give n = 1.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string WideToCodePage(std::wstring_view wide, UINT code_page) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // A character the code page lacks becomes a substitute, with no error reported.
  const int n = WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) WideCharToMultiByte(code_page, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
  return text;
}

std::string Utf8ToCodePage(std::string_view utf8, UINT code_page) {
  return WideToCodePage(Utf8ToWide(utf8), code_page);
}

}  // namespace zantu::kit
