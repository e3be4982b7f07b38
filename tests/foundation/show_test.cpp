// Whole runs of the demo window on the headless GL driver: keys, screenshots, tear-down,
// the multitexture check and capture.
#include "app/capture.h"
#include "app/demo_settings.h"
#include "app/demo_window.h"
#include "app/run_show.h"
#include "data/byte_source.h"
#include "data/gtz_archive.h"
#include "platform/events.h"
#include "platform/frame.h"
#include "platform/gl_context.h"
#include "platform/gl_table.h"
#include "platform/window.h"
#include "tests/show_directory.h"
#include "timing/clock.h"
#include "timing/show_times.h"
#include "tools/gtz/gtz_writer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>


namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Whole byte values, divided by 255 when drawn, so that a screenshot can be compared byte for
// byte.
constexpr unsigned char kMarkRed = 200;
constexpr unsigned char kMarkGreen = 10;
constexpr unsigned char kMarkBlue = 20;

// Counts the passes of one run. It must be 0 before each run, because the tasks below inject their
// keys only on pass 0; without them nothing would end the show.
int g_passes = 0;
std::vector<double> g_showTimes;

// Black frame with the top-left quarter marked: a file read upside down starts black.
void drawMarkedFrame(TaskList*, int) {
    if (g_passes++ == 0) {
        // Escape is queued after the three Space releases, so the show is still running when the
        // screenshots are asked for.
        for (int shot = 0; shot < 3; ++shot)
            platform::injectKeyRelease(platform::Key::Space);
        platform::injectKeyRelease(platform::Key::Escape);
    }
    clearFrame();
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so starting at y = 240 and going up 240 rows covers the top
    // half; x from 0 to 320 makes it the left quarter.
    glScissor(0, kHeight / 2, kWidth / 2, kHeight - kHeight / 2);
    glClearColor(kMarkRed / 255.0f, kMarkGreen / 255.0f, kMarkBlue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor, so leaving it on would confine later clears to this quarter.
    glDisable(GL_SCISSOR_TEST);
    presentFrame();
}

void pressEscapeOnce(TaskList*, int) {
    if (g_passes++ == 0) platform::injectKeyRelease(platform::Key::Escape);
}

// Records the show time each pass sees, after the show's own frame of the pass.
void recordShowTime(TaskList*, int) { g_showTimes.push_back(showTime()); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string rather than an error, so callers check
    // the size or emptiness where it matters.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own show directory and default settings. The show takes its input from
// globals (demoSettings, runOptions, showExtraTask), so a value left over from one test would
// change the next.
class ShowRun : public testing::Test {
  protected:
    void SetUp() override {
        directory_ = std::make_unique<ShowDirectory>("zumaro_show_", ZUMARO_ARCHIVE);
        demoSettings = DemoSettings();
        demoSettings.width = kWidth;
        demoSettings.height = kHeight;
        runOptions = RunOptions();
        g_passes = 0;
        g_showTimes.clear();
    }
    void TearDown() override {
        showExtraTask = nullptr;
        directory_.reset();
    }
    void runWindow(TaskFunction task) {
        // The task is set before the window exists. The window is local and is destroyed on
        // return, so checks made after this call see the state left by the tear-down.
        showExtraTask = task;
        DemoWindow window;
        window.runModal();
    }

    std::unique_ptr<ShowDirectory> directory_;
};

} // namespace

TEST_F(ShowRun, SpaceReleasesWriteScreenshotsAndEscapeTearsDown) {
    // Windowed, and full screen where the offscreen display has no 640 x 480 mode, so the
    // picture is letterboxed into the desktop.
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        demoSettings.fullScreen = fullScreen;
        // Without this the second run would inject no keys and would not receive its Escape.
        g_passes = 0;
        runWindow(drawMarkedFrame);

        EXPECT_GE(g_passes, 4);
        EXPECT_FALSE(showRunning);
        EXPECT_EQ(mainTaskList, nullptr);
        EXPECT_EQ(realGlTable().activeTexture, nullGlTable().activeTexture)
            << "the entry points looked up in the context went with it";
        EXPECT_EQ(platform::mainWindow(), nullptr);
        // A screenshot is bare RGB without a header: 640 * 3 = 1920 bytes a row, 921600 in all.
        const size_t rowBytes = kWidth * 3;
        for (int number = 0; number < 3; ++number) {
            const std::string shot = readFile("image" + std::to_string(number) + ".raw");
            // The size is asserted before the bytes are indexed, since a missing file reads as an
            // empty string.
            ASSERT_EQ(shot.size(), rowBytes * kHeight) << number;
            EXPECT_EQ(static_cast<unsigned char>(shot[0]), kMarkRed);
            EXPECT_EQ(static_cast<unsigned char>(shot[1]), kMarkGreen);
            EXPECT_EQ(static_cast<unsigned char>(shot[2]), kMarkBlue);
            // Byte 1920 * 479 starts the last row of the file, which must be the bottom of the
            // picture.
            EXPECT_EQ(shot[rowBytes * (kHeight - 1)], 0) << "bottom-left is black";
            // Byte 963 is the red of pixel 321, just inside the unmarked half, which starts at
            // pixel 320.
            EXPECT_EQ(shot[rowBytes / 2 + 3], 0) << "top row right half is black";
        }
        EXPECT_FALSE(fs::exists("image3.raw"));
        // The files are removed so that the full screen run cannot pass on the windowed run's
        // screenshots.
        for (int number = 0; number < 3; ++number)
            fs::remove("image" + std::to_string(number) + ".raw");
    }
}

TEST_F(ShowRun, EscapeAloneEndsTheShow) {
    demoSettings.fullScreen = false;
    runWindow(pressEscapeOnce);
    EXPECT_LT(showTime(), kNebuleuseEnd) << "the show ended in its first scene";
    EXPECT_FALSE(showRunning);
    EXPECT_EQ(platform::mainWindow(), nullptr);
}

TEST_F(ShowRun, MissingMultitextureEndsWithItsMessageAndStatus0) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    demoSettings.fullScreen = false;
    // The list leaves out GL_ARB_multitexture. It is set before the death test so that the child,
    // which runs the test again, has it too; the call after the death test undoes it for the tests
    // that follow.
    platform::overrideGlExtensions("GL_EXT_texture GL_ARB_texture_env_add");
    EXPECT_EXIT(runWindow(nullptr), testing::ExitedWithCode(0),
                "Fuck! Fuck Fuck!: No OpenGL GL_ARB_multitexture Extention !!!! Arg");
    platform::overrideGlExtensions(nullptr);
}

TEST_F(ShowRun, CaptureGivesTheSameFramesOnEveryRun) {
    // 1/32 is exact in binary, so adding up frame times brings in no rounding. Frames 0 to 3 lie
    // at 0 to 0.09375, below the end of 0.11; frame 4 at 0.125 does not.
    constexpr int kFps = 32;
    demoSettings.fullScreen = false;
    // Between the 3rd and the 4th frame's time: four passes, whatever the rounding.
    runOptions.untilSeconds = 0.11;
    std::vector<double> times[2];
    for (int run = 0; run < 2; ++run) {
        const std::string dir = "run" + std::to_string(run);
        ASSERT_TRUE(startCapture(dir.c_str(), kFps, kWidth, kHeight));
        g_showTimes.clear();
        // The clock is a global whose seconds survive a run, and a second init keeps them, so the
        // second run would otherwise start late.
        demoClock.elapsed = 0.0; // as in a fresh process
        runWindow(recordShowTime);
        stopCapture();
        times[run] = g_showTimes;
    }
    // One presented frame per pass, each 1/fps later than the one before.
    ASSERT_EQ(times[0].size(), 4u);
    // The extra task sees the time at the end of its frame: 0.03125 on pass 0 and 0.125 on pass 3.
    for (size_t pass = 0; pass < times[0].size(); ++pass)
        EXPECT_NEAR(times[0][pass], static_cast<double>(pass + 1) / kFps, 1e-9) << pass;
    EXPECT_EQ(times[0], times[1]);
    // Every file of the capture (frames, music) has the same bytes on both runs.
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("run0")) {
        const fs::path name = entry.path().filename();
        SCOPED_TRACE(name.string());
        const std::string first = readFile(entry.path());
        // Two unreadable files would compare equal as empty strings, so the first must have
        // content.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, readFile(fs::path("run1") / name));
        ++files;
    }
    // Every file of the first run has been matched by name in the second, so equal counts mean
    // that the second has no extra ones.
    EXPECT_EQ(files, std::distance(fs::directory_iterator("run1"), fs::directory_iterator()));
    for (int frame = 0; frame < 4; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        EXPECT_TRUE(fs::exists(fs::path("run0") / name)) << name;
    }
    EXPECT_FALSE(fs::exists("run0/frame_000004.png"));
}

namespace {

constexpr size_t kWavHeaderBytes = 44;
// Two channels of two bytes each: the size of one sample step in the WAV data.
constexpr size_t kStereo16Bytes = 4;
constexpr int64_t kRate = 44100;

// A stretch of the show to capture, in seconds. The start is included and the end is not.
struct Capture {
    int fps;
    double start;
    double until;
};

std::string frameName(int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return name;
}

// Frame numbers found in a directory, in rising order; the sort is needed because directory
// iteration promises none. Other files, such as output.wav, are passed over. The six digits after
// the prefix are read, so numbers must stay below 1000000.
std::vector<int64_t> framesIn(const fs::path& dir) {
    std::vector<int64_t> frames;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) == 0) frames.push_back(std::stoll(name.substr(6, 6)));
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

} // namespace

class CaptureRun : public ShowRun {
  protected:
    // The directory goes both to the run's options and to startCapture, which must succeed before
    // the window runs. An ASSERT that fails here leaves only this helper, and the calling test
    // carries on.
    void capture(const std::string& dir, const Capture& c) {
        demoSettings.fullScreen = false;
        runOptions.captureDir = dir;
        runOptions.startSeconds = c.start;
        runOptions.untilSeconds = c.until;
        ASSERT_TRUE(startCapture(dir.c_str(), c.fps, kWidth, kHeight));
        demoClock.elapsed = 0.0; // as in a fresh process
        runWindow(nullptr);
        stopCapture();
    }
};

TEST_F(CaptureRun, WavHoldsTheSoundOfTheFramesWritten) {
    // frame k covers [k/fps, (k + 1)/fps): frames from the first at or after the start to the
    // last before the end, and as many samples as their time
    struct Case {
        Capture capture;
        int64_t firstFrame;
        int64_t endFrame;
    };
    // At 7 fps from 0.5, frame 3 (0.43) is too early, so frame 4 (0.57) is the first. At 5 fps up
    // to 0.8, frame 4 falls exactly on the end and is left out, while an end of 0.9 keeps it.
    const Case cases[] = {
        {{2, 0.0, 1.0}, 0, 2}, {{30, 0.0, 1.0}, 0, 30}, {{7, 0.5, 1.0}, 4, 7},
        {{5, 0.0, 0.9}, 0, 5}, {{5, 0.1, 0.8}, 1, 4},   {{32, 0.0, 0.11}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capture.fps) + " fps from " +
                     std::to_string(c.capture.start) + " to " + std::to_string(c.capture.until));
        // The position in the table gives each case its own directory, so frames of one cannot be
        // counted in another.
        const std::string dir = "wav" + std::to_string(&c - cases);
        capture(dir, c.capture);
        std::vector<int64_t> expected;
        for (int64_t k = c.firstFrame; k < c.endFrame; ++k)
            expected.push_back(k);
        EXPECT_EQ(framesIn(dir), expected);
        const std::string wav = readFile(fs::path(dir) / "output.wav");
        // Both ends are rounded down to a sample and then subtracted, so stretches that follow
        // each other neither lose nor repeat one. At 7 fps, frames 4 to 7 give 44100 - 25200 =
        // 18900 samples; at 32 fps, frames 0 to 4 give 5512, not 5512.5.
        const int64_t samples =
            c.endFrame * kRate / c.capture.fps - c.firstFrame * kRate / c.capture.fps;
        EXPECT_EQ(static_cast<int64_t>(wav.size()),
                  static_cast<int64_t>(kWavHeaderBytes + samples * kStereo16Bytes));
    }
}

TEST_F(CaptureRun, StartingLaterGivesTheFramesAndSoundOfACaptureFromZero) {
    constexpr int kFps = 5;
    // The reference runs from 0 to the latest end in the list below, so it holds the frames and
    // sound of both later captures.
    capture("whole", {kFps, 0.0, 53.2});
    const std::string whole = readFile("whole/output.wav");
    // inside Nebuleuse, and inside the Neurones to Plans cross-over
    const Capture laters[] = {{kFps, 20.0, 20.6}, {kFps, 52.8, 53.2}};
    for (const Capture& later : laters) {
        SCOPED_TRACE(later.start);
        const std::string dir = "from" + std::to_string(static_cast<int>(later.start));
        capture(dir, later);
        const std::vector<int64_t> frames = framesIn(dir);
        ASSERT_FALSE(frames.empty());
        // Adding a half rounds to the nearest frame, which is the right one here because both
        // starts lie on a frame time: 20.0 gives 100 and 52.8 gives 264.
        EXPECT_EQ(frames.front(), static_cast<int64_t>(later.start * kFps + 0.5));
        for (int64_t frame : frames)
            EXPECT_EQ(readFile(fs::path(dir) / frameName(frame)),
                      readFile(fs::path("whole") / frameName(frame)))
                << frame;
        const std::string wav = readFile(fs::path(dir) / "output.wav");
        // Where the later capture's sound begins inside the whole one. At 5 fps a frame is exactly
        // 8820 samples, so frame 100 starts at 44 + 882000 * 4 = byte 3528044.
        const size_t from = kWavHeaderBytes + frames.front() * kRate / kFps * kStereo16Bytes;
        ASSERT_GE(whole.size(), from + wav.size() - kWavHeaderBytes);
        // Only the sound is compared. The headers are skipped, since the two files differ in
        // length.
        EXPECT_TRUE(wav.compare(kWavHeaderBytes, std::string::npos, whole, from,
                                wav.size() - kWavHeaderBytes) == 0)
            << "the sound from the start matches the whole capture's";
    }
}

TEST_F(CaptureRun, StatsGiveOneLinePerSceneAndATotalThatAddsUp) {
    runOptions.stats = true;
    // Capturing starts before the run, because the table is read from what the run prints to
    // stdout.
    testing::internal::CaptureStdout();
    capture("stats", {10, 30.0, 31.5}); // the end of Nebuleuse, the start of Neurones
    std::istringstream table(testing::internal::GetCapturedStdout());
    std::string header;
    // The header is taken as a whole line, as its column names contain spaces; the rows below are
    // split at white space.
    std::getline(table, header);
    for (const char* column : {"scene", "frames", "mean fps", "1% low fps", "worst ms", "cpu ms"})
        EXPECT_NE(header.find(column), std::string::npos) << column;
    std::map<std::string, long> frames;
    std::string scene;
    long count = 0;
    double mean = 0.0, low = 0.0, worst = 0.0, cpu = 0.0;
    // Reads rows of one word and five numbers and stops at the first text that does not fit, so a
    // scene name must be a single word.
    while (table >> scene >> count >> mean >> low >> worst >> cpu) {
        frames[scene] = count;
        EXPECT_GT(mean, 0.0) << scene;
        EXPECT_GE(worst, 0.0) << scene;
    }
    // Looking up an absent scene adds it with 0 frames, so a missing row fails here by its count.
    EXPECT_EQ(frames["Nebuleuse"], 6); // 30.0 to 30.5, the last before its end
    EXPECT_EQ(frames["Neurones"], 9);
    EXPECT_EQ(frames["total"], 15);
    // The three names above are in the map by now in any case, so a size of 3 means that no other
    // row was printed.
    EXPECT_EQ(frames.size(), 3u);
}

namespace {

// The show's archive rebuilt with `path` changed by `damage` (removed when it returns false).
std::vector<uint8_t> archiveWith(const std::string& path,
                                 const std::function<bool(std::vector<uint8_t>&)>& damage) {
    const std::string original = readFile(ZUMARO_ARCHIVE);
    ByteSource source(reinterpret_cast<const uint8_t*>(original.data()), original.size());
    GtzArchive archive;
    archive.readTree(source);
    // A named std::function, because the lambda calls itself for each subdirectory and needs a
    // name to refer to. `where` is the path so far with its closing backslash, which makes where +
    // name comparable with `path`.
    std::function<gtz::PackDirectory(GtzDirectory&, const std::string&)> pack =
        [&](GtzDirectory& directory, const std::string& where) {
            gtz::PackDirectory packed{directory.name, {}, {}};
            for (auto& entry : directory.files) {
                std::vector<uint8_t> bytes = entryBytes(*entry);
                // The damage is applied to a copy of the bytes, and only for the matching file.
                // Returning false leaves that file out; a path that matches nothing gives an
                // archive with all its files unchanged.
                if (where + entry->name == path && !damage(bytes)) continue;
                packed.files.push_back({entry->name, "", entry->time, bytes});
            }
            for (auto& child : directory.subdirectories)
                packed.subdirectories.push_back(pack(*child, where + child->name + "\\"));
            return packed;
        };
    std::vector<gtz::PackDirectory> top;
    for (auto& directory : archive.topLevel())
        top.push_back(pack(*directory, directory->name + "\\"));
    return gtz::writeContainer(top);
}

// Death tests match stderr against a regular expression, so the brackets, dots and backslashes in
// the messages must be taken literally.
std::string escaped(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (std::strchr("\\.()[]{}*+?^$|", c)) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace

// A damaged file ends the show at once with the fatal report (status 255) saying what is
// wrong with which file; a missing one says it is missing.
TEST_F(ShowRun, DamagedOrMissingMediaEndTheShowNamingTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string archive = readFile(ZUMARO_ARCHIVE);
    // Keeps the leading share of the archive's bytes, so 0.10 leaves the first tenth.
    const auto cut = [&](double share) {
        return std::vector<uint8_t>(archive.begin(), archive.begin() + archive.size() * share);
    };
    const std::string scene = "Datas\\meshes\\nebuleuse\\sc1.u3d";
    const std::string damagedScene = "Damaged scene file " + scene + " !!!";
    // a whole scene file with nothing in it, where a scene looks up its objects
    const std::string etoile = "Datas\\meshes\\etoile\\scene.u3d";
    const std::string colonne = "Datas\\meshes\\Colonne\\coldem.u3d";
    const auto emptyScene = [](std::vector<uint8_t>& b) {
        b = {0x06, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x0F};
        return true;
    };
    const std::string missing = "Zumaro.ZOB Missing ( like the desert miss the rain....) !!!";
    // Stops before the byte number. The match may lie anywhere in the output, so the exact
    // position is left unchecked.
    const std::string cutShort = "Zumaro.zob is damaged (unexpected end of stream at byte ";
    struct Fault {
        const char* what;
        std::vector<uint8_t> zob; // empty with `directory` unset: an empty file
        bool directory;
        std::string message;
    };
    // The first group breaks the archive itself, and the report names the archive. The scene cases
    // repack it whole around one changed file, so reading gets as far as that file and the report
    // names it instead.
    const Fault faults[] = {
        {"archive cut at 10 %", cut(0.10), false, cutShort},
        {"archive cut at 50 %", cut(0.50), false, cutShort},
        {"archive cut at 99 %", cut(0.99), false, cutShort},
        {"empty archive", {}, false, "Zumaro.zob is damaged (empty file) !!!"},
        {"a directory named like the archive", {}, true, missing},
        {"scene file cut to half",
         archiveWith(scene, [](std::vector<uint8_t>& b) { return b.resize(b.size() / 2), true; }),
         false, damagedScene},
        {"scene file cut to 64 bytes",
         archiveWith(scene, [](std::vector<uint8_t>& b) { return b.resize(64), true; }), false,
         damagedScene},
        {"scene file without its header",
         archiveWith(scene,
                     [](std::vector<uint8_t>& b) {
                         // Flipping every bit makes each of the first eight bytes differ from what
                         // it was, whatever its value.
                         for (size_t i = 0; i < 8; ++i)
                             b[i] ^= 0xFF;
                         return true;
                     }),
         false, damagedScene},
        {"scene file missing", archiveWith(scene, [](std::vector<uint8_t>&) { return false; }),
         false, " It's pas possible to ouvrir le fichier " + scene + " !!!"},
        {"Etoile's scene without its star", archiveWith(etoile, emptyScene), false,
         "Damaged scene file " + etoile + " (no object zarb) !!!"},
        {"Colonne's scene without its column", archiveWith(colonne, emptyScene), false,
         "Damaged scene file " + colonne + " (no object) !!!"},
    };
    demoSettings.fullScreen = false;
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // The previous case may have left a file or an empty directory under this name; remove
        // handles both.
        fs::remove("Zumaro.zob");
        if (fault.directory) {
            fs::create_directory("Zumaro.zob");
        } else {
            // The stream is a temporary, closed at the end of the statement, so the file is
            // complete before the show opens it.
            std::ofstream(directory_->path() / "Zumaro.zob", std::ios::binary)
                .write(reinterpret_cast<const char*>(fault.zob.data()),
                       static_cast<std::streamsize>(fault.zob.size()));
        }
        EXPECT_EXIT(runWindow(nullptr), testing::ExitedWithCode(255), escaped(fault.message));
    }
}

// --until T keeps the frames whose time k/fps is below T, and --start T begins at the first
// frame not before T, with the same rule at every T and rate (times given in decimals exact).
TEST(FilmFrames, TheFirstFrameAtOrAfterATime) {
    struct Case {
        double seconds;
        int fps;
        int64_t frame;
    };
    // 0.11 * 32 = 3.52 goes up to 4 and 20.01 * 5 = 100.05 to 101, while a time on a frame keeps
    // it: 52.8 * 30 is 1584, and rounding in the product must not push it to 1585. 1.0 / 3 at 3
    // fps has to give 1 although a third has no exact double.
    const Case cases[] = {{35.0, 5, 175},  {60.0, 5, 300},           {100.0, 5, 500},
                          {0.11, 32, 4},   {52.8, 30, 1584},         {0.1, 10, 1},
                          {0.7, 10, 7},    {kShowSeconds, 30, 5936}, {0.0, 30, 0},
                          {20.01, 5, 101}, {1.0 / 3, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(firstFrameAtOrAfter(c.seconds, c.fps), c.frame) << c.seconds << " s at " << c.fps;
}
