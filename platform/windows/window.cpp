#include "platform/window.h"

#include "platform/system.h"
#include "platform/windows/demo_window.h"
#include "platform/windows/text.h"
#include "platform/windows/window_class.h"

namespace platform {

namespace {

constexpr const wchar_t* kWindowClass = L"ZumaroDemoWindow";
// A captioned window with its system menu while windowed; full screen makes it a bare popup.
constexpr DWORD kWindowedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowedExtendedStyle = WS_EX_APPWINDOW | WS_EX_STATICEDGE;
constexpr BYTE kPixelLayer = PFD_MAIN_PLANE;

HWND g_window = nullptr;
HDC g_deviceContext = nullptr;
bool g_coversDesktop = false;
bool g_cursorShown = true;

LRESULT CALLBACK demoWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        noteCloseRequest();
        return 0;
    case WM_ERASEBKGND:
        // GL draws every pixel: no flash of the class brush between frames.
        return 1;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool setPixelFormat(HDC deviceContext, int colourBits, int depthBits) {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = static_cast<BYTE>(colourBits);
    format.cDepthBits = static_cast<BYTE>(depthBits);
    format.iLayerType = kPixelLayer;
    // The closest format the driver has: its depth may be smaller than asked.
    const int chosen = ChoosePixelFormat(deviceContext, &format);
    return chosen != 0 && SetPixelFormat(deviceContext, chosen, &format);
}

} // namespace

bool createWindow(const WindowRequest& request) {
    // Its own device context, kept from creation to destruction: the GL context's.
    if (!registerWindowClass(kWindowClass, demoWindowProcedure, CS_OWNDC | CS_HREDRAW | CS_VREDRAW))
        return false;
    RECT frame = {0, 0, request.width, request.height};
    AdjustWindowRectEx(&frame, kWindowedStyle, FALSE, kWindowedExtendedStyle);
    g_window =
        CreateWindowExW(kWindowedExtendedStyle, kWindowClass, wideText(request.title).c_str(),
                        kWindowedStyle, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!g_window) return false;
    g_deviceContext = GetDC(g_window);
    if (!setPixelFormat(g_deviceContext, request.colourBits, request.depthBits)) {
        destroyWindow();
        // the driver seldom says why: the reason is ours
        setLastError("The GL driver has no pixel format for the demo window");
        return false;
    }
    ShowWindow(g_window, SW_SHOW);
    UpdateWindow(g_window);
    return true;
}

void fillScreen() {
    SetWindowLongPtrW(g_window, GWL_EXSTYLE, WS_EX_TOPMOST);
    SetWindowLongPtrW(g_window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(g_window, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

bool coverDesktop() {
    fillScreen();
    g_coversDesktop = true;
    return true;
}

bool coversDesktop() { return g_coversDesktop; }

void destroyWindow() {
    if (!g_window) return;
    ReleaseDC(g_window, g_deviceContext);
    DestroyWindow(g_window);
    g_window = nullptr;
    g_deviceContext = nullptr;
    g_coversDesktop = false;
}

void* mainWindow() { return g_window; }

HWND demoWindow() { return g_window; }

HDC demoDeviceContext() { return g_deviceContext; }

void drawableSize(int* width, int* height) {
    RECT client{};
    GetClientRect(g_window, &client);
    *width = client.right - client.left;
    *height = client.bottom - client.top;
}

void showCursor(bool shown) {
    // The system counts shows and hides: one call per change keeps the count at 0 or -1.
    if (shown == g_cursorShown) return;
    ShowCursor(shown ? TRUE : FALSE);
    g_cursorShown = shown;
}

} // namespace platform
