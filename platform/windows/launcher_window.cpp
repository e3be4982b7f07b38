/*
 * Runs the launcher as a borderless layered window whose whole look is a 32-bit picture in memory.
 * openLauncherWindow makes the picture and the window, showLauncherFrame copies a frame into it
 * and hands it to the system, and the window procedure turns messages into queued events that
 * nextLauncherEvent returns one at a time. g_launcher and g_events are shared by these functions,
 * on the thread that opened the window, and closeLauncherWindow empties both.
 */
#include "platform/launcher_window.h"

#include "platform/system.h"
#include "platform/windows/text.h"
#include "platform/windows/window_class.h"

#include <windows.h>

#include <cstring>
#include <deque>

namespace platform {

namespace {

constexpr const wchar_t* kWindowClass = L"ZumaroLauncher";
// The windows that hiding the launcher uncovers redraw themselves in their own time.
constexpr DWORD kRedrawWaitMs = 100;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr int kPixelBits = 32;

struct LauncherWindow {
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    BodyTest body = nullptr;
    void* user = nullptr;
    bool hiddenForPhoto = false; // until the focus comes back after a photograph
    bool minimised = false;
    // The picture the layered window shows: a top-down DIB section of width x height.
    HDC pictureContext = nullptr;
    HBITMAP picture = nullptr;
    uint32_t* pixels = nullptr;
};

LauncherWindow g_launcher;
// What the window procedure saw, for nextLauncherEvent to hand out in order.
std::deque<LauncherEvent> g_events;

// The cast to short keeps the sign: 0xFFF6 is -10, a point left of the origin, which occurs on a
// monitor left of the main one.
int pointerX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int pointerY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

// A top-down 32-bit DIB section of width x height and a memory context holding it.
HBITMAP makePicture(int width, int height, HDC* context, uint32_t** pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, matching frames and photographs, so pixels are
    // copied by plain index.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kPixelBits;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Neither output is written on failure.
    if (!bitmap) return nullptr;
    *context = CreateCompatibleDC(nullptr);
    SelectObject(*context, bitmap);
    *pixels = static_cast<uint32_t*>(bits);
    return bitmap;
}

// Messages without a position pass lParam 0 and report (0, 0).
void post(LauncherInput input, LPARAM lParam = 0, bool leftButton = false, bool shift = false) {
    // Consecutive pointer moves come as one.
    if (input == LauncherInput::PointerMove && !g_events.empty() &&
        g_events.back().input == LauncherInput::PointerMove)
        g_events.pop_back();
    g_events.push_back({input, pointerX(lParam), pointerY(lParam), leftButton, shift});
}

LRESULT CALLBACK launcherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: {
        // The body drags the window: the system moves it as it does by a caption.
        POINT point = {pointerX(lParam), pointerY(lParam)};
        ScreenToClient(window, &point);
        // HTCAPTION turns presses there into non-client messages, so WM_LBUTTONDOWN and
        // WM_MOUSEMOVE below come from outside the body.
        return g_launcher.body(point.x, point.y, g_launcher.user) ? HTCAPTION : HTCLIENT;
    }
    case WM_CLOSE:
        // Returning 0 keeps the default handling from destroying the window; that is left to
        // closeLauncherWindow.
        post(LauncherInput::Closed);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_ESCAPE) post(LauncherInput::EscapeUp);
        return 0;
    case WM_MOUSEMOVE:
        post(LauncherInput::PointerMove, lParam, (wParam & MK_LBUTTON) != 0);
        return 0;
    case WM_LBUTTONDOWN:
        post(LauncherInput::LeftButtonDown, lParam, true, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Hiding for a photograph also takes the focus away, and that loss is not reported.
            if (!g_launcher.hiddenForPhoto) post(LauncherInput::Deactivated);
        } else {
            g_launcher.hiddenForPhoto = false;
            post(LauncherInput::Activated);
        }
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) g_launcher.minimised = true;
        // SIZE_RESTORED also comes with ordinary size changes, so it counts as an activation only
        // after a minimise.
        if (wParam == SIZE_RESTORED && g_launcher.minimised) {
            g_launcher.minimised = false;
            post(LauncherInput::Activated);
        }
        break;
    case WM_MOVE:
        post(LauncherInput::Moved);
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // This pair marks the window as painted; without it WM_PAINT would keep coming. The
        // picture itself is drawn by UpdateLayeredWindow.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        post(LauncherInput::Exposed);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

bool launcherDisplayAvailable() { return startPlatform(); }

bool openLauncherWindow(const char* title, int width, int height, BodyTest body, void* user) {
    if (!startPlatform() || !registerWindowClass(kWindowClass, launcherProcedure, 0)) return false;
    g_launcher = {};
    g_events.clear();
    g_launcher.width = width;
    g_launcher.height = height;
    // Set before the window is created, because the procedure already runs during CreateWindowExW
    // and calls body on a hit test.
    g_launcher.body = body;
    g_launcher.user = user;
    g_launcher.picture = makePicture(width, height, &g_launcher.pictureContext, &g_launcher.pixels);
    if (!g_launcher.picture) return false;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // Layered: the window shows the picture given to UpdateLayeredWindow, pixel for pixel.
    g_launcher.window =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, kWindowClass, wideText(title).c_str(),
                        WS_POPUP | WS_MINIMIZEBOX, left, top, width, height, nullptr, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    if (g_launcher.window) return true;
    // Frees the picture and its context made above.
    closeLauncherWindow();
    return false;
}

void closeLauncherWindow() {
    // The window goes first, while g_launcher still holds what its procedure may use. The context
    // goes before the bitmap, since a bitmap selected into a context cannot be deleted.
    if (g_launcher.window) DestroyWindow(g_launcher.window);
    if (g_launcher.pictureContext) DeleteDC(g_launcher.pictureContext);
    if (g_launcher.picture) DeleteObject(g_launcher.picture);
    g_launcher = {};
    // Nothing meant for the launcher may reach the demo window.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT) break;
    // Cleared last, as destroying the window and draining the queue can both post events.
    g_events.clear();
}

bool photographDesktop(DesktopPhoto& photo) {
    if (IsWindowVisible(g_launcher.window)) {
        // Set before hiding, because the WM_ACTIVATE it causes arrives during ShowWindow. The
        // launcher stays hidden until showLauncher.
        g_launcher.hiddenForPhoto = true;
        ShowWindow(g_launcher.window, SW_HIDE);
        Sleep(kRedrawWaitMs);
    }
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    HDC context = nullptr;
    uint32_t* pixels = nullptr;
    HBITMAP bitmap = makePicture(width, height, &context, &pixels);
    if (!bitmap) return false;
    HDC screen = GetDC(nullptr);
    const bool read = BitBlt(context, 0, 0, width, height, screen, 0, 0, SRCCOPY) != 0;
    ReleaseDC(nullptr, screen);
    // A failed copy leaves photo as it was.
    if (read) {
        const size_t count = static_cast<size_t>(width) * height;
        if (photo.pixels.size() != count) photo.pixels.assign(count, 0);
        photo.width = width;
        photo.height = height;
        for (size_t i = 0; i < count; ++i)
            photo.pixels[i] = pixels[i] & ~kOpaque;
    }
    DeleteDC(context);
    DeleteObject(bitmap);
    return read;
}

void showLauncher(const uint32_t* frame) {
    // The picture is handed over first, so the window appears with its new contents.
    showLauncherFrame(frame);
    ShowWindow(g_launcher.window, SW_SHOW);
    SetForegroundWindow(g_launcher.window);
}

void showLauncherFrame(const uint32_t* frame) {
    // The frame's fourth byte is no opacity: every pixel is shown as it is, fully opaque.
    const size_t count = static_cast<size_t>(g_launcher.width) * g_launcher.height;
    for (size_t i = 0; i < count; ++i)
        g_launcher.pixels[i] = frame[i] | kOpaque;
    POINT origin = {0, 0};
    SIZE size = {g_launcher.width, g_launcher.height};
    // The constant opacity 255 leaves it to each pixel's top byte, which is set to 255 above.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(g_launcher.window, nullptr, nullptr, &size, g_launcher.pictureContext,
                        &origin, 0, &blend, ULW_ALPHA);
}

void minimiseLauncher() { ShowWindow(g_launcher.window, SW_MINIMIZE); }

void launcherPosition(int* left, int* top) {
    RECT frame{};
    GetWindowRect(g_launcher.window, &frame);
    *left = frame.left;
    *top = frame.top;
}

LauncherEvent nextLauncherEvent() {
    // A message may queue no event or several, so messages are handled until one is there.
    while (g_events.empty()) {
        MSG message;
        // 0 is WM_QUIT and -1 an error; both end the launcher as a close would.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) return {LauncherInput::Closed};
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    const LauncherEvent event = g_events.front();
    g_events.pop_front();
    return event;
}

} // namespace platform
