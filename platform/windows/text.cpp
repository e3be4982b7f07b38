/*
 * Converts zero-terminated text between UTF-8 and UTF-16 in two passes: one call measures, the
 * next fills a string of that size.
 */
#include "platform/windows/text.h"

#include <windows.h>

namespace platform {

std::wstring wideText(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    // Given -1 as input length, the count includes the terminator: "abc" measures 4 and is cut
    // back to 3.
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
}

std::string utf8Text(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(length) - 1);
    return narrow;
}

} // namespace platform
