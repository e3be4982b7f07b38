// The time from the program's start to its first presented frame, against reading the media
// archive's bytes alone, both measured in the same run.
//
// Each round starts this program again (fork and exec, so the loader maps the same libraries
// the show's executable maps) as a show without launcher in a window: archive, soundtrack, GL
// context, every scene's load, the first scene's set-up and its first frame. The child reports
// through a pipe once that frame is presented; the round's time runs from just before the
// fork to that report. The child also reports the processor time it has used by then (all of
// its threads: the GL driver's and the sound's too), which wanders less than the wall clock on
// a loaded machine. The reference opens Zumaro.zob and reads it whole into memory.
//
//   startup_bench [--rounds N] [--cold | --drop-caches] [-- show options]
//
// Warm (default): an untimed start first, so the archive, the libraries and the GL driver's
// shader cache are all in memory or on disk. --cold: before every timed start and every
// reference read, the archive's pages are dropped from the page cache, so both read it from
// the disk. --drop-caches: every clean page of the system is dropped instead (libraries too;
// root only, and it slows whatever else runs on the machine for a while). Prints each round,
// the best and the median of each side, and the ratio start-up / reference of the bests (the
// rounds least disturbed by the rest of the machine).
#include "app/demo_app.h"
#include "app/run_show.h"
#include "bench/round_times.h"
#include "timing/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kArchive = "Zumaro.zob";
constexpr const char* kChildFlag = "--first-frame-child";
constexpr const char* kDropCaches = "/proc/sys/vm/drop_caches";
constexpr int kDefaultRounds = 5;

enum class Cache { Warm, ArchiveCold, AllCold };

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// ---- the child: the show up to its first presented frame ----

int g_reportFd = -1;

// Runs right after the first scene's main loop in the first pass, so its frame is presented.
// Sends the process's processor seconds so far.
void reportFirstFrame(TaskList*, int) {
    if (g_reportFd < 0) return;
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    const double seconds = static_cast<double>(used.tv_sec) + used.tv_nsec * 1e-9;
    if (write(g_reportFd, &seconds, sizeof seconds) != sizeof seconds) std::_Exit(EXIT_FAILURE);
    close(g_reportFd);
    g_reportFd = -1;
    showRunning = false;
}

int runChild(int argc, char** argv) {
    g_reportFd = std::atoi(argv[2]);
    std::vector<const char*> args = {"zumaro", "--no-launcher", "--windowed"};
    for (int i = 3; i < argc; ++i)
        args.push_back(argv[i]);
    showExtraTask = reportFirstFrame;
    return runDemoApp(static_cast<int>(args.size()), args.data());
}

// ---- the parent ----

// Drops the archive's pages from the page cache; the file is only read, so none are dirty.
bool evictArchive() {
    const int fd = open(kArchive, O_RDONLY);
    if (fd < 0) return false;
    const bool evicted = posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(fd);
    return evicted;
}

bool dropAllCaches() {
    sync();
    const int fd = open(kDropCaches, O_WRONLY);
    if (fd < 0) return false;
    const bool dropped = write(fd, "3", 1) == 1;
    close(fd);
    return dropped;
}

void makeCold(Cache cache) {
    if (cache == Cache::AllCold && dropAllCaches()) return;
    if (cache != Cache::Warm && !evictArchive()) {
        std::fprintf(stderr, "startup_bench: cannot drop %s from the page cache\n", kArchive);
        std::exit(EXIT_FAILURE);
    }
}

// Seconds to open the archive and read all of its bytes into memory.
double readArchive(Cache cache) {
    makeCold(cache);
    const SteadyClock::time_point start = SteadyClock::now();
    std::FILE* file = std::fopen(kArchive, "rb");
    if (!file) {
        std::fprintf(stderr, "startup_bench: no %s in the working directory\n", kArchive);
        std::exit(EXIT_FAILURE);
    }
    std::fseek(file, 0, SEEK_END);
    std::vector<char> bytes(static_cast<size_t>(std::ftell(file)));
    std::rewind(file);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const double seconds = secondsSince(start);
    if (read != bytes.size()) std::exit(EXIT_FAILURE);
    return seconds;
}

struct FirstFrame {
    double seconds;          // wall clock, from before the fork
    double processorSeconds; // the child's, all threads
};

// The start of a new show process up to its report of the first frame.
FirstFrame startShow(Cache cache, const std::vector<std::string>& showOptions) {
    makeCold(cache);
    int report[2];
    if (pipe(report) != 0) std::exit(EXIT_FAILURE);
    const SteadyClock::time_point start = SteadyClock::now();
    const pid_t child = fork();
    if (child < 0) std::exit(EXIT_FAILURE);
    if (child == 0) {
        close(report[0]);
        const std::string fd = std::to_string(report[1]);
        std::vector<const char*> args = {"startup_bench", kChildFlag, fd.c_str()};
        for (const std::string& option : showOptions)
            args.push_back(option.c_str());
        args.push_back(nullptr);
        execv("/proc/self/exe", const_cast<char* const*>(args.data()));
        std::_Exit(EXIT_FAILURE);
    }
    close(report[1]);
    double processorSeconds = 0.0;
    const bool reported =
        read(report[0], &processorSeconds, sizeof processorSeconds) == sizeof processorSeconds;
    const double seconds = secondsSince(start);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!reported) {
        std::fprintf(stderr, "startup_bench: the show ended before its first frame (status %d)\n",
                     status);
        std::exit(EXIT_FAILURE);
    }
    return {seconds, processorSeconds};
}

void usage() {
    std::fprintf(stderr,
                 "usage: startup_bench [--rounds N] [--cold | --drop-caches] [-- show options]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0) return runChild(argc, argv);

    int rounds = kDefaultRounds;
    Cache cache = Cache::Warm;
    std::vector<std::string> showOptions;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--cold") {
            cache = Cache::ArchiveCold;
        } else if (arg == "--drop-caches") {
            cache = Cache::AllCold;
        } else if (arg == "--") {
            showOptions.assign(argv + i + 1, argv + argc);
            break;
        } else {
            usage();
        }
    }
    if (chdir(ZUMARO_BUILD_DIR) != 0) {
        std::fprintf(stderr, "startup_bench: cannot enter %s\n", ZUMARO_BUILD_DIR);
        return EXIT_FAILURE;
    }
    if (cache == Cache::AllCold && access(kDropCaches, W_OK) != 0) {
        std::printf("cannot drop the page cache here (needs root): only %s is made cold\n",
                    kArchive);
        cache = Cache::ArchiveCold;
    }
    static const char* const kCacheNames[] = {"warm", "archive cold", "all caches cold"};
    std::printf("start to first presented frame, %s, %d rounds\n",
                kCacheNames[static_cast<int>(cache)], rounds);
    if (cache == Cache::Warm) startShow(cache, showOptions); // untimed: fills every cache

    // Rounds alternate so both sides see the same machine load.
    std::vector<double> shows;
    std::vector<double> processor;
    std::vector<double> reads;
    for (int round = 0; round < rounds; ++round) {
        reads.push_back(readArchive(cache));
        const FirstFrame first = startShow(cache, showOptions);
        shows.push_back(first.seconds);
        processor.push_back(first.processorSeconds);
        std::printf("round %d: first frame %8.1f ms (processor %7.1f ms), archive read %7.2f ms\n",
                    round + 1, first.seconds * 1e3, first.processorSeconds * 1e3,
                    reads.back() * 1e3);
    }
    const double showBest = best(shows);
    const double readBest = best(reads);
    std::printf("first frame:  best %8.1f ms, median %8.1f ms\n", showBest * 1e3,
                median(shows) * 1e3);
    std::printf("processor:    best %8.1f ms, median %8.1f ms\n", best(processor) * 1e3,
                median(processor) * 1e3);
    std::printf("archive read: best %8.2f ms, median %8.2f ms\n", readBest * 1e3,
                median(reads) * 1e3);
    std::printf("ratio (first frame / archive read, bests): %.1f\n", showBest / readBest);
    return 0;
}
