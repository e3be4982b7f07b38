// Compares two captures of the same stretch of the show (frame_NNNNNN.png and output.wav), one by
// the Linux build, one by the Windows build: every frame present in both, of the same size, and
// how far apart. Prints one line per frame that differs and a summary; the exit status says
// whether the differences stay within the limits given.
// Usage: capture_diff DIR_A DIR_B [--max-channel N] [--max-pixels PERMILLE] [--max-sample N]
#include "tests/pipeline/png_read.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kWavHeaderBytes = 44;
constexpr int kPermille = 1000;

struct Limits {
    int maxChannel = 0;        // largest difference of one colour channel
    int maxPixelsPermille = 0; // share of a frame's pixels that may differ at all
    int maxSample = 0;         // largest difference of one 16-bit sample
};

std::set<std::string> frameNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) == 0 && entry.path().extension() == ".png") names.insert(name);
    }
    return names;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One frame: false when it cannot be compared or differs beyond the limits.
bool compareFrame(const fs::path& a, const fs::path& b, const std::string& name,
                  const Limits& limits, int& worstChannel, size_t& framesDiffering) {
    std::vector<uint8_t> pixelsA, pixelsB;
    int widthA = 0, heightA = 0, widthB = 0, heightB = 0;
    if (!readPngRgb((a / name).string(), pixelsA, widthA, heightA) ||
        !readPngRgb((b / name).string(), pixelsB, widthB, heightB)) {
        std::printf("%s: unreadable\n", name.c_str());
        return false;
    }
    if (widthA != widthB || heightA != heightB) {
        std::printf("%s: %dx%d against %dx%d\n", name.c_str(), widthA, heightA, widthB, heightB);
        return false;
    }
    const size_t pixels = static_cast<size_t>(widthA) * heightA;
    size_t differing = 0;
    int largest = 0;
    for (size_t p = 0; p < pixels; ++p) {
        int pixelLargest = 0;
        for (int c = 0; c < 3; ++c)
            pixelLargest =
                std::max(pixelLargest, std::abs(pixelsA[p * 3 + c] - pixelsB[p * 3 + c]));
        if (pixelLargest > 0) ++differing;
        largest = std::max(largest, pixelLargest);
    }
    if (differing == 0) return true;
    ++framesDiffering;
    worstChannel = std::max(worstChannel, largest);
    const double permille = static_cast<double>(differing) * kPermille / pixels;
    std::printf("%s: %zu pixels differ (%.2f per mille), by up to %d\n", name.c_str(), differing,
                permille, largest);
    return largest <= limits.maxChannel && permille <= limits.maxPixelsPermille;
}

// The two WAV files: same header and length, samples within the limit.
bool compareSound(const fs::path& a, const fs::path& b, const Limits& limits) {
    const std::vector<uint8_t> wavA = readBytes(a / "output.wav");
    const std::vector<uint8_t> wavB = readBytes(b / "output.wav");
    if (wavA.size() != wavB.size() || wavA.size() < kWavHeaderBytes ||
        !std::equal(wavA.begin(), wavA.begin() + kWavHeaderBytes, wavB.begin())) {
        std::printf("output.wav: %zu bytes against %zu, or another format\n", wavA.size(),
                    wavB.size());
        return false;
    }
    size_t differing = 0;
    int largest = 0;
    for (size_t at = kWavHeaderBytes; at + 1 < wavA.size(); at += 2) {
        const int sampleA = static_cast<int16_t>(wavA[at] | wavA[at + 1] << 8);
        const int sampleB = static_cast<int16_t>(wavB[at] | wavB[at + 1] << 8);
        if (sampleA != sampleB) ++differing;
        largest = std::max(largest, std::abs(sampleA - sampleB));
    }
    std::printf("output.wav: %zu of %zu samples differ, by up to %d\n", differing,
                (wavA.size() - kWavHeaderBytes) / 2, largest);
    return largest <= limits.maxSample;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: capture_diff DIR_A DIR_B [--max-channel N] "
                             "[--max-pixels PERMILLE] [--max-sample N]\n");
        return 2;
    }
    const fs::path a = argv[1], b = argv[2];
    Limits limits;
    for (int i = 3; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--max-channel") == 0) limits.maxChannel = value;
        if (std::strcmp(argv[i], "--max-pixels") == 0) limits.maxPixelsPermille = value;
        if (std::strcmp(argv[i], "--max-sample") == 0) limits.maxSample = value;
    }
    const std::set<std::string> namesA = frameNames(a), namesB = frameNames(b);
    bool within = namesA == namesB && !namesA.empty();
    if (!within)
        std::printf("the frames differ: %zu against %zu files\n", namesA.size(), namesB.size());
    int worstChannel = 0;
    size_t framesDiffering = 0;
    for (const std::string& name : namesA)
        if (namesB.count(name))
            within &= compareFrame(a, b, name, limits, worstChannel, framesDiffering);
    within &= compareSound(a, b, limits);
    std::printf("%zu of %zu frames differ, by up to %d per channel: %s\n", framesDiffering,
                namesA.size(), worstChannel, within ? "within the limits" : "BEYOND THE LIMITS");
    return within ? 0 : 1;
}
