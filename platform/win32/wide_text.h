// Text conversion at the edge of the Win32 platform: the core speaks UTF-8, the W functions of
// Windows speak UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace zindle::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace zindle::win32
