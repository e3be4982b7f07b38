/*
 * Reads the viewer's command line into a ViewOptions and tells main whether to run or exit.
 * parseViewOptions walks the arguments once, storing each value as it goes and leaving the
 * struct's defaults for whatever is not given. The first bad argument ends the walk through fail,
 * which prints the reason and the usage text.
 */
#include "tools/zumaro-view/view_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Goes to stdout for --help and to stderr after an error. The defaults repeat those in ViewOptions
// and the keys repeat handleKey in main.cpp, so they have to change together.
constexpr const char* kUsage =
    "Usage: zumaro-view FILE.u3d [FILE.txm] [options]\n"
    "Plays a scene file with its cameras and animation, looping at its loop frame.\n"
    "  --archive FILE    read the files from this GTZ archive first (e.g. Zumaro.zob)\n"
    "  --camera NAME     start with this camera\n"
    "  --size WxH        picture size (default 640x480)\n"
    "  --capture DIR     run on a virtual clock and write every frame as DIR/frame_NNNNNN.png\n"
    "  --fps N           frames per second of the capture (default 30)\n"
    "  --until T         stop after T seconds\n"
    "  --help            this text\n"
    "Keys: c next camera, p pause, n one frame while paused, r back to frame 0, Escape quit.\n";

constexpr int kMaxSide = 8192;
constexpr int kMaxFps = 1000;

ViewParse fail(const char* what, const char* option) {
    std::fprintf(stderr, "zumaro-view: %s %s\n%s", what, option, kUsage);
    return ViewParse::ExitError;
}

bool endsWith(const std::string& text, const char* suffix) {
    const size_t n = std::strlen(suffix);
    // Keeps the index below from wrapping around when the text is shorter than the suffix.
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[text.size() - n + i];
        // Setting bit 0x20 folds ASCII capitals to small letters ('U' 0x55 becomes 0x75), so
        // "BOX.U3D" matches ".u3d".
        if ((c | 0x20) != (suffix[i] | 0x20)) return false;
    }
    return true;
}

} // namespace

ViewParse parseViewOptions(int argc, const char* const* argv, ViewOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return ViewParse::ExitOk;
        } else if (std::strcmp(option, "--archive") == 0 && hasValue) {
            options.archivePath = argv[++i];
        } else if (std::strcmp(option, "--camera") == 0 && hasValue) {
            options.cameraName = argv[++i];
        } else if (std::strcmp(option, "--capture") == 0 && hasValue) {
            options.captureDir = argv[++i];
        } else if (std::strcmp(option, "--size") == 0 && hasValue) {
            char tail = 0;
            // The extra %c catches trailing characters: "640x480" converts two items, "640x480a"
            // three and "640" one, and only two is accepted.
            if (std::sscanf(argv[++i], "%dx%d%c", &options.width, &options.height, &tail) != 2 ||
                options.width < 2 || options.height < 2 || options.width > kMaxSide ||
                options.height > kMaxSide)
                return fail("unsupported size for", option);
        } else if (std::strcmp(option, "--fps") == 0 && hasValue) {
            // atoi gives 0 for text that does not begin with a number, which the range test then
            // rejects.
            options.captureFps = std::atoi(argv[++i]);
            if (options.captureFps <= 0 || options.captureFps > kMaxFps)
                return fail("unsupported frame rate for", option);
        } else if (std::strcmp(option, "--until") == 0 && hasValue) {
            char* end = nullptr;
            options.untilSeconds = std::strtod(argv[++i], &end);
            // strtod leaves end at the first character it did not use, so "10s" fails here.
            // Negative times are refused because a negative value means no limit.
            if (*end != '\0' || options.untilSeconds < 0) return fail("bad time for", option);
        } else if (option[0] == '-') {
            // A known option without its value also lands here, because the branches above require
            // hasValue.
            return fail("unknown option or missing value:", option);
        } else if (options.scenePath.empty() && endsWith(option, ".u3d")) {
            options.scenePath = option;
        } else if (options.materialPath.empty() && endsWith(option, ".txm")) {
            options.materialPath = option;
        } else {
            return fail("unexpected argument", option);
        }
    }
    // Checked only after the loop because the files and options may come in any order.
    if (options.scenePath.empty()) return fail("no scene file", "(FILE.u3d)");
    return ViewParse::Run;
}
