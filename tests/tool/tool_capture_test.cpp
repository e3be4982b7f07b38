// The tool mode played from scripts in capture mode: what a seek, a loop and a pause show and
// sound like, frame for frame, against the show captured straight.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFps = 10;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// 16-bit samples of a WAV file, and its rate.
struct Sound {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;

    int64_t frames() const {
        return channels ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
    // The samples of frames [from, from + count).
    std::vector<int16_t> stretch(int64_t from, int64_t count) const {
        const auto begin = samples.begin() + from * channels;
        return std::vector<int16_t>(begin, begin + count * channels);
    }
};

uint32_t le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

Sound readWav(const fs::path& path) {
    const std::string bytes = readFile(path);
    Sound sound;
    constexpr size_t kRiffHeader = 12, kChunkHeader = 8;
    for (size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        const size_t body = at + kChunkHeader;
        if (id == "fmt ") {
            sound.channels = static_cast<uint8_t>(bytes[body + 2]);
            sound.rate = static_cast<int>(le32(bytes, body + 4));
        } else if (id == "data") {
            const size_t length = std::min<size_t>(size, bytes.size() - body);
            sound.samples.resize(length / 2);
            std::memcpy(sound.samples.data(), bytes.data() + body, sound.samples.size() * 2);
        }
        at = body + size + (size & 1);
    }
    return sound;
}

// One run of the program capturing at 10 fps, 160 x 120, in a folder of its own.
class Film {
  public:
    Film(const std::string& name, const std::string& options, const std::string& keys = "")
        : dir_(fs::path(testing::TempDir()) / ("tool-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string command = "cd '" + fs::path(ZUMARO_ARCHIVE).parent_path().string() +
                              "' && '" ZUMARO_PROGRAM "' --size 160x120 --capture '" +
                              dir_.string() + "' --fps " + std::to_string(kFps) + " " + options;
        if (!keys.empty()) {
            std::ofstream(dir_ / "keys.txt") << keys;
            command += " --keys '" + (dir_ / "keys.txt").string() + "'";
        }
        ran_ = std::system((command + " > /dev/null").c_str()) == 0;
    }
    ~Film() { fs::remove_all(dir_); }
    Film(const Film&) = delete;
    Film& operator=(const Film&) = delete;

    bool ran() const { return ran_; }
    // The PNG file of frame `number`; empty when there is none.
    std::string frame(int number) const {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", number);
        return readFile(dir_ / name);
    }
    Sound sound() const { return readWav(dir_ / "output.wav"); }

  private:
    fs::path dir_;
    bool ran_ = false;
};

// The RGB rows of a PNG file's bytes, top first; empty when they cannot be read.
std::vector<uint8_t> rgbOf(const std::string& png, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgb;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return rgb;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
    *height = static_cast<int>(image.height);
    return rgb;
}

// Frames [from, from + count) of `tool` are frames [startFrame, ...) of `straight`.
void expectSameFrames(const Film& tool, int from, const Film& straight, int startFrame, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string shown = tool.frame(from + i);
        ASSERT_FALSE(shown.empty()) << "no frame " << from + i;
        ASSERT_EQ(shown, straight.frame(startFrame + i))
            << "frame " << from + i << " is not frame " << startFrame + i << " of the straight run";
    }
}

// Seeks and a later start play hidden frames, which skip the drawing's work: what they leave
// must be what drawn frames leave.
TEST(ToolCapture, ALaterStartShowsTheFramesOfTheShowFromZero) {
    struct Case {
        const char* start;
        const char* until;
        int firstFrame;
    };
    const Case cases[] = {{"1.5", "3", 15}, {"31.5", "33", 315}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const Film later(std::string("later-") + c.start,
                         std::string("--silent --start ") + c.start + " --until " + c.until);
        ASSERT_TRUE(later.ran());
        const Film whole(std::string("whole-") + c.start,
                         std::string("--silent --until ") + c.until);
        ASSERT_TRUE(whole.ran());
        expectSameFrames(later, c.firstFrame, whole, c.firstFrame, 15);
    }
}

TEST(ToolCapture, ASeekLandsOnTheFrameALaterStartGives) {
    struct Case {
        const char* name;
        const char* keys;  // a seek at a whole second, then the end
        int firstAfter;    // the first frame written after the seek
        const char* start; // where the seek lands, as --start
        int startFrame;    // that start's first frame
    };
    const Case cases[] = {
        // forwards from where the show stands: 1.9 + 1
        {"right", "2 Right\n4 Escape\n", 20, "2.9", 29},
        // backwards, from show time 0 again: 2.9 - 1
        {"left", "3 Left\n5 Escape\n", 30, "1.9", 19},
        // ten seconds on: 0.9 + 10
        {"pagedown", "1 PageDown\n3 Escape\n", 10, "10.9", 109},
        // the third scene's start
        {"scene", "1 3\n3 Escape\n", 10, "53.59", 536},
        // to the last scene (169.836: frame 1699), ten frames on from 170.8 ten seconds back
        {"back", "1 0\n2 PageUp\n4 Escape\n", 20, "160.8", 1608},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Film tool(std::string("seek-") + c.name, "--silent", c.keys);
        ASSERT_TRUE(tool.ran());
        const Film straight(std::string("start-") + c.name,
                            std::string("--silent --start ") + c.start + " --until " +
                                std::to_string(std::atof(c.start) + 2.0));
        ASSERT_TRUE(straight.ran());
        expectSameFrames(tool, c.firstAfter, straight, c.startFrame, 2 * kFps - 1);
    }
}

TEST(ToolCapture, TheTimelineCoversTheBottomOfThePictureUntilF1HidesIt) {
    const Film tool("timeline", "--silent --tool", "0.5 F1\n1 Escape\n");
    ASSERT_TRUE(tool.ran());
    const Film straight("timeline-straight", "--silent --until 1");
    ASSERT_TRUE(straight.ran());
    // the timeline's band is 62 rows high in a picture of 160 x 120
    constexpr int kBandRows = 62;
    for (int shown = 0; shown < 5; ++shown) {
        SCOPED_TRACE(shown);
        int height = 0;
        const std::vector<uint8_t> overlaid = rgbOf(tool.frame(shown), &height);
        const std::vector<uint8_t> show = rgbOf(straight.frame(shown), &height);
        ASSERT_FALSE(show.empty());
        ASSERT_EQ(overlaid.size(), show.size());
        const size_t above = show.size() / height * (height - kBandRows);
        EXPECT_TRUE(std::equal(show.begin(), show.begin() + above, overlaid.begin()))
            << "the picture above the timeline is the show's";
        EXPECT_FALSE(std::equal(show.begin() + above, show.end(), overlaid.begin() + above))
            << "no timeline";
    }
    expectSameFrames(tool, 5, straight, 5, 5);
}

TEST(ToolCapture, ALoopPlaysTheSameFramesAgain) {
    // [ at 0.5 takes the shown frame 0.4, ] at 1.5 the frame 1.4: frames 4 to 13 again and again
    const Film tool("loop", "--silent", "0.5 [\n1.5 ]\n1.5 L\n4 Escape\n");
    ASSERT_TRUE(tool.ran());
    constexpr int kLoopFrames = 10;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        expectSameFrames(tool, 5 + round * kLoopFrames, tool, 4, kLoopFrames);
    }
    EXPECT_TRUE(tool.frame(40).empty()) << "Escape at 4 s ends the film after its frame 39";
}

TEST(ToolCapture, APauseHoldsThePictureAndTheSound) {
    // P at 1 s: frame 10 is shown, then held until P at 2 s; the show goes on with its frame 11
    const Film tool("pause", "", "1 P\n2 P\n3 Escape\n");
    ASSERT_TRUE(tool.ran());
    const Film straight("straight", "--until 3");
    ASSERT_TRUE(straight.ran());
    expectSameFrames(tool, 0, straight, 0, 11);
    for (int held = 11; held < 20; ++held)
        EXPECT_EQ(tool.frame(held), straight.frame(10)) << "held frame " << held;
    expectSameFrames(tool, 20, straight, 11, 10);

    const Sound paused = tool.sound();
    const Sound played = straight.sound();
    ASSERT_GT(played.rate, 0);
    ASSERT_EQ(paused.rate, played.rate);
    ASSERT_EQ(paused.channels, played.channels);
    const int64_t perFrame = played.rate / kFps;
    ASSERT_EQ(paused.frames(), 30 * perFrame);
    EXPECT_EQ(paused.stretch(0, 11 * perFrame), played.stretch(0, 11 * perFrame));
    const std::vector<int16_t> silence(9 * perFrame * played.channels, 0);
    EXPECT_EQ(paused.stretch(11 * perFrame, 9 * perFrame), silence);
    EXPECT_EQ(paused.stretch(20 * perFrame, 10 * perFrame),
              played.stretch(11 * perFrame, 10 * perFrame));
}

} // namespace
