/*
 * Opens a target with the program the desktop associates with it.
 */
#include "platform/desktop_open.h"

#include "platform/windows/text.h"

#include <windows.h>

#include <shellapi.h>

namespace platform {

namespace {
// ShellExecute's results above this are successes.
constexpr INT_PTR kShellExecuteFailures = 32;
} // namespace

bool openWithDesktop(const std::string& target) {
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", wideText(target.c_str()).c_str(),
                                           nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW returns a number in handle form, so it is compared as an integer, and exactly
    // 32 still fails.
    return reinterpret_cast<INT_PTR>(result) > kShellExecuteFailures;
}

} // namespace platform
