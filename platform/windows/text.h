#pragma once

#include <string>

namespace platform {

// The program's texts are UTF-8; Windows' wide interfaces take UTF-16, and give back UTF-16.
std::wstring wideText(const char* text);
std::string utf8Text(const wchar_t* text);

} // namespace platform
