// Text between the encodings the front end meets: UTF-8 in our own strings,
// UTF-16 in the W functions, and a code page in the A functions.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace zantu::kit {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToCodePage(std::wstring_view wide, UINT code_page);
std::string Utf8ToCodePage(std::string_view utf8, UINT code_page);

}  // namespace zantu::kit
