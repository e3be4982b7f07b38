// Finding the audio in real-world files: tags before and after it, damage inside it, streams
// cut anywhere, VBR endings, and gapless output from the encoder's Info frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "sound/mpeg/mpeg_header.h"
#include "tests/mpeg/mpeg_test_support.h"

namespace {

using namespace mpegtest;
using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

// Text in UTF-16 with its byte-order mark FF FE, which a frame search taking it for a
// Layer I header would stop at, and frame headers of the stream inside a picture.
Bytes tagBody(size_t bytes) {
    const Bytes pattern = {0xFF, 0xFE, 'T', 0, 'i', 0, 't', 0, 0xFF, 0xFB, 0x90, 0x44, 0, 0};
    Bytes body;
    while (body.size() < bytes)
        body.insert(body.end(), pattern.begin(), pattern.end());
    body.resize(bytes);
    return body;
}

Bytes syncSafe(size_t n) {
    return {uint8_t(n >> 21 & 0x7F), uint8_t(n >> 14 & 0x7F), uint8_t(n >> 7 & 0x7F),
            uint8_t(n & 0x7F)};
}

// An ID3v2 tag of the given version with `body` bytes after its header (and a footer).
Bytes id3v2(uint8_t version, size_t body, bool footer = false) {
    const uint8_t flags = footer ? 0x10 : 0;
    const Bytes sizes = syncSafe(body);
    Bytes tag = text("ID3") + Bytes{version, 0, flags} + sizes + tagBody(body);
    if (footer) tag = tag + text("3DI") + Bytes{version, 0, flags} + sizes;
    return tag;
}

Bytes id3v1() { return text("TAG") + Bytes(125, 0xFF); }

Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// An APE tag with one item; with a header or, like APEv1, only its footer.
Bytes apeTag(bool withHeader) {
    const Bytes item = le32(5) + le32(0) + text("Title") + Bytes{0} + text("Zumar");
    const uint32_t size = uint32_t(item.size() + 32);
    const uint32_t hasHeader = withHeader ? 0x80000000u : 0;
    auto block = [&](uint32_t flags) {
        return text("APETAGEX") + le32(2000) + le32(size) + le32(1) + le32(flags) + Bytes(8, 0);
    };
    const Bytes footer = block(hasHeader);
    return withHeader ? block(hasHeader | 0x20000000u) + item + footer : item + footer;
}

Bytes randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (uint8_t& x : b)
        x = uint8_t(rng());
    return b;
}

struct Expected {
    long frames;       // decoded
    long silentFrames; // standing in for damage
    size_t tagBytes;
    size_t junkBytes;
    size_t damagedBytes;
};

struct FindCase {
    const char* what;
    std::function<Bytes(const Bytes& stream, const std::vector<size_t>& frames)> make;
    std::function<Expected(const std::vector<size_t>& frames, size_t size)> expected;
};

// The reference stream: 17 frames of MPEG-1 Layer III, 417 or 418 bytes each.
const FindCase kFindCases[] = {
    {"ID3v2.2 tag", [](const Bytes& s, auto&) { return id3v2(2, 40) + s; },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, 50, 0, 0};
     }},
    {"ID3v2.3 tag of 2000 bytes, UTF-16 text with frame look-alikes",
     [](const Bytes& s, auto&) { return id3v2(3, 2000) + s; },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, 2010, 0, 0};
     }},
    {"ID3v2.4 tag of 6000 bytes with a footer",
     [](const Bytes& s, auto&) { return id3v2(4, 6000, true) + s; },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, 6020, 0, 0};
     }},
    {"two ID3v2 tags in a row",
     [](const Bytes& s, auto&) { return id3v2(3, 300) + id3v2(4, 500, true) + s; },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, 310 + 520, 0, 0};
     }},
    {"an ID3v2 tag, zero padding after it, the stream",
     [](const Bytes& s, auto&) { return id3v2(3, 300) + Bytes(500, 0) + s; },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, 310, 500, 0};
     }},
    {"ID3v1 tag at the end", [](const Bytes& s, auto&) { return s + id3v1(); },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, 128, 0, 0};
     }},
    {"APE tag with a header, then ID3v1",
     [](const Bytes& s, auto&) { return s + apeTag(true) + id3v1(); },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, apeTag(true).size() + 128, 0, 0};
     }},
    {"APE tag of only a footer", [](const Bytes& s, auto&) { return s + apeTag(false); },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 0, apeTag(false).size(), 0, 0};
     }},
    {"4 KB of random bytes spliced in between two frames",
     [](const Bytes& s, auto& f) {
         return Bytes(s.begin(), s.begin() + long(f[8])) + randomBytes(4096, 3) +
                Bytes(s.begin() + long(f[8]), s.end());
     },
     // As many frames of silence as 4096 bytes of 417-byte frames would last.
     [](auto& f, size_t) {
         return Expected{long(f.size()), 10, 0, 0, 4096};
     }},
    {"2 KB of zeros spliced into the middle of a frame",
     [](const Bytes& s, auto& f) {
         const long middle = long(f[8] + 200);
         return Bytes(s.begin(), s.begin() + middle) + Bytes(2048, 0) +
                Bytes(s.begin() + middle, s.end());
     },
     [](auto& f, size_t) {
         return Expected{long(f.size()), 5, 0, 0, 2048};
     }},
    {"4 KB overwritten with random bytes: the frames it took",
     [](const Bytes& s, auto& f) {
         Bytes d = s;
         const Bytes noise = randomBytes(f[12] - f[4], 5);
         std::copy(noise.begin(), noise.end(), d.begin() + long(f[4]));
         return d;
     },
     [](auto& f, size_t) {
         return Expected{long(f.size()) - 8, 8, 0, 0, f[12] - f[4]};
     }},
    {"a stream cut 100 bytes into its first frame: the next lies beyond 250 bytes",
     [](const Bytes& s, auto&) { return Bytes(s.begin() + 100, s.end()); },
     [](auto& f, size_t) {
         return Expected{long(f.size()) - 1, 0, 0, f[1] - 100, 0};
     }},
    {"a last frame cut short",
     [](const Bytes& s, auto&) { return Bytes(s.begin(), s.end() - 100); },
     [](auto& f, size_t size) {
         return Expected{long(f.size()) - 1, 0, 0, 0, size - f.back() - 100};
     }},
};

TEST(FindingTheAudio, TagsDamageAndCuts) {
    const Bytes clean = readFile(fixture("l3_44k_joint.mp3"));
    const std::vector<size_t> frames = frameStarts(clean);
    ASSERT_EQ(frames.size(), 17u);
    const Decoded reference = decodeStream(clean);
    for (const FindCase& c : kFindCases) {
        const Decoded d = decodeStream(c.make(clean, frames));
        const Expected e = c.expected(frames, clean.size());
        ASSERT_TRUE(d.initialised) << c.what;
        EXPECT_EQ(d.report.frames, e.frames) << c.what;
        EXPECT_EQ(d.report.silentFrames, e.silentFrames) << c.what;
        EXPECT_EQ(d.report.tagBytes, e.tagBytes) << c.what;
        EXPECT_EQ(d.report.junkBytes, e.junkBytes) << c.what;
        EXPECT_EQ(d.report.damagedBytes, e.damagedBytes) << c.what;
        EXPECT_EQ(d.report.damagedStretches, e.damagedBytes ? 1 : 0) << c.what;
        EXPECT_EQ(d.pcm.size(), size_t(e.frames + e.silentFrames) * 4608) << c.what;
        // Tags and junk change nothing of the sound.
        if (e.damagedBytes == 0 && e.junkBytes == 0) {
            EXPECT_EQ(d.pcm, reference.pcm) << c.what;
        }
    }
}

TEST(FindingTheAudio, NothingButTagsOrJunkIsNoStream) {
    const Bytes cases[] = {id3v2(3, 3000), id3v2(4, 100) + id3v2(3, 100), id3v1(),
                           randomBytes(20000, 9), Bytes(5000, 0xFF)};
    for (const Bytes& c : cases)
        EXPECT_FALSE(decodeStream(c).found) << c.size();
}

// Damage ends nothing: the stream keeps its length (each damaged frame lasts its time in
// silence) and its last frame decodes as in the intact stream.
TEST(FindingTheAudio, FlippedBytesNeverEndDecodingEarly) {
    const Bytes clean = readFile(fixture("l3_44k_joint.mp3"));
    const Decoded reference = decodeStream(clean);
    const long frames = reference.report.frames;
    constexpr int kFlips = 3;
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        Bytes s = clean;
        for (int i = 0; i < kFlips; ++i)
            s[rng() % (s.size() * 3 / 4)] ^= uint8_t(1 + rng() % 255);
        const Decoded d = decodeStream(s);
        ASSERT_TRUE(d.initialised) << round;
        EXPECT_NEAR(double(d.report.frames + d.report.silentFrames), double(frames), 2 * kFlips)
            << round;
        ASSERT_GE(d.pcm.size(), 4608u);
        EXPECT_TRUE(std::equal(d.pcm.end() - 4608, d.pcm.end(), reference.pcm.end() - 4608))
            << round;
    }
}

// Encoded with LAME (VBR at 44.1 kHz, CBR MPEG-2 at 16 kHz) and FFmpeg's libmp3lame (after an
// ID3v2 tag, at 22.05 kHz): each starts with an Info frame recording the encoder's delay and
// padding. The source lengths are what FFmpeg's decoder gives too.
struct GaplessCase {
    const char* stream;
    long frames; // all of them, the Info frame included
    int channels;
    long sourceSamples; // per channel
};
const GaplessCase kGapless[] = {
    {"l3_44k_vbr_lame.mp3", 18, 2, 17640},
    {"l3_16k_cbr_lame.mp3", 17, 1, 8000},
    {"l3_22k_ffmpeg_tagged.mp3", 15, 1, 6615},
};

TEST(Gapless, InfoFrameDelayAndPaddingLeaveTheSourceLength) {
    for (const GaplessCase& c : kGapless) {
        const Bytes stream = readFile(fixture(c.stream));
        // By default the Info frame plays as a frame of silence and nothing is trimmed; a VBR
        // stream keeps its last frames, shorter than the first.
        const Decoded plain = decodeStream(stream);
        ASSERT_TRUE(plain.initialised) << c.stream;
        EXPECT_EQ(plain.report.frames, c.frames) << c.stream;
        EXPECT_EQ(plain.report.damagedBytes, 0u) << c.stream;
        EXPECT_EQ(long(plain.pcm.size()), c.frames * plain.format.samplesPerFrame * 2) << c.stream;

        const Decoded gapless = decodeStream(stream, 0, 0, 24000, true);
        EXPECT_EQ(gapless.report.frames, c.frames - 1) << c.stream;
        EXPECT_EQ(long(gapless.pcm.size()), c.sourceSamples * c.channels * 2) << c.stream;
        // The same samples, less the Info frame and the delays of encoder and decoder: 576
        // samples for these encoders, 529 for the decoder's filter bank.
        const size_t start =
            size_t(plain.format.samplesPerFrame * 2 + (576 + 529) * c.channels * 2);
        ASSERT_LE(start + gapless.pcm.size(), plain.pcm.size()) << c.stream;
        EXPECT_TRUE(
            std::equal(gapless.pcm.begin(), gapless.pcm.end(), plain.pcm.begin() + long(start)))
            << c.stream;
        // At half rate, half of it, to a sample.
        const Decoded half = decodeStream(stream, 1, 0, 24000, true);
        EXPECT_NEAR(double(half.pcm.size()) / (c.channels * 2), c.sourceSamples / 2.0, 1.0)
            << c.stream;
    }
}

// TwoLAME at 48, 64 and 96 kbit/s, mono 32 kHz, spliced frame by frame: the bit rate and the
// allocation table change twice; the reference decoded by FFmpeg.
TEST(LayerII, BitRateChangesFromFrameToFrame) {
    const Decoded d = decodeStream(readFile(fixture("l2_32k_vbr.mp2")), 0, mpeg::kOptionFullBand);
    ASSERT_TRUE(d.initialised);
    EXPECT_EQ(d.report.frames, 14);
    EXPECT_EQ(d.report.damagedBytes, 0u);
    const std::vector<int16_t> reference = samples16(readFile(fixture("l2_32k_vbr.ref.pcm")));
    const Comparison c = compare(samples16(d.pcm), reference);
    EXPECT_EQ(c.compared, reference.size());
    EXPECT_LE(c.maxDiff, 1);
}

} // namespace
