// Recording the show as a video: the file read back through FFmpeg's libraries against a
// capture of the same stretch, and the ways a recording fails.
#include "app/demo_app.h"
#include "app/demo_settings.h"
#include "app/video_file.h"
#include "tests/show_directory.h"
#include "timing/clock.h"
#include "video_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRgbBytesPerPixel = 3;
constexpr size_t kWavHeaderBytes = 44;
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr int kRate = 44100;
constexpr int kAacFrame = 1024;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// RGB, rows top first; empty when the file cannot be read.
std::vector<uint8_t> readPng(const fs::path& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return pixels;
}

// Peak signal to noise of `b` against `a`, in decibels.
double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double squares = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        squares += (a[i] - b[i]) * (a[i] - b[i]);
    const double mean = squares / static_cast<double>(a.size());
    return mean == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mean);
}

// How alike two signals are, from -1 to 1, over their common length, `b` taken `shift`
// values later.
double correlation(const std::vector<float>& a, const std::vector<float>& b, long shift) {
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (long i = std::max(0L, -shift); i < static_cast<long>(a.size()); ++i) {
        const long j = i + shift;
        if (j >= static_cast<long>(b.size())) break;
        ab += a[i] * b[j];
        aa += a[i] * a[i];
        bb += b[j] * b[j];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

struct Match {
    long lag; // sample frames
    double correlation;
};

// The lag of stereo `b` behind stereo `a`, within `most` sample frames either way, at which
// they are most alike.
Match bestLag(const std::vector<float>& a, const std::vector<float>& b, long most) {
    Match best{0, -1.0};
    for (long lag = -most; lag <= most; ++lag) {
        const double c = correlation(a, b, lag * 2);
        if (c > best.correlation) best = {lag, c};
    }
    return best;
}

std::vector<float> wavSamples(const fs::path& path) {
    const std::string wav = readFile(path);
    std::vector<float> samples;
    for (size_t i = kWavHeaderBytes; i + 1 < wav.size(); i += 2)
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(wav[i]) |
                                               static_cast<uint8_t>(wav[i + 1]) << 8) *
                          kSampleScale);
    return samples;
}

class RecordRun : public testing::Test {
  protected:
    // The program with these options, in this process, as from a fresh start.
    int runProgram(std::vector<const char*> args) {
        demoSettings = DemoSettings();
        runOptions = RunOptions();
        demoClock.elapsed = 0.0;
        args.insert(args.begin(), "zumaro");
        return runDemoApp(static_cast<int>(args.size()), args.data());
    }

    ShowDirectory directory_{"zumaro_record_", ZUMARO_ARCHIVE};
};

} // namespace

TEST_F(RecordRun, AVideoHoldsTheCapturedFramesAndSound) {
    // A second of Nebuleuse at 10 fps: pictures between bars at the sides or above and below,
    // drawn at the size or larger. An MP4's edit list trims the AAC encoder's priming and
    // padding; Matroska has none, so its sound track starts 1024 samples before the pictures
    // and ends up to 1024 after them, in time with them all the same.
    struct Clip {
        const char* file;
        const char* size;
        const char* supersample;
        int width, height;
        int left, top;     // the picture's corner in the frame
        double soundSlack; // seconds
    };
    const Clip clips[] = {
        {"clip.mp4", "400x240", "2", 400, 240, 40, 0, 1e-3},
        {"clip.mkv", "240x240", "1", 240, 240, 0, 30, 2.0 * kAacFrame / kRate},
    };
    constexpr int kFrames = 10;
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.file);
        const std::vector<const char*> stretch = {
            "--size",  clip.size, "--supersample", clip.supersample, "--fps", "10", "--start", "20",
            "--until", "21"};
        std::vector<const char*> record = {"--record", clip.file};
        record.insert(record.end(), stretch.begin(), stretch.end());
        testing::internal::CaptureStderr();
        ASSERT_EQ(runProgram(record), 0);
        const std::string progress = testing::internal::GetCapturedStderr();
        EXPECT_NE(progress.find("recording: frame 10 of 10 (100.0 %)"), std::string::npos)
            << progress;
        EXPECT_FALSE(fs::exists(std::string(clip.file) + ".part"));
        std::vector<const char*> capture = {"--capture", "frames"};
        capture.insert(capture.end(), stretch.begin(), stretch.end());
        ASSERT_EQ(runProgram(capture), 0);

        VideoContents video;
        std::string error;
        ASSERT_TRUE(readVideo(clip.file, video, error)) << error;
        EXPECT_EQ(video.streams, 2);
        EXPECT_EQ(video.videoCodec, "h264");
        EXPECT_EQ(video.pixelFormat, "yuv420p");
        EXPECT_EQ(video.width, clip.width);
        EXPECT_EQ(video.height, clip.height);
        EXPECT_DOUBLE_EQ(video.fps, 10.0);
        EXPECT_EQ(video.pictures, kFrames);
        EXPECT_NEAR(video.videoSeconds, 1.0, 1e-3);
        EXPECT_EQ(video.audioCodec, "aac");
        EXPECT_EQ(video.channels, 2);
        EXPECT_EQ(video.rate, kRate);
        EXPECT_NEAR(video.audioSeconds, 1.0, clip.soundSlack);

        // the first picture is the capture's first frame, but for the encoder's loss
        int width = 0, height = 0;
        const std::vector<uint8_t> png = readPng("frames/frame_000200.png", &width, &height);
        ASSERT_EQ(width, clip.width);
        ASSERT_EQ(height, clip.height);
        ASSERT_EQ(video.first.size(), png.size());
        EXPECT_GT(psnr(png, video.first), 35.0);
        // black bars in the capture, the show between them
        const auto pixel = [&](int x, int y) {
            const uint8_t* p = &png[(static_cast<size_t>(y) * width + x) * kRgbBytesPerPixel];
            return p[0] + p[1] + p[2];
        };
        if (clip.left > 0) {
            EXPECT_EQ(pixel(clip.left - 1, height / 2), 0);
        }
        if (clip.top > 0) {
            EXPECT_EQ(pixel(width / 2, clip.top - 1), 0);
        }
        int lit = 0;
        for (int y = clip.top; y < height - clip.top; ++y)
            for (int x = clip.left; x < width - clip.left; ++x)
                lit += pixel(x, y) > 0;
        EXPECT_GT(lit, 0) << "the picture shows something";

        // the sound is the capture's, but for the encoder's loss, in time with the pictures
        // (within the millisecond Matroska's times are counted in)
        const std::vector<float> wav = wavSamples("frames/output.wav");
        EXPECT_EQ(wav.size(), static_cast<size_t>(kRate * 2));
        EXPECT_NEAR(static_cast<double>(video.sound.size()), static_cast<double>(wav.size()),
                    kAacFrame * 2);
        const Match match = bestLag(wav, video.sound, kAacFrame);
        EXPECT_LE(std::abs(match.lag), kRate / 1000) << match.lag;
        EXPECT_GT(match.correlation, 0.95);

        // an MP4 starts with its index, before the pictures
        if (std::string(clip.file).find(".mp4") != std::string::npos) {
            const std::string bytes = readFile(clip.file);
            EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
        }
        fs::remove_all("frames");
    }
}

// A recording that cannot be made ends the program with a reason on stderr and a failing
// status, and leaves no file under the name asked for, nor a part of one.
TEST_F(RecordRun, FailuresEndTheProgramWithAReasonAndNoFile) {
    std::ofstream("plain.txt") << "a file, not a folder";
    fs::create_directory("folder.mp4");
    // the file may not grow beyond 64 blocks of 512 bytes (writing more fails, no signal)
    const std::string smallFiles = "ulimit -f 64; trap '' XFSZ; ";
    struct Failure {
        std::string shell; // before the program on the command line
        std::vector<const char*> args;
        const char* file; // the video asked for
        int status;
        const char* message;
    };
    const Failure failures[] = {
        {"",
         {"--record", "missing/show.mp4"},
         "missing/show.mp4",
         255,
         "No such file or directory"},
        {"", {"--record", "plain.txt/show.mp4"}, "plain.txt/show.mp4", 255, "Not a directory"},
        {"", {"--record", "folder.mp4"}, nullptr, 255, "folder.mp4 is a directory"},
        {"", {"--record", "show.avi"}, "show.avi", 2, "ending in .mp4 or .mkv"},
        {"", {"--record", "show.mp4", "--supersample", "0"}, "show.mp4", 2, "from 1 to 4"},
        {"", {"--record", "show.mp4", "--supersample", "5"}, "show.mp4", 2, "from 1 to 4"},
        {"", {"--record", "show.mp4", "--size", "641x480"}, "show.mp4", 2, "even numbers"},
        {"", {"--record", "show.mp4", "--size", "16x12"}, "show.mp4", 2, "from 32x32 to 8192x8192"},
        {"",
         {"--record", "show.mp4", "--capture", "out"},
         "show.mp4",
         2,
         "--capture cannot go with"},
        // a write refused halfway through the show
        {smallFiles,
         {"--record", "show.mp4", "--start", "20", "--until", "30"},
         "show.mp4",
         255,
         "Cannot write show.mp4: File too large"},
        // larger than the GL driver draws: found once the show has started
        {"",
         {"--record", "show.mp4", "--size", "8192x6144", "--supersample", "4"},
         "show.mp4",
         255,
         "picture is larger than the GL driver draws"},
    };
    for (const Failure& failure : failures) {
        std::string line = failure.shell + ZUMARO_PROGRAM;
        for (const char* arg : failure.args)
            line += std::string(" ") + arg;
        SCOPED_TRACE(line);
        const int status = std::system((line + " >/dev/null 2>stderr.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), failure.status);
        const std::string stderrText = readFile("stderr.txt");
        EXPECT_NE(stderrText.find(failure.message), std::string::npos) << stderrText;
        if (failure.file) {
            EXPECT_FALSE(fs::exists(failure.file));
            EXPECT_FALSE(fs::exists(std::string(failure.file) + ".part"));
        }
    }
}

TEST(VideoFile, AFileThatCannotBeMadeOrFinishedLeavesNothing) {
    const fs::path dir =
        fs::temp_directory_path() / ("zumaro_video_file_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "clip.mp4").string();
    VideoSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.fps = 10;
    const std::vector<uint8_t> grey(64 * 48 * kRgbBytesPerPixel, 128);
    {
        SCOPED_TRACE("an encoder this FFmpeg lacks");
        VideoSettings missing = settings;
        missing.videoEncoder = "no-such-encoder";
        VideoFile video;
        EXPECT_FALSE(video.open(path, missing));
        EXPECT_NE(video.error().find("no-such-encoder"), std::string::npos) << video.error();
        EXPECT_FALSE(video.isOpen());
    }
    EXPECT_FALSE(fs::exists(path + ".part"));
    {
        SCOPED_TRACE("dropped before the end");
        VideoFile video;
        ASSERT_TRUE(video.open(path, settings)) << video.error();
        EXPECT_TRUE(fs::exists(path + ".part"));
        EXPECT_TRUE(video.writePicture(grey.data())) << video.error();
    }
    EXPECT_FALSE(fs::exists(path + ".part"));
    EXPECT_FALSE(fs::exists(path));
    {
        SCOPED_TRACE("finished");
        VideoFile video;
        ASSERT_TRUE(video.open(path, settings)) << video.error();
        EXPECT_TRUE(video.writePicture(grey.data())) << video.error();
        EXPECT_TRUE(video.finish()) << video.error();
    }
    EXPECT_FALSE(fs::exists(path + ".part"));
    VideoContents contents;
    std::string error;
    ASSERT_TRUE(readVideo(path, contents, error)) << error;
    EXPECT_EQ(contents.pictures, 1);
    EXPECT_EQ(contents.streams, 1) << "no sound track was added";
    fs::remove_all(dir);
}
