#pragma once

// A failure that has a message: in fatal mode the message ends the process through
// ORVL_SysError; otherwise the status is returned to the caller and nothing is shown.
int orvlFail(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));
