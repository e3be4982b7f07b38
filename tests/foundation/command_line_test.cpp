/*
 * Feeds whole command lines to parseCommandLine and compares what comes back with tables of
 * expected results. The first test checks the result code, the settings and options it fills in,
 * and which output stream was written to. The second looks only at whether the launcher is still
 * wanted. Small builders make the expected values, starting from the defaults and changing what a
 * case names. Lines with --record depend on the build, so both tests ask refusedHere about them.
 */
#include "app/command_line.h"
#include "app/recording.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps the text of the show's length alive for the whole run: kCases stores only the pointer from
// c_str(). It has to be defined above kCases, since objects in one file are initialised in order
// of definition.
const std::string kShowEnd = std::to_string(kShowSeconds);

// The desktop of these cases is 1920 x 1080.
bool sizeAllowed(int width, int height) {
    // Passed to the parser as its test for show sizes. 1000x700 is refused when it stands alone,
    // while the same size is accepted with --capture.
    return launcherSize(width, height) || (width == 1920 && height == 1080);
}

// One command line and what it must give. The arguments are bare pointers, so they must point to
// literals or to strings that outlive the table.
struct LineCase {
    std::vector<const char*> args;
    CommandLineResult result;
    DemoSettings settings; // compared when the result is Run
    RunOptions options;
};

DemoSettings settings(bool fullScreen, int width, int height, bool trueColour, bool stereo) {
    DemoSettings s;
    s.fullScreen = fullScreen;
    s.width = width;
    s.height = height;
    s.trueColour = trueColour;
    s.stereo = stereo;
    return s;
}

// Filled by position: directory, rate, end time. The other fields keep their defaults, so an
// option that wrongly changes one of them is noticed.
RunOptions options(const char* dir, int fps, double until) { return {dir, fps, until}; }
// An end of -1 is what the options hold when --until is absent; 0 is a real end time, as the case
// with both times at 0 shows.
RunOptions startingAt(double start, double until = -1.0) {
    RunOptions o;
    o.startSeconds = start;
    o.untilSeconds = until;
    return o;
}

// The rate goes into captureFps, the field --capture uses too. It has no default here because the
// two differ: 60 for a video, 30 for a capture.
RunOptions recording(const char* path, int fps, int supersample = 1, int crf = kDefaultCrf,
                     const char* preset = kDefaultPreset) {
    RunOptions o;
    o.recordPath = path;
    o.captureFps = fps;
    o.supersample = supersample;
    o.crf = crf;
    o.preset = preset;
    return o;
}

RunOptions inToolMode(RunOptions o) {
    o.tool = true;
    return o;
}

RunOptions withStats(RunOptions o) {
    o.stats = true;
    return o;
}

// A program built without video recording refuses --record, whatever goes with it.
bool refusedHere(const std::vector<const char*>& args) {
    // Looks for the exact word anywhere on the line, so a line that is wrong for another reason
    // counts as refused too. Its expected result is an error either way.
    return !recordingBuiltIn() && std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strcmp(arg, "--record") == 0;
    });
}

const DemoSettings kDefaults;
const DemoSettings kPortraits = [] {
    DemoSettings s;
    s.showPortraits = true;
    return s;
}();
const RunOptions kNoOptions;
constexpr auto Run = CommandLineResult::Run;
constexpr auto Error = CommandLineResult::ExitError;

// Many error cases sit next to an accepted one and differ in a single rule. For film sizes,
// 32x8192 passes, 31x480 and 8194x480 fall outside the bounds, and 642x481 is within them but has
// an odd height. For times, an end equal to the start passes (0 and 0), while 60 to 50 does not.
// Numbers must use up their whole word, so 30fps, 12s and 800x600x are errors.
const LineCase kCases[] = {
    {{}, Run, kDefaults, kNoOptions},
    {{"--windowed", "--size", "1024x768", "--16bit", "--mono"},
     Run,
     settings(false, 1024, 768, false, false),
     kNoOptions},
    {{"--size", "1920x1080"}, Run, settings(true, 1920, 1080, true, true), kNoOptions},
    {{"--portraits"}, Run, kPortraits, kNoOptions},
    {{"--capture", "out", "--fps", "25", "--until", "2.5"},
     Run,
     kDefaults,
     options("out", 25, 2.5)},
    {{"--capture", "out"}, Run, kDefaults, options("out", 30, -1.0)},
    {{"--help"}, CommandLineResult::ExitOk, kDefaults, kNoOptions},
    {{"--scenes"}, CommandLineResult::ExitOk, kDefaults, kNoOptions},
    {{"--size", "1000x700"}, Error, kDefaults, kNoOptions},
    {{"--size", "800x600x"}, Error, kDefaults, kNoOptions},
    {{"--size"}, Error, kDefaults, kNoOptions},
    {{"--fps", "30"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--fps", "0"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--fps", "29.97"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--fps", "30fps"}, Error, kDefaults, kNoOptions},
    {{"--capture"}, Error, kDefaults, kNoOptions},
    {{"--until", "-1"}, Error, kDefaults, kNoOptions},
    {{"--until", "nan"}, Error, kDefaults, kNoOptions},
    {{"--fullscreen"}, Error, kDefaults, kNoOptions},
    {{"--start", "52.8"}, Run, kDefaults, startingAt(52.8)},
    {{"--start", "0", "--until", "0"}, Run, kDefaults, startingAt(0.0, 0.0)},
    {{"--start", "111", "--until", "139"}, Run, kDefaults, startingAt(111.0, 139.0)},
    {{"--start", kShowEnd.c_str()}, Error, kDefaults, kNoOptions},
    {{"--start", "-0.5"}, Error, kDefaults, kNoOptions},
    {{"--start", "1e9"}, Error, kDefaults, kNoOptions},
    {{"--start", "inf"}, Error, kDefaults, kNoOptions},
    {{"--start", "nan"}, Error, kDefaults, kNoOptions},
    {{"--start", "12s"}, Error, kDefaults, kNoOptions},
    {{"--start"}, Error, kDefaults, kNoOptions},
    {{"--start", "60", "--until", "50"}, Error, kDefaults, kNoOptions},
    {{"--stats", "--start", "10"}, Run, kDefaults, withStats(startingAt(10.0))},
    // a film (capture, recording) takes any size within bounds; a video has 60 fps unless told
    {{"--record", "show.mp4"}, Run, kDefaults, recording("show.mp4", 60)},
    {{"--size", "1920x1080", "--record", "Show.MKV", "--fps", "30", "--supersample", "2", "--crf",
      "23", "--preset", "slow"},
     Run,
     settings(true, 1920, 1080, true, true),
     recording("Show.MKV", 30, 2, 23, "slow")},
    {{"--capture", "out", "--size", "1000x700"},
     Run,
     settings(true, 1000, 700, true, true),
     options("out", 30, -1.0)},
    {{"--record", "show.mp4", "--size", "32x8192"},
     Run,
     settings(true, 32, 8192, true, true),
     recording("show.mp4", 60)},
    {{"--record", "show.mp4", "--size", "31x480"}, Error, kDefaults, kNoOptions},
    {{"--record", "show.mp4", "--size", "8194x480"}, Error, kDefaults, kNoOptions},
    {{"--record", "show.mp4", "--size", "642x481"}, Error, kDefaults, kNoOptions},
    {{"--record", "show"}, Error, kDefaults, kNoOptions},
    {{"--record", ".mp4"}, Error, kDefaults, kNoOptions},
    {{"--record"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--supersample", "4"},
     Run,
     kDefaults,
     [] {
         // The builder has no parameter for supersampling, so this case sets the field on a copy
         // of the plain capture options.
         RunOptions o = options("out", 30, -1.0);
         o.supersample = 4;
         return o;
     }()},
    {{"--capture", "out", "--supersample", "0"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--supersample", "5"}, Error, kDefaults, kNoOptions},
    {{"--supersample", "2"}, Error, kDefaults, kNoOptions},
    {{"--record", "show.mp4", "--crf", "-1"}, Error, kDefaults, kNoOptions},
    {{"--record", "show.mp4", "--crf", "51.5"}, Error, kDefaults, kNoOptions},
    {{"--record", "show.mp4", "--preset", "Fast"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--preset", "fast"}, Error, kDefaults, kNoOptions},
    {{"--capture", "out", "--record", "show.mp4"}, Error, kDefaults, kNoOptions},
    // the tool mode plays in a window or captures; a video keeps to the show
    {{"--tool"}, Run, kDefaults, inToolMode(kNoOptions)},
    {{"--tool", "--capture", "out"}, Run, kDefaults, inToolMode(options("out", 30, -1.0))},
    {{"--tool", "--record", "show.mp4"}, Error, kDefaults, kNoOptions},
    {{"--keys"}, Error, kDefaults, kNoOptions},
    {{"--keys", "/nonexistent/keys.txt"}, Error, kDefaults, kNoOptions},
};

} // namespace

TEST(CommandLine, OptionsFillTheSettings) {
    for (const LineCase& c : kCases) {
        // The first element stands for the program's name, as in main, and the options under test
        // follow it.
        std::vector<const char*> argv = {"zumaro"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* arg : c.args)
            line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        // Fresh objects for each case, so that nothing set by an earlier line can hide a missing
        // default.
        DemoSettings s;
        RunOptions o;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const CommandLineResult result =
            parseCommandLine(static_cast<int>(argv.size()), argv.data(), sizeAllowed, s, o);
        // Both captures are ended before the first assertion. A failing ASSERT leaves the test at
        // once and would otherwise leave the streams redirected.
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // A wrong result ends the whole test, and the cases after it are not run; the field
        // comparisons below let the loop go on.
        ASSERT_EQ(result, refusedHere(c.args) ? Error : c.result);
        if (result == CommandLineResult::Run) {
            EXPECT_EQ(s.fullScreen, c.settings.fullScreen);
            EXPECT_EQ(s.width, c.settings.width);
            EXPECT_EQ(s.height, c.settings.height);
            EXPECT_EQ(s.trueColour, c.settings.trueColour);
            EXPECT_EQ(s.stereo, c.settings.stereo);
            EXPECT_EQ(s.showPortraits, c.settings.showPortraits);
            EXPECT_EQ(o.captureDir, c.options.captureDir);
            EXPECT_EQ(o.captureFps, c.options.captureFps);
            // Times are compared exactly, so a parsed 52.8 must be the same double as the literal
            // 52.8.
            EXPECT_EQ(o.untilSeconds, c.options.untilSeconds);
            EXPECT_EQ(o.startSeconds, c.options.startSeconds);
            EXPECT_EQ(o.stats, c.options.stats);
            EXPECT_EQ(o.recordPath, c.options.recordPath);
            EXPECT_EQ(o.supersample, c.options.supersample);
            EXPECT_EQ(o.crf, c.options.crf);
            EXPECT_EQ(o.preset, c.options.preset);
            EXPECT_EQ(o.tool, c.options.tool);
        }
        // Help goes to stdout, a wrong option and the usage to stderr.
        EXPECT_EQ(out.empty(), result != CommandLineResult::ExitOk);
        // Together the two checks also require silence on both streams when the result is Run.
        EXPECT_EQ(err.empty(), result != CommandLineResult::ExitError);
    }
}

TEST(CommandLine, OptionsThatChooseTheShowSkipTheLauncher) {
    struct Case {
        std::vector<const char*> args;
        bool launcher;
    };
    // A single option that settles how the show runs is enough to turn the launcher off.
    // --windowed, --until and --stats leave it on, but in the last case --mono outweighs the two
    // options around it.
    const Case cases[] = {
        {{}, true},
        {{"--windowed"}, true},
        {{"--until", "5"}, true},
        {{"--no-launcher"}, false},
        {{"--size", "1024x768"}, false},
        {{"--16bit"}, false},
        {{"--mono"}, false},
        {{"--silent"}, false},
        {{"--capture", "out"}, false},
        {{"--record", "show.mp4"}, false},
        {{"--start", "5"}, false},
        {{"--tool"}, false},
        {{"--stats"}, true},
        {{"--windowed", "--mono", "--until", "5"}, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"zumaro"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // The trace names only the first option, so the last case appears as --windowed, like the
        // second one.
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "no option");
        // Must come before the parse: the assertion below demands Run, and a refused --record
        // would end the test there.
        if (refusedHere(c.args)) continue;
        DemoSettings s;
        RunOptions o;
        ASSERT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), sizeAllowed, s, o),
                  CommandLineResult::Run);
        EXPECT_EQ(o.launcher, c.launcher);
    }
}
