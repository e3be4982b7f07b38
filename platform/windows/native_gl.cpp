#include "platform/native_gl.h"

#include "platform/system.h"
#include "platform/windows/demo_window.h"

namespace platform {

namespace {

HGLRC g_context = nullptr;

// wglGetProcAddress answers these for some names it does not have instead of null.
bool isFailure(PROC entry) {
    const auto value = reinterpret_cast<INT_PTR>(entry);
    return value >= -1 && value <= 3;
}

} // namespace

// The driver seldom says why it fails: the reason is ours.
bool createNativeContext() {
    g_context = wglCreateContext(demoDeviceContext());
    if (!g_context) {
        setLastError("The GL driver makes no context for the demo window");
        return false;
    }
    if (wglMakeCurrent(demoDeviceContext(), g_context)) return true;
    wglDeleteContext(g_context);
    g_context = nullptr;
    setLastError("The GL driver cannot draw with its context in the demo window");
    return false;
}

void deleteNativeContext() {
    if (!g_context) return;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(g_context);
    g_context = nullptr;
}

void* nativeProcAddress(const char* name) {
    PROC entry = wglGetProcAddress(name);
    // The GL 1.1 entry points are the system library's own exports.
    if (isFailure(entry)) entry = GetProcAddress(GetModuleHandleW(L"opengl32.dll"), name);
    return reinterpret_cast<void*>(entry);
}

void swapNativeBuffers() { SwapBuffers(demoDeviceContext()); }

} // namespace platform
