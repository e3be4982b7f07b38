// Output options on small encoded fixtures: reference decodings, the PCM format, channel
// routines, 8-bit output, decimation, the frequency limit, refused streams, silence for missing
// main data, CRC words, clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sound/mpeg/mpeg_header.h"
#include "tests/mpeg/mpeg_test_support.h"

namespace {

using namespace mpegtest;

constexpr int kFullBand = mpeg::kOptionFullBand;

// Encoded with LAME / TwoLAME, the references decoded by FFmpeg.
struct ReferenceCase {
    const char* stream;
    const char* reference;
};
const ReferenceCase kReferences[] = {
    {"l3_44k_joint.mp3", "l3_44k_joint.ref.pcm"},   // MPEG-1 Layer III joint stereo
    {"l3_22k_mono.mp3", "l3_22k_mono.ref.pcm"},     // MPEG-2 Layer III
    {"l3_8k_mono.mp3", "l3_8k_mono.ref.pcm"},       // MPEG-2.5 Layer III
    {"l2_48k_stereo.mp2", "l2_48k_stereo.ref.pcm"}, // MPEG-1 Layer II
};

TEST(Fixtures, FullBandMatchesReferenceDecodings) {
    for (const ReferenceCase& c : kReferences) {
        const Decoded d = decodeStream(readFile(fixture(c.stream)), 0, kFullBand);
        ASSERT_TRUE(d.initialised) << c.stream;
        const std::vector<int16_t> ref = samples16(readFile(fixture(c.reference)));
        const Comparison cmp = compare(samples16(d.pcm), ref);
        EXPECT_EQ(cmp.compared, ref.size()) << c.stream;
        EXPECT_LE(cmp.maxDiff, 1) << c.stream;
    }
}

TEST(Fixtures, PcmFormatOfALayerIIIStereoStream) {
    const Decoded d = decodeStream(readFile(fixture("l3_44k_joint.mp3")));
    ASSERT_TRUE(d.initialised);
    EXPECT_EQ(d.format.channels, 2);
    EXPECT_EQ(d.format.samplesPerFrame, 2304);
    EXPECT_EQ(d.format.sampleRate, 44100);
    EXPECT_EQ(d.format.bitsPerSample, 16);
    EXPECT_EQ(d.format.frameLength, 417);
    EXPECT_EQ(d.format.reserved, 0);
    for (int bytes : d.frameBytes)
        EXPECT_EQ(bytes, 4608);
}

std::vector<int16_t> channel(const std::vector<int16_t>& interleaved, int which) {
    std::vector<int16_t> out;
    for (size_t i = size_t(which); i < interleaved.size(); i += 2)
        out.push_back(interleaved[i]);
    return out;
}

double rms(const std::vector<int16_t>& s, size_t from = 0) {
    double sum = 0.0;
    for (size_t i = from; i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return s.size() > from ? std::sqrt(sum / double(s.size() - from)) : 0.0;
}

// The joint-stereo fixture carries 1 kHz on the left, 5 kHz on the right.
TEST(ChannelRoutines, MixLeftAndRightAgainstTheStereoDecode) {
    const std::vector<uint8_t> stream = readFile(fixture("l3_44k_joint.mp3"));
    for (int band : {0, kFullBand}) {
        const std::vector<int16_t> stereo = samples16(decodeStream(stream, 0, band).pcm);
        const std::vector<int16_t> left = channel(stereo, 0);
        const std::vector<int16_t> right = channel(stereo, 1);
        const Decoded mix = decodeStream(stream, 0, band | mpeg::kChannelMix);
        EXPECT_EQ(mix.format.channels, 1);
        std::vector<int16_t> half(left.size());
        for (size_t i = 0; i < left.size(); ++i)
            half[i] = int16_t((left[i] + right[i]) / 2);
        EXPECT_LE(compare(samples16(mix.pcm), half).maxDiff, 1);
        EXPECT_EQ(samples16(decodeStream(stream, 0, band | mpeg::kChannelLeft).pcm), left);
        EXPECT_EQ(samples16(decodeStream(stream, 0, band | mpeg::kChannelRight).pcm), right);
    }
}

TEST(EightBit, IsTheTopByteWithItsSignBitInverted) {
    const std::vector<uint8_t> stream = readFile(fixture("l2_48k_stereo.mp2"));
    const Decoded wide = decodeStream(stream);
    const Decoded narrow = decodeStream(stream, 0, mpeg::kOptionEightBit);
    EXPECT_EQ(narrow.format.bitsPerSample, 8);
    EXPECT_EQ(narrow.frameBytes.front(), 2304);
    const std::vector<int16_t> s = samples16(wide.pcm);
    ASSERT_EQ(narrow.pcm.size(), s.size());
    for (size_t i = 0; i < s.size(); ++i)
        ASSERT_EQ(narrow.pcm[i], uint8_t(((s[i] >> 8) & 0xFF) ^ 0x80)) << i;
}

// A 1 kHz tone at half (quarter) rate is every second (fourth) sample of the full-rate decode.
TEST(Decimation, KeepsEveryNthSampleOfALowTone) {
    const std::vector<uint8_t> stream = readFile(fixture("l2_48k_mono_1k.mp2"));
    const std::vector<int16_t> full = samples16(decodeStream(stream, 0, kFullBand).pcm);
    struct Case {
        int decimation;
        int rate;
        int frameSamples;
        int tolerance;
    };
    for (const Case& c : {Case{1, 24000, 576, 2}, Case{2, 12000, 288, 8}}) {
        const Decoded d = decodeStream(stream, c.decimation);
        EXPECT_EQ(d.format.sampleRate, c.rate);
        EXPECT_EQ(d.format.samplesPerFrame, c.frameSamples);
        const std::vector<int16_t> low = samples16(d.pcm);
        const int step = 1 << c.decimation;
        ASSERT_EQ(low.size() * size_t(step), full.size());
        int worst = 0;
        // Once the synthesis windows of both rates have filled, up to the tone's end.
        for (size_t i = 2 * size_t(c.frameSamples); i + size_t(c.frameSamples) < low.size(); ++i)
            worst = std::max(worst, std::abs(low[i] - full[i * size_t(step)]));
        EXPECT_LE(worst, c.tolerance) << "decimation " << c.decimation;
    }
    // Out-of-range decimation values are clamped.
    EXPECT_EQ(decodeStream(stream, 7).format.sampleRate, 12000);
    EXPECT_EQ(decodeStream(stream, -1).format.sampleRate, 48000);
}

TEST(FrequencyLimit, DropsTheSubbandsAboveIt) {
    const std::vector<uint8_t> stream = readFile(fixture("l3_44k_joint.mp3"));
    const std::vector<int16_t> open = samples16(decodeStream(stream).pcm);
    const std::vector<int16_t> cut = samples16(decodeStream(stream, 0, 0, 4000).pcm);
    // 1 kHz on the left stays, 5 kHz on the right goes.
    EXPECT_NEAR(rms(channel(cut, 0), 2000), rms(channel(open, 0), 2000),
                0.02 * rms(channel(open, 0), 2000));
    EXPECT_LT(rms(channel(cut, 1), 2000), 0.02 * rms(channel(open, 1), 2000));
    // Limits below 1000 Hz are raised to 1000 Hz.
    EXPECT_EQ(decodeStream(stream, 0, 0, 10).pcm, decodeStream(stream, 0, 0, 1000).pcm);
}

TEST(Refusals, ForbiddenLayerIIPairAndUnsupportedHeaders) {
    // 32 kbit/s is a single-channel rate in Layer II.
    EXPECT_FALSE(decodeStream(readFile(fixture("l2_48k_32kbps_stereo.mp2"))).initialised);
    mpeg::MpegDecoder decoder;
    mpeg::FrameHeader h{};
    const uint8_t good[] = {0xFF, 0xFB, 0x90, 0x00};
    ASSERT_GT(mpeg::parseFrameHeader(good, 4, h), 0);
    mpeg::FrameHeader bad = h;
    bad.layerCode = 0;
    EXPECT_FALSE(decoder.init(bad, 417, 0, 0, 0, 24000));
    bad = h;
    bad.sampleRateIndex = 3;
    EXPECT_FALSE(decoder.init(bad, 417, 0, 0, 0, 24000));
    EXPECT_TRUE(decoder.init(h, 417, 0, 0, 0, 24000));
    // Without a sync word nothing is consumed or produced.
    uint8_t out[mpeg::kMaxPcmFrameBytes];
    std::vector<uint8_t> zeros(1000, 0);
    const mpeg::DecodeResult r = decoder.decodeFrame(zeros.data(), zeros.size(), out);
    EXPECT_EQ(r.consumed, 0);
    EXPECT_EQ(r.produced, 0);
}

// A stream cut after its first frame: the next frames' main data begins in bytes that are gone.
TEST(Reservoir, FramesWhoseMainDataIsMissingAreExactSilence) {
    std::vector<uint8_t> stream = readFile(fixture("l3_44k_joint.mp3"));
    mpeg::FrameHeader h{};
    const int length = mpeg::parseFrameHeader(stream.data(), stream.size(), h);
    ASSERT_GT(length, 0);
    // Skip the first few frames so that main-data begin reaches before the cut.
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        mpeg::readHeaderFields(stream.data() + at, h);
        at += size_t(mpeg::parseFrameHeader(stream.data() + at, stream.size() - at, h) + h.padding);
    }
    stream.erase(stream.begin(), stream.begin() + long(at));
    for (int options : {0, mpeg::kOptionEightBit}) {
        const Decoded d = decodeStream(stream, 0, options);
        ASSERT_TRUE(d.initialised);
        const uint8_t silence = options ? 128 : 0;
        const size_t firstFrame = size_t(d.frameBytes.front());
        EXPECT_TRUE(std::all_of(d.pcm.begin(), d.pcm.begin() + long(firstFrame),
                                [&](uint8_t b) { return b == silence; }));
        EXPECT_FALSE(
            std::all_of(d.pcm.begin(), d.pcm.end(), [&](uint8_t b) { return b == silence; }));
    }
}

TEST(Crc, ProtectedFramesDecodeAlikeWhateverTheirCrcWords) {
    std::vector<uint8_t> stream = readFile(fixture("l3_44k_crc.mp3"));
    const Decoded clean = decodeStream(stream);
    ASSERT_TRUE(clean.initialised);
    size_t at = 0;
    mpeg::FrameHeader h{};
    int frames = 0;
    while (at + 6 < stream.size()) {
        const int length = mpeg::parseFrameHeader(stream.data() + at, stream.size() - at, h);
        ASSERT_GT(length, 0);
        ASSERT_EQ(h.protection, 0);
        stream[at + 4] ^= 0xA5;
        stream[at + 5] ^= 0x5A;
        at += size_t(length + h.padding);
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(decodeStream(stream).pcm, clean.pcm);
}

// A Layer I frame with the largest scale factor and extreme samples in subband 0 drives the
// synthesis beyond full scale: samples clip to 32767 and -32768 (8-bit: 255 and 0).
std::vector<uint8_t> overdrivenLayerIStream(int frames) {
    constexpr int kFrameLength = 484; // 448 kbit/s at 44.1 kHz
    std::vector<uint8_t> stream;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> frame(kFrameLength, 0);
        size_t bit = 0;
        auto put = [&](uint32_t v, int n) {
            for (int i = n - 1; i >= 0; --i, ++bit)
                if ((v >> i) & 1) frame[bit / 8] |= uint8_t(0x80 >> (bit % 8));
        };
        put(0xFFFF, 16); // sync, MPEG-1, Layer I, no CRC
        put(0xE0, 8);    // 448 kbit/s, 44.1 kHz, no padding
        put(0xC0, 8);    // single channel
        put(14, 4);      // subband 0: 15-bit samples
        for (int sb = 1; sb < 32; ++sb)
            put(0, 4);
        put(0, 6); // scale factor 2.0
        for (int s = 0; s < 12; ++s)
            put((s / 3) % 2 ? 0 : 32766, 15);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

TEST(Clipping, SamplesBeyondFullScaleAreClipped) {
    const std::vector<uint8_t> stream = overdrivenLayerIStream(20);
    const Decoded wide = decodeStream(stream);
    ASSERT_TRUE(wide.initialised);
    const std::vector<int16_t> s = samples16(wide.pcm);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 32767);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -32768);
    const Decoded narrow = decodeStream(stream, 0, mpeg::kOptionEightBit);
    EXPECT_EQ(*std::max_element(narrow.pcm.begin(), narrow.pcm.end()), 255);
    EXPECT_EQ(*std::min_element(narrow.pcm.begin(), narrow.pcm.end()), 0);
}

} // namespace
