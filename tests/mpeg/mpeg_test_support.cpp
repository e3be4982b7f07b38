/*
 * Shared helpers for the MPEG tests: they locate and load streams, decode them, and measure the
 * result against reference PCM. The usual path is readFile, decodeStream, samples16 and then
 * compare. File problems are reported as empty results, which the tests must check for.
 */
#include "tests/mpeg/mpeg_test_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mpegtest {

namespace {
constexpr double kFullScale = 32767.0;
// Stands in for an infinite PSNR when the error is zero. An empty comparison gives it too, so
// compared has to be read alongside it.
constexpr double kIdenticalPsnr = 999.0;
} // namespace

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

std::string fixture(const std::string& name) { return std::string(MPEG_FIXTURES_DIR) + name; }

// The README serves as the probe for the directory. The result ends in a slash, so file names can
// be appended directly.
std::string conformanceDir() {
    const char* shared = std::getenv("ZUMARO_SHARED_DIR");
    if (!shared) shared = MPEG_DEFAULT_SHARED_DIR;
    const std::string dir = std::string(shared) + "/mpeg-conformance/";
    FILE* f = std::fopen((dir + "README.md").c_str(), "rb");
    if (!f) return "";
    std::fclose(f);
    return dir;
}

Decoded decodeStream(const std::vector<uint8_t>& bytes, int decimation, int options, int limitHz,
                     bool gapless) {
    mpeg::ReadSettings settings;
    settings.decimation = decimation;
    settings.options = options;
    settings.limitHz = limitHz;
    settings.gapless = gapless;
    return decodeMpegStream(bytes.data(), bytes.size(), settings);
}

std::vector<size_t> frameStarts(const std::vector<uint8_t>& s) {
    std::vector<size_t> starts;
    size_t at = 0;
    mpeg::FrameHeader h{};
    while (at + 4 < s.size()) {
        const int length = mpeg::parseFrameHeader(s.data() + at, s.size() - at, h);
        if (length <= 0) break;
        starts.push_back(at);
        // The parsed length excludes padding: a padded 417-byte frame advances by 418.
        at += size_t(length + h.padding);
    }
    return starts;
}

std::vector<int16_t> samples16(const std::vector<uint8_t>& pcm, size_t skipBytes) {
    std::vector<int16_t> s;
    // Returning early also keeps the unsigned subtraction below from wrapping.
    if (skipBytes >= pcm.size()) return s;
    s.resize((pcm.size() - skipBytes) / 2);
    std::memcpy(s.data(), pcm.data() + skipBytes, s.size() * 2);
    return s;
}

Comparison compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    Comparison c;
    c.compared = a.size() < b.size() ? a.size() : b.size();
    double squares = 0.0;
    for (size_t i = 0; i < c.compared; ++i) {
        // Widened to int because two 16-bit samples can differ by up to 65535.
        const int d = std::abs(int(a[i]) - int(b[i]));
        if (d > c.maxDiff) c.maxDiff = d;
        squares += double(d) * d;
    }
    const double mse = c.compared ? squares / double(c.compared) : 0.0;
    c.psnr = mse > 0.0 ? 10.0 * std::log10(kFullScale * kFullScale / mse) : kIdenticalPsnr;
    return c;
}

} // namespace mpegtest
