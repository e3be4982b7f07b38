// The tool mode's seeks as it reports them (from the key to the first frame shown at the
// target: wall clock and the show thread's processor time), against a fresh start of the
// program at the same show time (--start, up to its end a moment later), both in the same run.
//
// Each round plays one session in real time in a window (run it with SDL_VIDEODRIVER=offscreen
// on a headless machine) and one captured at 30 fps, from keys in a script: to the last scene,
// twenty seconds on to 189.8 s, back to Couple's start (111.5 s), ten seconds back (101.5 s),
// ten seconds on. In real time every seek starts the show again from 0 and plays it hidden up
// to its target; a capture plays forwards from where it stands. Prints each round, the best
// and the median of each seek, and the ratio seek / fresh start of the bests.
//
//   seek_bench [--rounds N]
#include "bench/round_times.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kDefaultRounds = 3;
constexpr const char* kKeys = "0.1 0\n0.2 PageDown\n0.3 PageDown\n0.4 7\n0.5 PageUp\n"
                              "0.6 PageDown\n0.7 Escape\n";
// The seeks of the script, in order.
constexpr const char* kSeekNames[] = {"to the last scene",    "10 s on",
                                      "10 s on to 189.8 s",   "back to 111.5 s",
                                      "10 s back to 101.5 s", "10 s on"};
constexpr int kSeeks = sizeof kSeekNames / sizeof *kSeekNames;
constexpr const char* kReferenceStart = "101.53";
constexpr const char* kReferenceUntil = "101.6";

using SteadyClock = std::chrono::steady_clock;

struct Seek {
    double target = 0.0;
    double seconds = 0.0;
    double processor = 0.0;
};

double childrenProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs the program with `options`; its seeks as it reported them.
std::vector<Seek> runSession(const std::string& options) {
    const std::string command = "cd '" ZUMARO_BUILD_DIR "' && '" ZUMARO_PROGRAM "' " + options;
    std::FILE* out = popen(command.c_str(), "r");
    if (!out) std::exit(EXIT_FAILURE);
    std::vector<Seek> seeks;
    char line[256];
    while (std::fgets(line, sizeof line, out)) {
        Seek seek;
        if (std::sscanf(line, "zumaro: seek to %lf s in %lf s (processor %lf s)", &seek.target,
                        &seek.seconds, &seek.processor) == 3)
            seeks.push_back(seek);
    }
    if (pclose(out) != 0 || static_cast<int>(seeks.size()) != kSeeks) {
        std::fprintf(stderr, "seek_bench: the session made %zu of its %d seeks: %s\n", seeks.size(),
                     kSeeks, command.c_str());
        std::exit(EXIT_FAILURE);
    }
    return seeks;
}

struct Start {
    double seconds;
    double processor; // all of the process's threads
};

// A fresh program from its start to the end of a moment at the reference's show time.
Start freshStart() {
    const double processorBefore = childrenProcessorSeconds();
    const SteadyClock::time_point start = SteadyClock::now();
    const std::string command = "cd '" ZUMARO_BUILD_DIR "' && '" ZUMARO_PROGRAM
                                "' --windowed --size 640x480 --silent --start " +
                                std::string(kReferenceStart) + " --until " + kReferenceUntil +
                                " > /dev/null";
    if (std::system(command.c_str()) != 0) std::exit(EXIT_FAILURE);
    return {std::chrono::duration<double>(SteadyClock::now() - start).count(),
            childrenProcessorSeconds() - processorBefore};
}

void report(const char* mode, const std::vector<std::vector<Seek>>& rounds, double reference) {
    for (int i = 0; i < kSeeks; ++i) {
        std::vector<double> seconds, processor;
        for (const std::vector<Seek>& seeks : rounds) {
            seconds.push_back(seeks[i].seconds);
            processor.push_back(seeks[i].processor);
        }
        std::printf("%-9s %-22s to %6.2f s: best %7.1f ms (processor %7.1f ms), median %7.1f ms,"
                    " ratio to a fresh start %.2f\n",
                    mode, kSeekNames[i], rounds[0][i].target, best(seconds) * 1e3,
                    best(processor) * 1e3, median(seconds) * 1e3, best(seconds) / reference);
    }
}

} // namespace

int main(int argc, char** argv) {
    int rounds = kDefaultRounds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: seek_bench [--rounds N]\n");
            return 2;
        }
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("seek_bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string keys = (dir / "keys.txt").string();
    std::ofstream(keys) << kKeys;
    const std::string realTime = "--windowed --size 640x480 --silent --keys '" + keys + "'";
    const std::string capture = "--size 64x48 --silent --fps 30 --capture '" +
                                (dir / "frames").string() + "' --keys '" + keys + "'";

    std::vector<std::vector<Seek>> shown, captured;
    std::vector<double> starts, startProcessor;
    for (int round = 0; round < rounds; ++round) {
        shown.push_back(runSession(realTime));
        captured.push_back(runSession(capture));
        const Start start = freshStart();
        starts.push_back(start.seconds);
        startProcessor.push_back(start.processor);
        std::printf("round %d: back to 101.5 s %7.1f ms in real time, %7.1f ms captured; fresh "
                    "start to %s s %7.1f ms\n",
                    round + 1, shown.back()[4].seconds * 1e3, captured.back()[4].seconds * 1e3,
                    kReferenceStart, start.seconds * 1e3);
    }
    std::filesystem::remove_all(dir);
    const double reference = best(starts);
    std::printf("fresh start to %s s: best %7.1f ms (processor, all threads, %7.1f ms), median "
                "%7.1f ms\n",
                kReferenceStart, reference * 1e3, best(startProcessor) * 1e3, median(starts) * 1e3);
    report("real time", shown, reference);
    report("capture", captured, reference);
    return 0;
}
