/*
 * Takes the finished soundtrack out of the built archive and checks its MP3 format, its length and
 * its timing against freshly composed music. soundtrack() fetches the bytes and decode() turns
 * them into interleaved PCM with the player's own MpegDecoder. The timing test then slides that
 * PCM along the composed left channel to find the best match. A last test encodes a synthetic
 * signal twice to show that the encoder is repeatable.
 */
#include "data/archive_manager.h"
#include "sound/mpeg/mpeg_decoder.h"
#include "timing/show_times.h"
#include "tools/mediagen/music/mp3_encoder.h"
#include "tools/mediagen/music/score.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr int kPlayerLimitHz = 24000; // the stream player's frequency limit

// A missing entry gives an empty vector, which the callers' own checks then reject. The bytes are
// copied out while the manager is still alive.
std::vector<uint8_t> soundtrack() {
    ArchiveManager manager;
    EXPECT_EQ(manager.openArchive(ZUMARO_ARCHIVE_FILE), 1);
    const std::vector<uint8_t>* bytes = manager.fileBytes("Datas/zic/zumaro.mp3");
    return bytes ? *bytes : std::vector<uint8_t>();
}

bool contains(const uint8_t* data, size_t size, const char* text) {
    size_t n = std::strlen(text);
    // Written as a sum because size - n would wrap round when the text is longer than the data.
    for (size_t i = 0; i + n <= size; ++i)
        if (std::memcmp(data + i, text, n) == 0) return true;
    return false;
}

struct Decoded {
    std::vector<int16_t> pcm; // interleaved stereo
    int frames = 0;
    bool constantRate = true;
};

// Parses at byte 0 without searching, so anything in front of the first frame yields an empty
// result. Decoding ends quietly at the first unreadable header or refused frame; callers notice
// this through the amount of PCM.
Decoded decode(const std::vector<uint8_t>& mp3) {
    Decoded out;
    mpeg::FrameHeader first{};
    int length = mpeg::parseFrameHeader(mp3.data(), mp3.size(), first);
    mpeg::MpegDecoder decoder;
    if (length == 0 || !decoder.init(first, length, 0, 0, mpeg::kChannelStereo, kPlayerLimitHz))
        return out;
    uint8_t block[mpeg::kMaxPcmFrameBytes];
    size_t at = 0;
    while (mp3.size() - at >= size_t(length)) {
        mpeg::FrameHeader h{};
        if (!mpeg::readHeaderFields(mp3.data() + at, h)) break;
        out.constantRate = out.constantRate && h.bitRateIndex == first.bitRateIndex;
        mpeg::DecodeResult r = decoder.decodeFrame(mp3.data() + at, mp3.size() - at, block);
        if (r.consumed == 0) break;
        const int16_t* s = reinterpret_cast<const int16_t*>(block);
        // produced counts bytes, so half of it is the number of 16-bit samples over both channels.
        out.pcm.insert(out.pcm.end(), s, s + r.produced / 2);
        at += size_t(r.consumed);
        ++out.frames;
    }
    return out;
}

TEST(Soundtrack, FirstFrameAtByteZeroInTheAgreedFormat) {
    std::vector<uint8_t> mp3 = soundtrack();
    ASSERT_GT(mp3.size(), 1000u);
    mpeg::FrameHeader h{};
    int length = mpeg::parseFrameHeader(mp3.data(), mp3.size(), h);
    ASSERT_GT(length, 0);
    EXPECT_EQ(h.version, 1);
    EXPECT_EQ(h.layerCode, mpeg::kLayerIII);
    EXPECT_EQ(mpeg::bitRateOf(h), 192);
    EXPECT_EQ(mpeg::sampleRateOf(h), 44100);
    EXPECT_EQ(h.mode, mpeg::kModeJointStereo);
    // No tag frame in front of the music: its first frame is audio.
    EXPECT_FALSE(contains(mp3.data(), size_t(length), "Xing"));
    EXPECT_FALSE(contains(mp3.data(), size_t(length), "Info"));
    // With three bytes to search and three to match, only position 0 is compared.
    EXPECT_FALSE(contains(mp3.data(), 3, "ID3"));
}

// Decoded with our decoder it lasts the whole show, at one bit rate, and is in step with the
// show clock: the decoded sound lines up with the composed music to a few samples.
TEST(Soundtrack, DecodesToTheWholeShowInStepWithTheClock) {
    Decoded d = decode(soundtrack());
    EXPECT_TRUE(d.constantRate);
    double seconds = double(d.pcm.size() / 2) / mediagen::kSampleRate;
    EXPECT_GE(seconds, kShowSeconds);

    mediagen::Bus music = mediagen::composeSoundtrack();
    // A window around the first flash cut of Couple (a kick on 132.243 s).
    const long from = mediagen::Bus::sampleAt(132.0), count = mediagen::kSampleRate / 2;
    const long maxLag = 2000;
    // The search below reads up to lag maxLag past the window; the factor 2 is for the interleaved
    // channels.
    ASSERT_LT(size_t(from + count + maxLag) * 2, d.pcm.size());
    long bestLag = 0;
    double best = -1e300;
    // A plain cross-correlation: the lag with the largest sum of products is the offset, positive
    // when the decoded sound is late. Stepping i by 2 halves the work, yet lag still moves by
    // single samples, so the result keeps one-sample precision.
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        double sum = 0;
        for (long i = from; i < from + count; i += 2)
            sum += double(d.pcm[size_t(i + lag) * 2]) * music.left[size_t(i)];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    EXPECT_LE(std::labs(bestLag), 8) << "decoded music is " << bestLag << " samples off";
}

TEST(Soundtrack, EncodingTheSameSamplesGivesTheSameBytes) {
    std::vector<int16_t> pcm(size_t(mediagen::kSampleRate) * 2 * 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(8000.0 * std::sin(double(i) * 0.013) * std::sin(double(i) * 0.00007));
    EXPECT_EQ(mediagen::encodeMp3(pcm), mediagen::encodeMp3(pcm));
}

} // namespace
