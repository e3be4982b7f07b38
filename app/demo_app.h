#pragma once

// The application: reads the command line, then runs the demo window with the chosen
// settings. Returns the process's exit status.
int runDemoApp(int argc, const char* const* argv);
