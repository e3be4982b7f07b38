/*
 * Composes the soundtrack, converts it to PCM and returns its MP3 bytes, from the cache when the
 * same PCM was encoded before. The music is composed on every call because the cache key is a hash
 * of the PCM, so a hit saves only the encoding.
 */
#include "tools/mediagen/music/soundtrack.h"

#include "tools/mediagen/kit/progress.h"
#include "tools/mediagen/music/mp3_encoder.h"
#include "tools/mediagen/music/score.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mediagen {

namespace {

// Changes whenever the encoder settings change, so an old cache entry is never taken.
constexpr uint64_t kEncoderSettingsVersion = 1;

// FNV-1a pattern over whole samples rather than bytes; the product wraps modulo 2^64. The cast to
// uint16_t keeps negative samples from being sign-extended into the upper bits.
uint64_t hashPcm(const std::vector<int16_t>& pcm) {
    uint64_t h = 1469598103934665603ull ^ kEncoderSettingsVersion;
    for (int16_t s : pcm) {
        h = (h ^ uint16_t(s)) * 1099511628211ull;
    }
    return h;
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a miss, so it is encoded again.
    return !bytes.empty();
}

// Earlier encodes of music that has changed since: only the newest is ever used again.
void removeOldEncodes(const std::string& cacheDir) {
    std::error_code error;
    // With the error code, a directory that can't be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(cacheDir, error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("zumaro-", 0) == 0 && entry.path().extension() == ".mp3")
            std::filesystem::remove(entry.path(), error);
    }
}

} // namespace

std::vector<uint8_t> buildSoundtrack(const std::string& cacheDir) {
    progress("soundtrack: composing %.1f s of music", kMusicSeconds);
    std::vector<int16_t> pcm = toPcm16(composeSoundtrack(), kCodecDelaySamples);
    char name[64];
    std::snprintf(name, sizeof name, "/zumaro-%016" PRIx64 ".mp3", hashPcm(pcm));
    std::string cached = cacheDir.empty() ? std::string() : cacheDir + name;
    std::vector<uint8_t> mp3;
    if (!cached.empty() && readFile(cached, mp3)) {
        progress("soundtrack: unchanged, encode taken from %s", cached.c_str());
        return mp3;
    }
    progress("soundtrack: encoding MPEG-1 Layer III, 192 kbit/s joint stereo");
    mp3 = encodeMp3(pcm);
    if (!cached.empty()) {
        // Runs only once encodeMp3 has returned, so an encoding failure leaves the earlier cache
        // entry in place.
        removeOldEncodes(cacheDir);
        // The bytes go to a side name first and get the name readFile looks for only through the
        // rename, so a run stopped in mid-write leaves no half file under that name.
        std::string partial = cached + ".part";
        std::ofstream(partial, std::ios::binary)
            .write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));
        std::rename(partial.c_str(), cached.c_str());
    }
    return mp3;
}

} // namespace mediagen
