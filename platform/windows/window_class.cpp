/*
 * Registers window classes with the system and remembers the outcome by name.
 */
#include "platform/windows/window_class.h"

#include <map>
#include <string>

namespace platform {

bool registerWindowClass(const wchar_t* name, WNDPROC procedure, UINT style) {
    static std::map<std::wstring, bool> registered;
    const auto known = registered.find(name);
    // A known name returns here, so a second call's procedure and style have no effect, and a
    // failed registration is not tried again.
    if (known != registered.end()) return known->second;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    return registered[name] = RegisterClassExW(&windowClass) != 0;
}

} // namespace platform
