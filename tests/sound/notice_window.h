#pragma once

// A window of the test's own for the wave driver's notices of played blocks, where the system
// has such notices (Windows: MM_WOM_DONE messages); null where windows take none.
void* createNoticeWindow();
// How many notices wait for `window` in the calling thread's queue; takes them.
int takeNotices(void* window);
void destroyNoticeWindow(void* window);
