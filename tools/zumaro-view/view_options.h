#pragma once

#include <string>

// What zumaro-view plays and how.
struct ViewOptions {
    std::string scenePath;    // .u3d
    std::string materialPath; // .txm, may be empty
    std::string archivePath;  // a GTZ archive to read from first, may be empty
    std::string cameraName;   // the camera to start with, empty: the file's first
    std::string captureDir;   // empty: play in real time
    int captureFps = 30;
    int width = 640;
    int height = 480;
    double untilSeconds = -1; // >= 0: stop at this time
};

enum class ViewParse { Run, ExitOk, ExitError };

// Prints the help or the error itself.
ViewParse parseViewOptions(int argc, const char* const* argv, ViewOptions& options);
