// orvl-play FILE [--disk|--silent] [--mono|--half|--quarter|--8bit|--gapless]
// Plays an MPEG audio file through the sound device, into output.wav (--disk) or nowhere
// (--silent), showing the time played against the stream's length.
#include "sound/mpeg/mpeg_header.h"
#include "sound/mpeg/stream_walker.h"
#include "sound/orvalis.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBufferSize = 45000;
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr double kProgressInterval = 0.25; // seconds between progress lines

struct Options {
    const char* file = nullptr;
    OutputDriver* driver = nullptr; // null: the sound device
    int flags = 0;
};

int usage() {
    std::fprintf(stderr, "usage: orvl-play FILE [--disk|--silent] "
                         "[--mono|--half|--quarter|--8bit|--gapless]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    struct Flag {
        const char* name;
        int flags;
    };
    const Flag flags[] = {{"--mono", ORVL_MPG_MIX},
                          {"--half", ORVL_MPG_HALF_RATE},
                          {"--quarter", ORVL_MPG_QUARTER_RATE},
                          {"--8bit", ORVL_MPG_8BIT},
                          {"--gapless", ORVL_MPG_GAPLESS}};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool known = false;
        for (const Flag& flag : flags) {
            if (std::strcmp(arg, flag.name) == 0) {
                options.flags |= flag.flags;
                known = true;
            }
        }
        if (known) continue;
        if (std::strcmp(arg, "--disk") == 0) {
            options.driver = &ORVL_Disk;
        } else if (std::strcmp(arg, "--silent") == 0) {
            options.driver = &ORVL_NoSound;
        } else if (arg[0] == '-' || options.file) {
            return false;
        } else {
            options.file = arg;
        }
    }
    return options.file != nullptr;
}

// What the stream is: seconds of sound and PCM bytes per second as the player outputs them.
struct StreamLength {
    double seconds = 0;
    double pcmBytesPerSecond = 0;
};

StreamLength measure(const char* path, int flags) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    StreamLength length;
    // The first frame, where the player finds it.
    mpeg::StreamWalker walker(mpeg::kMpegDecoderCodec);
    size_t at = 0;
    mpeg::WalkStep step{};
    while ((step = walker.next(bytes.data() + at, bytes.size() - at, true)).kind !=
           mpeg::WalkKind::Frame) {
        if (step.kind == mpeg::WalkKind::End) return length;
        at += step.bytes;
    }
    mpeg::FrameHeader h{};
    mpeg::parseFrameHeader(bytes.data() + at, bytes.size() - at, h);
    const int kbps = mpeg::bitRateOf(h);
    if (kbps > 0) length.seconds = (bytes.size() - at) * 8.0 / (kbps * 1000.0);
    const int channels = (flags & ORVL_MPG_MIX) ? 1 : mpeg::channelsOf(h);
    const int decimation = (flags & 3) == 3 ? 0 : flags & 3;
    const int sampleBytes = (flags & ORVL_MPG_8BIT) ? 1 : 2;
    length.pcmBytesPerSecond = double(mpeg::sampleRateOf(h) >> decimation) * channels * sampleBytes;
    return length;
}

void reportAndQuit(const char* message) {
    std::fprintf(stderr, "orvl-play: %s\n", message);
    std::exit(1);
}

void showProgress(double played, double total, bool last) {
    std::printf("\r%7.1f s / %.1f s", played, total);
    if (last) std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return usage();
    const StreamLength length = measure(options.file, options.flags);

    ORVL_SetErrorHandler(reportAndQuit);
    ORVL_Init(ORVL_FLAG_FATAL);
    if (options.driver) ORVL_SetDriver(options.driver);
    ORVL_PrepareMPG(options.file, 0, options.flags, kBufferSize, ORVL_INPUT_FILE);

    // The sound device plays in real time, so the clock tells how far it got; the file and
    // silent drivers take everything at once, so the bytes decoded do.
    const bool realTime = options.driver == nullptr;
    const bool interactive = isatty(STDOUT_FILENO);
    const auto start = std::chrono::steady_clock::now();
    auto played = [&] {
        if (realTime) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        return length.pcmBytesPerSecond > 0 ? ORVL_GetBytesDecoded() / length.pcmBytesPerSecond : 0;
    };
    double lastShown = -kProgressInterval;
    ORVL_PlayMPG();
    while (ORVL_Poll() != ORVL_STREAM_FINISHED) {
        if (interactive && played() - lastShown >= kProgressInterval) {
            lastShown = played();
            showProgress(lastShown, length.seconds, false);
        }
        if (realTime) std::this_thread::sleep_for(kPollInterval);
    }
    const int damaged = ORVL_GetSkippedBytes();
    ORVL_FreeMPG(); // lets the device play out what it still holds
    showProgress(played(), length.seconds, true);
    if (damaged > 0)
        std::fprintf(stderr, "orvl-play: %s: damaged: %d bytes skipped, silence in their place\n",
                     options.file, damaged);
    ORVL_Uninit();
    return 0;
}
