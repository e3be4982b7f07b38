/*
 * Gives a null window and zero notices, with nothing to destroy.
 */
#include "tests/sound/notice_window.h"

void* createNoticeWindow() { return nullptr; }

int takeNotices(void*) { return 0; }

void destroyNoticeWindow(void*) {}
