/*
 * Counts the wave driver's played-block messages in a window of its own; create, take and destroy
 * belong on one thread, whose queue receives them.
 */
#include "tests/sound/notice_window.h"

#include <windows.h>

#include <mmsystem.h>

void* createNoticeWindow() {
    // A message-only window of a system class: nothing shows, messages still come.
    return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

int takeNotices(void* window) {
    const HWND handle = static_cast<HWND>(window);
    int notices = 0;
    MSG message;
    // Messages with a nonzero parameter are removed too but not counted.
    while (PeekMessageW(&message, handle, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE))
        notices += message.wParam == 0 && message.lParam == 0;
    return notices;
}

void destroyNoticeWindow(void* window) { DestroyWindow(static_cast<HWND>(window)); }
