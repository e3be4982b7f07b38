#pragma once

#include "app/demo_settings.h"

enum class CommandLineResult {
    Run,      // settings and options filled in
    ExitOk,   // --help or --scenes was answered
    ExitError // a wrong option was explained on stderr
};

// Says whether --size may take width x height (the launcher's sizes, the desktop's size).
using SizeCheck = bool (*)(int width, int height);

// Reads the options into `settings` and `options`; prints the help or the error itself.
CommandLineResult parseCommandLine(int argc, const char* const* argv, SizeCheck sizeAllowed,
                                   DemoSettings& settings, RunOptions& options);

// 640 x 480, 800 x 600 or 1024 x 768.
bool launcherSize(int width, int height);
