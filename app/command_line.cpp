/*
 * Turns the arguments into the settings and options of a run in two stages: a loop that reads one
 * option after another and stores its value, then checks on the combinations. Those checks wait
 * for the end of the loop because options may come in any order. Local flags remember which
 * options were typed, since a stored value alone cannot be told from a default. The first failure
 * prints one line and the usage on stderr and ends the reading; --help and --scenes end it too,
 * with their answer on stdout.
 */
#include "app/command_line.h"

#include "app/key_script.h"
#include "app/recording.h"
#include "app/video_options.h"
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
    "  --size WxH        640x480, 800x600 (default), 1024x768 or the desktop's size; with\n"
    "                    --capture or --record any size from 32x32 to 8192x8192 (the 4:3 show\n"
    "                    in the middle, black bars beside or above it)\n"
    "  --16bit           16-bit colour buffer and textures\n"
    "  --mono            mono music\n"
    "  --silent          no music (the sound library's silent driver)\n"
    "  --portraits       the members' portraits in the credits (the launcher's Shift-start)\n"
    "  --capture DIR     run on a virtual clock and write every frame as DIR/frame_NNNNNN.png\n"
    "                    (the music goes to a WAV file in DIR)\n"
    "  --record FILE     run on a virtual clock and write the show as a video, FILE.mp4 or\n"
    "                    FILE.mkv (H.264 and AAC), with a progress line on stderr\n"
    "  --fps N           frames per second of the capture (default 30) or video (default 60)\n"
    "  --supersample N   with --capture or --record: draw each frame N times larger (1-4) and\n"
    "                    filter it down\n"
    "  --crf N           the video's quality, 0 (lossless) to 51 (default 18)\n"
    "  --preset NAME     the video's speed preset, ultrafast to placebo (default veryfast)\n"
    "  --until T         end the show at show time T seconds\n"
    "  --start T         see and hear the show from show time T seconds (0 <= T < %g); what\n"
    "                    comes before plays unseen on a 1/30 s step (1/N s with --fps N)\n"
    "  --stats           at the end, frame statistics per scene on stdout\n"
    "  --tool            tool mode: P pauses, Left/Right seek 1 s, Page Up/Down 10 s, Home\n"
    "                    to 0, 1-9 and 0 to the scenes' starts, [ and ] set a loop, L turns\n"
    "                    it on and off, F1 shows or hides the timeline\n"
    "  --keys FILE       tool mode's keys fed at given times, one \"12.5 Right\" a line (in\n"
    "                    capture too: a session played again exactly)\n"
    "  --no-launcher     start the show at once (so does any option that sets its settings)\n"
    "  --scenes          the show's scenes, one line each: name, start and end in seconds\n"
    "  --help            this text\n";

// The usage text is itself the format and the show's length its one argument: a percent sign added
// to the text must be doubled, and another conversion needs another argument here.
void printUsage(std::FILE* out) { std::fprintf(out, kUsage, kShowSeconds); }

struct Size {
    int width;
    int height;
};
constexpr Size kLauncherSizes[] = {{640, 480}, {800, 600}, {1024, 768}};
// The usage and the error for --fps spell this limit out in words, so they change together with
// it.
constexpr int kMaxFps = 1000;
// Replaces the 30 that RunOptions starts with when --record comes without --fps.
constexpr int kRecordFps = 60;
// An off-screen show's frame, each side.
constexpr int kMinSide = 32;
// Also written out in the usage and in the error for --size.
constexpr int kMaxSide = 8192;
// At 4, each pixel of the film is averaged from 4 x 4 = 16 drawn ones.
constexpr int kMaxSupersample = 4;

// Options that choose what the launcher would ask for: the show starts without it.
constexpr const char* kLauncherSkippers[] = {"--no-launcher", "--size",    "--16bit", "--mono",
                                             "--silent",      "--capture", "--start", "--portraits",
                                             "--record",      "--tool",    "--keys"};

// The %c is there to catch trailing text: "640x480" converts two items and passes, "640x480p"
// converts three and "640" one, and both fail. The settings are written after the last check, so a
// refused size leaves them as they were.
bool parseSize(const char* text, DemoSettings& settings) {
    int width = 0;
    int height = 0;
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2) return false;
    if (width <= 0 || height <= 0) return false;
    settings.width = width;
    settings.height = height;
    return true;
}

// Takes the text only as a whole: "12.5" passes, "12.5s" and an empty text do not. The value is
// written even on failure, and strtod also reads "nan" and "inf", so the callers check the range
// themselves.
bool parseNumber(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// A whole number from `low` to `high`.
bool parseWhole(const char* text, int low, int high, int* value) {
    // The order of the tests matters: the cast to int is defined only for a number already known
    // to be in range. Written as a negated "inside the range", the test also turns away NaN, which
    // fails every comparison. "30" and "3e1" both give 30; "29.97" differs from its cast, 29, and
    // is refused.
    double number = 0.0;
    if (!parseNumber(text, &number) || !(number >= low && number <= high) ||
        number != static_cast<int>(number))
        return false;
    *value = static_cast<int>(number);
    return true;
}

// The list of presets ends with a null pointer, which stops the loop. Case counts: "fast" is
// known, "Fast" is not.
bool knownPreset(const char* name) {
    for (const char* const* preset = kVideoPresets; *preset; ++preset)
        if (std::strcmp(name, *preset) == 0) return true;
    return false;
}

// Both limits are themselves allowed, and each side is checked on its own, so a frame of 8192x32
// passes.
bool offscreenSize(int width, int height) {
    return width >= kMinSide && width <= kMaxSide && height >= kMinSide && height <= kMaxSide;
}

// Is given options only, never their values: the loop has stepped past a value before it calls
// this again.
bool skipsLauncher(const char* option) {
    for (const char* skipper : kLauncherSkippers)
        if (std::strcmp(option, skipper) == 0) return true;
    return false;
}

// The option is printed last, which is why the messages end in words such as "for" or "by". The
// result is always ExitError, so a caller can report and leave in one return statement.
CommandLineResult fail(const std::string& what, const char* option) {
    std::fprintf(stderr, "zumaro: %s %s\n", what.c_str(), option);
    printUsage(stderr);
    return CommandLineResult::ExitError;
}

// "(0 <= T < the show's length)"
std::string showTimeRange() {
    // %g writes at most 13 characters here, so with the 11 around it and the closing zero the text
    // needs no more than 25 bytes.
    char range[48];
    std::snprintf(range, sizeof range, "(0 <= T < %g)", kShowSeconds);
    return range;
}

} // namespace

// Compares width and height as a pair: 800x480 is refused although both numbers occur in the
// table.
bool launcherSize(int width, int height) {
    for (const Size& size : kLauncherSizes) {
        if (width == size.width && height == size.height) return true;
    }
    return false;
}

// Both structs come in with their defaults and are filled option by option, so after ExitError
// they may be half changed. The size check is called at most once, after the loop, and only for a
// --size without capture or recording.
CommandLineResult parseCommandLine(int argc, const char* const* argv, SizeCheck sizeAllowed,
                                   DemoSettings& settings, RunOptions& options) {
    // Needed because --record with --fps 30 must stay at 30, while --record alone goes from the
    // default 30 to 60.
    bool fpsGiven = false;
    bool sizeGiven = false;
    bool supersampleGiven = false;
    bool qualityGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // Every branch that takes a value tests this before it touches the next argument, which
        // keeps the index below argc.
        const bool hasValue = i + 1 < argc;
        // Done ahead of the chain of branches, so an option in the list needs no line of its own
        // for it. Nothing here turns the launcher on again.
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
            // The increment runs only when a value exists, and leaves the index on that value, so
            // the loop's own step reaches the next option.
            if (!hasValue || !parseSize(argv[++i], settings))
                return fail("a size WxH is needed for", option);
            sizeGiven = true;
        } else if (std::strcmp(option, "--capture") == 0) {
            // An empty name is refused because offscreen() takes an empty captureDir to mean that
            // nothing is captured.
            if (!hasValue || argv[i + 1][0] == '\0') return fail("missing directory for", option);
            options.captureDir = argv[++i];
        } else if (std::strcmp(option, "--fps") == 0) {
            if (!hasValue || !parseWhole(argv[++i], 1, kMaxFps, &options.captureFps))
                return fail("a whole number of frames per second (1-1000) is needed for", option);
            fpsGiven = true;
        } else if (std::strcmp(option, "--record") == 0) {
            // Comes before the look at the file name, so a program without recording says so
            // whatever follows the option.
            if (!recordingBuiltIn())
                return fail("this program is built without video recording: no", option);
            if (!hasValue || !videoContainerFor(argv[i + 1]))
                return fail("a video file name ending in .mp4 or .mkv is needed for", option);
            options.recordPath = argv[++i];
        } else if (std::strcmp(option, "--supersample") == 0) {
            if (!hasValue || !parseWhole(argv[++i], 1, kMaxSupersample, &options.supersample))
                return fail("a whole number from 1 to 4 is needed for", option);
            supersampleGiven = true;
        } else if (std::strcmp(option, "--crf") == 0) {
            if (!hasValue || !parseWhole(argv[++i], 0, kMaxCrf, &options.crf))
                return fail("a whole number from 0 to 51 is needed for", option);
            // Shared with --preset: either option alone is enough to require --record.
            qualityGiven = true;
        } else if (std::strcmp(option, "--preset") == 0) {
            if (!hasValue || !knownPreset(argv[++i]))
                return fail("ultrafast, superfast, veryfast, faster, fast, medium, slow, slower, "
                            "veryslow or placebo is needed for",
                            option);
            // The index already stands on the name, moved there by the test above.
            options.preset = argv[i];
            qualityGiven = true;
        } else if (std::strcmp(option, "--until") == 0) {
            // A negative time has to be refused, since the default of -1 stands for "no --until".
            if (!hasValue || !parseNumber(argv[++i], &options.untilSeconds) ||
                !(options.untilSeconds >= 0.0))
                return fail("a show time in seconds is needed for", option);
        } else if (std::strcmp(option, "--start") == 0) {
            // The show's length itself is excluded: starting there would leave nothing to show.
            if (!hasValue || !parseNumber(argv[++i], &options.startSeconds) ||
                !(options.startSeconds >= 0.0 && options.startSeconds < kShowSeconds))
                return fail("a show time in seconds " + showTimeRange() + " is needed for", option);
        } else if (std::strcmp(option, "--stats") == 0) {
            options.stats = true;
        } else if (std::strcmp(option, "--tool") == 0) {
            options.tool = true;
        } else if (std::strcmp(option, "--keys") == 0) {
            std::string error;
            if (!hasValue) return fail("a file of keys is needed for", option);
            if (!readKeyScript(argv[++i], options.keys, error)) return fail(error + ", in", option);
            // toolMode() reads this flag and not the list, so tool mode is on however many keys
            // were read.
            options.keyScript = true;
        } else {
            // Words without dashes end here too: the program takes no bare arguments.
            return fail("unknown option", option);
        }
    }
    const bool recording = !options.recordPath.empty();
    // After this check at most one of the two outputs is set.
    if (recording && !options.captureDir.empty())
        return fail("--capture cannot go with", "--record");
    if (fpsGiven && !options.offscreen())
        return fail("--capture DIR or --record FILE is needed by", "--fps");
    if (supersampleGiven && !options.offscreen())
        return fail("--capture DIR or --record FILE is needed by", "--supersample");
    if (qualityGiven && !recording) return fail("--record FILE is needed by", "--crf and --preset");
    // Without --size the default of 800x600 stands, which meets this limit and the even sides
    // asked for below.
    if (sizeGiven && options.offscreen() && !offscreenSize(settings.width, settings.height))
        return fail("a size from 32x32 to 8192x8192 is needed for", "--size");
    if (sizeGiven && recording && (settings.width % 2 || settings.height % 2))
        return fail("a video's width and height are even numbers: not so for", "--size");
    // The callback comes last in the condition because it may have to start the platform to learn
    // the desktop's size, which a film does not need.
    if (sizeGiven && !options.offscreen() && !sizeAllowed(settings.width, settings.height))
        return fail("unsupported size (any size goes with --capture or --record) for", "--size");
    // A pause adds written frames and a seek changes their number, while a recording is started
    // with a count worked out beforehand. --capture has no such count and goes with both options.
    if (recording && options.toolMode()) return fail("--record cannot go with", "--tool or --keys");
    if (recording && !fpsGiven) options.captureFps = kRecordFps;
    // The middle test keeps --start 10 alone from failing against the default of -1. Equal times
    // are refused when the start is above 0; --start 0 --until 0 passes and gives no frames.
    if (options.startSeconds > 0.0 && options.untilSeconds >= 0.0 &&
        options.untilSeconds <= options.startSeconds)
        return fail("--until must come after", "--start");
    return CommandLineResult::Run;
}
