#include "app/command_line.h"

#include "scenes/timeline.h"
#include "timing/show_times.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A format: %g is the show's length.
constexpr const char* kUsage =
    "Usage: zumaro [options]\n"
    "  --windowed        play in a window instead of full screen\n"
    "  --size WxH        640x480, 800x600, 1024x768 or the desktop's size (default 800x600)\n"
    "  --16bit           16-bit colour buffer and textures\n"
    "  --mono            mono music\n"
    "  --silent          no music (the sound library's silent driver)\n"
    "  --portraits       the members' portraits in the credits (the launcher's Shift-start)\n"
    "  --capture DIR     run on a virtual clock and write every frame as DIR/frame_NNNNNN.png\n"
    "                    (the music goes to a WAV file in DIR)\n"
    "  --fps N           frames per second of the capture (default 30)\n"
    "  --until T         end the show at show time T seconds\n"
    "  --start T         see and hear the show from show time T seconds (0 <= T < %g); what\n"
    "                    comes before plays unseen on a 1/30 s step (1/N s with --fps N)\n"
    "  --stats           at the end, frame statistics per scene on stdout\n"
    "  --no-launcher     start the show at once (so does any option that sets its settings)\n"
    "  --scenes          the show's scenes, one line each: name, start and end in seconds\n"
    "  --help            this text\n";

void printUsage(std::FILE* out) { std::fprintf(out, kUsage, kShowSeconds); }

struct Size {
    int width;
    int height;
};
constexpr Size kLauncherSizes[] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr int kMaxFps = 1000;

// Options that choose what the launcher would ask for: the show starts without it.
constexpr const char* kLauncherSkippers[] = {"--no-launcher", "--size",     "--16bit",
                                             "--mono",        "--silent",   "--capture",
                                             "--start",       "--portraits"};

bool parseSize(const char* text, SizeCheck sizeAllowed, DemoSettings& settings) {
    int width = 0;
    int height = 0;
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2) return false;
    if (width <= 0 || height <= 0 || !sizeAllowed(width, height)) return false;
    settings.width = width;
    settings.height = height;
    return true;
}

bool parseNumber(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

bool skipsLauncher(const char* option) {
    for (const char* skipper : kLauncherSkippers)
        if (std::strcmp(option, skipper) == 0) return true;
    return false;
}

CommandLineResult fail(const std::string& what, const char* option) {
    std::fprintf(stderr, "zumaro: %s %s\n", what.c_str(), option);
    printUsage(stderr);
    return CommandLineResult::ExitError;
}

// "(0 <= T < the show's length)"
std::string showTimeRange() {
    char range[48];
    std::snprintf(range, sizeof range, "(0 <= T < %g)", kShowSeconds);
    return range;
}

} // namespace

bool launcherSize(int width, int height) {
    for (const Size& size : kLauncherSizes) {
        if (width == size.width && height == size.height) return true;
    }
    return false;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv, SizeCheck sizeAllowed,
                                   DemoSettings& settings, RunOptions& options) {
    bool fpsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (skipsLauncher(option)) options.launcher = false;
        if (std::strcmp(option, "--help") == 0) {
            printUsage(stdout);
            return CommandLineResult::ExitOk;
        } else if (std::strcmp(option, "--scenes") == 0) {
            printShowScenes(stdout);
            return CommandLineResult::ExitOk;
        } else if (std::strcmp(option, "--windowed") == 0) {
            settings.fullScreen = false;
        } else if (std::strcmp(option, "--16bit") == 0) {
            settings.trueColour = false;
        } else if (std::strcmp(option, "--mono") == 0) {
            settings.stereo = false;
        } else if (std::strcmp(option, "--silent") == 0) {
            options.silent = true;
        } else if (std::strcmp(option, "--portraits") == 0) {
            settings.showPortraits = true;
        } else if (std::strcmp(option, "--no-launcher") == 0) {
            // skipsLauncher has done all there is to do
        } else if (std::strcmp(option, "--size") == 0) {
            if (!hasValue || !parseSize(argv[++i], sizeAllowed, settings))
                return fail("unsupported size for", option);
        } else if (std::strcmp(option, "--capture") == 0) {
            if (!hasValue || argv[i + 1][0] == '\0') return fail("missing directory for", option);
            options.captureDir = argv[++i];
        } else if (std::strcmp(option, "--fps") == 0) {
            double fps = 0.0;
            if (!hasValue || !parseNumber(argv[++i], &fps) || fps < 1 || fps > kMaxFps ||
                fps != static_cast<int>(fps))
                return fail("a whole number of frames per second (1-1000) is needed for", option);
            options.captureFps = static_cast<int>(fps);
            fpsGiven = true;
        } else if (std::strcmp(option, "--until") == 0) {
            if (!hasValue || !parseNumber(argv[++i], &options.untilSeconds) ||
                !(options.untilSeconds >= 0.0))
                return fail("a show time in seconds is needed for", option);
        } else if (std::strcmp(option, "--start") == 0) {
            if (!hasValue || !parseNumber(argv[++i], &options.startSeconds) ||
                !(options.startSeconds >= 0.0 && options.startSeconds < kShowSeconds))
                return fail("a show time in seconds " + showTimeRange() + " is needed for", option);
        } else if (std::strcmp(option, "--stats") == 0) {
            options.stats = true;
        } else {
            return fail("unknown option", option);
        }
    }
    if (fpsGiven && options.captureDir.empty()) return fail("--capture DIR is needed by", "--fps");
    if (options.startSeconds > 0.0 && options.untilSeconds >= 0.0 &&
        options.untilSeconds <= options.startSeconds)
        return fail("--until must come after", "--start");
    return CommandLineResult::Run;
}
