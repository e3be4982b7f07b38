// Recording a stretch of the show as a video in one step (--record) against the two steps it
// replaces: a capture of the same stretch (a PNG per frame and the WAV) and the ffmpeg program
// encoding them with the same encoders and settings. Both sides run as their own processes,
// rounds alternating so that both see the same machine load; each side's time is the wall
// clock from its first process's start to its last one's end.
//
//   record_bench [--rounds N] [--start T] [--until T] [--size WxH] [--fps N]
//
// Prints each round, the best and the median of each side, the files' sizes and the ratio
// record / (capture + ffmpeg) of the bests.
#include "bench/round_times.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultRounds = 3;
constexpr const char* kPreset = "veryfast";
constexpr const char* kCrf = "18";
constexpr const char* kSoundBitRate = "192k";
constexpr const char* kFfmpeg = "ffmpeg";

using SteadyClock = std::chrono::steady_clock;

struct Stretch {
    std::string start = "111";
    std::string until = "121";
    std::string size = "1280x720";
    std::string fps = "30";
};

// Runs a program (looked up in PATH) with its output thrown away; its exit status, or -1.
int run(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        argv.push_back(nullptr);
        execvp(argv[0], const_cast<char* const*>(argv.data()));
        std::_Exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void mustRun(const std::vector<std::string>& args) {
    if (run(args) == 0) return;
    std::string line;
    for (const std::string& arg : args)
        line += arg + " ";
    std::fprintf(stderr, "record_bench: failed: %s\n", line.c_str());
    std::exit(EXIT_FAILURE);
}

std::vector<std::string> showOptions(const Stretch& s) {
    return {"--size", s.size, "--fps", s.fps, "--start", s.start, "--until", s.until};
}

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

double recordOnce(const Stretch& s, const fs::path& video) {
    std::vector<std::string> args = {ZUMARO_PROGRAM, "--record", video.string(), "--crf",
                                     kCrf,           "--preset", kPreset};
    for (const std::string& option : showOptions(s))
        args.push_back(option);
    const SteadyClock::time_point start = SteadyClock::now();
    mustRun(args);
    return secondsSince(start);
}

double captureAndEncodeOnce(const Stretch& s, const fs::path& frames, const fs::path& video) {
    fs::remove_all(frames);
    std::vector<std::string> capture = {ZUMARO_PROGRAM, "--capture", frames.string()};
    for (const std::string& option : showOptions(s))
        capture.push_back(option);
    // the first frame's number: the first at or after the start
    const long first =
        static_cast<long>(std::ceil(std::atof(s.start.c_str()) * std::atoi(s.fps.c_str()) - 1e-6));
    const std::vector<std::string> encode = {kFfmpeg,
                                             "-loglevel",
                                             "error",
                                             "-y",
                                             "-framerate",
                                             s.fps,
                                             "-start_number",
                                             std::to_string(first),
                                             "-i",
                                             (frames / "frame_%06d.png").string(),
                                             "-i",
                                             (frames / "output.wav").string(),
                                             "-c:v",
                                             "libx264",
                                             "-preset",
                                             kPreset,
                                             "-crf",
                                             kCrf,
                                             "-pix_fmt",
                                             "yuv420p",
                                             "-c:a",
                                             "aac",
                                             "-b:a",
                                             kSoundBitRate,
                                             "-movflags",
                                             "+faststart",
                                             video.string()};
    const SteadyClock::time_point start = SteadyClock::now();
    mustRun(capture);
    mustRun(encode);
    return secondsSince(start);
}

void usage() {
    std::fprintf(stderr, "usage: record_bench [--rounds N] [--start T] [--until T] [--size WxH] "
                         "[--fps N]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    int rounds = kDefaultRounds;
    Stretch stretch;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) usage();
        if (arg == "--rounds") {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--start") {
            stretch.start = argv[++i];
        } else if (arg == "--until") {
            stretch.until = argv[++i];
        } else if (arg == "--size") {
            stretch.size = argv[++i];
        } else if (arg == "--fps") {
            stretch.fps = argv[++i];
        } else {
            usage();
        }
    }
    if (run({kFfmpeg, "-version"}) != 0) {
        std::fprintf(stderr, "record_bench: the ffmpeg program is needed "
                             "(scripts/ensure-deps.sh deps-bench.txt)\n");
        return EXIT_FAILURE;
    }
    if (chdir(ZUMARO_BUILD_DIR) != 0) return EXIT_FAILURE;
    const fs::path work = fs::temp_directory_path() / ("record_bench_" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path recorded = work / "recorded.mp4";
    const fs::path encoded = work / "encoded.mp4";
    std::printf("%s to %s s of the show at %s and %s fps, x264 preset %s, crf %s; %d rounds\n",
                stretch.start.c_str(), stretch.until.c_str(), stretch.size.c_str(),
                stretch.fps.c_str(), kPreset, kCrf, rounds);
    std::vector<double> records;
    std::vector<double> captures;
    for (int round = 0; round < rounds; ++round) {
        records.push_back(recordOnce(stretch, recorded));
        captures.push_back(captureAndEncodeOnce(stretch, work / "frames", encoded));
        std::printf("round %d: --record %7.2f s, --capture + ffmpeg %7.2f s\n", round + 1,
                    records.back(), captures.back());
        std::fflush(stdout);
    }
    std::printf("--record:           best %7.2f s, median %7.2f s, file %8.2f MB\n", best(records),
                median(records), fs::file_size(recorded) / 1e6);
    std::printf("--capture + ffmpeg: best %7.2f s, median %7.2f s, file %8.2f MB\n", best(captures),
                median(captures), fs::file_size(encoded) / 1e6);
    std::printf("ratio (--record / --capture + ffmpeg, bests): %.2f\n",
                best(records) / best(captures));
    fs::remove_all(work);
    return 0;
}
