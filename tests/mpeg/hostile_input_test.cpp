// Damaged streams decode to their end without reading or writing out of bounds (the fuzz
// build runs the same code under the address sanitizer).
#include <gtest/gtest.h>

#include <random>

#include "sound/mpeg/mpeg_header.h"
#include "tests/mpeg/mpeg_test_support.h"

namespace {

using namespace mpegtest;

using Damage = void (*)(std::vector<uint8_t>& s, const std::vector<size_t>& frames,
                        std::mt19937& rng);

// A way of damaging a stream in place. The functions overwrite bytes but never insert or remove
// any, so the frame offsets taken from the undamaged stream stay valid throughout.
struct DamageCase {
    const char* what;
    Damage damage;
};

// Side information of MPEG-1 stereo Layer III frames starts right after the header.
void setSideBits(std::vector<uint8_t>& s, size_t frame, size_t bit, int n, uint32_t v) {
    // Writes v most significant bit first, as the bitstream is read, and leaves neighbouring bits
    // alone. Bit 20, for example, lands in byte 2 of the side information under mask 0x08.
    for (int i = 0; i < n; ++i, ++bit) {
        uint8_t& b = s[frame + 4 + bit / 8];
        const uint8_t mask = uint8_t(0x80 >> (bit % 8));
        b = ((v >> (n - 1 - i)) & 1) ? uint8_t(b | mask) : uint8_t(b & ~mask);
    }
}

const DamageCase kDamages[] = {
    {"random bytes in the main data",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937& rng) {
         // 36 skips the 4 header bytes and 32 bytes of side information. Writes reach as far as
         // byte 335 of a frame, so the fixture's frames must be longer than that.
         for (size_t start : f)
             for (int i = 0; i < 40; ++i)
                 s[start + 36 + rng() % 300] = uint8_t(rng());
     }},
    {"part2_3_length at its maximum in every granule",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937&) {
         // main_data_begin 9, private 3, scfsi 8, then 59 bits per granule and channel.
         for (size_t start : f)
             for (int g = 0; g < 4; ++g)
                 setSideBits(s, start, 20 + 59 * size_t(g), 12, 4095);
     }},
    {"big_values and table selects at their maximum",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937&) {
         for (size_t start : f)
             for (int g = 0; g < 4; ++g) {
                 // 32 is 20 + 12, the bit just behind part2_3_length; in the last granule and
                 // channel it becomes 32 + 177 = 209.
                 setSideBits(s, start, 32 + 59 * size_t(g), 9, 511);
                 // Skips big_values (9), global_gain (8), scalefac_compress (4) and the
                 // window-switching flag (1). The flag keeps its value; where it is clear, the 15
                 // bits are three table selects of 31.
                 setSideBits(s, start, 32 + 59 * size_t(g) + 9 + 8 + 4 + 1, 15, 0x7FFF);
             }
     }},
    {"main_data_begin reaching before the reservoir",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937&) {
         // 511 is the most that 9 bits hold. The first frame thus asks for 511 earlier bytes when
         // none have been decoded yet.
         for (size_t start : f)
             setSideBits(s, start, 0, 9, 511);
     }},
    {"bit-rate changes from frame to frame",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937& rng) {
         // Picks indices 1 to 14, leaving out free format (0) and the invalid 15. The low four
         // bits stay, so the sampling rate is unchanged while the frame length no longer fits the
         // spacing of the headers.
         for (size_t start : f)
             s[start + 2] = uint8_t((s[start + 2] & 0x0F) | ((1 + rng() % 14) << 4));
     }},
    {"random side information",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937& rng) {
         for (size_t start : f)
             for (int i = 4; i < 36; ++i)
                 s[start + size_t(i)] = uint8_t(rng());
     }},
    {"random headers",
     [](std::vector<uint8_t>& s, const std::vector<size_t>& f, std::mt19937& rng) {
         for (size_t start : f) {
             // 0xE0 keeps the 11 sync bits set; version, layer and protection become random, so
             // some headers are still accepted and others are not.
             s[start + 1] = uint8_t(0xE0 | (rng() & 0x1F));
             s[start + 2] = uint8_t(rng());
             s[start + 3] = uint8_t(rng());
         }
     }},
};

// Each combination of damage and seed starts from a fresh copy, and the fixed seeds make a failure
// repeatable. Besides reaching the end, no frame may report more PCM than kMaxPcmFrameBytes, the
// size callers give their output buffers.
TEST(HostileInput, DamagedLayerIIIStreamsDecodeToTheirEnd) {
    const std::vector<uint8_t> clean = readFile(fixture("l3_44k_joint.mp3"));
    const std::vector<size_t> frames = frameStarts(clean);
    ASSERT_GT(frames.size(), 10u);
    for (const DamageCase& c : kDamages) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            std::mt19937 rng(seed);
            std::vector<uint8_t> s = clean;
            c.damage(s, frames, rng);
            for (int options :
                 {0, mpeg::kOptionFullBand, mpeg::kChannelMix | mpeg::kOptionEightBit}) {
                const Decoded d = decodeStream(s, 0, options);
                for (int bytes : d.frameBytes)
                    ASSERT_LE(bytes, mpeg::kMaxPcmFrameBytes) << c.what;
            }
        }
    }
}

// Even a cut of one byte must cost at least one frame, hence the strict comparison with the full
// count.
TEST(HostileInput, TruncatedStreamsStopAtTheirLastWholeFrame) {
    for (const char* name : {"l3_44k_joint.mp3", "l2_48k_stereo.mp2", "l3_22k_mono.mp3"}) {
        const std::vector<uint8_t> clean = readFile(fixture(name));
        const size_t full = decodeStream(clean).frameBytes.size();
        for (size_t cut : {clean.size() - 1, clean.size() - 100, clean.size() / 2}) {
            const std::vector<uint8_t> s(clean.begin(), clean.begin() + long(cut));
            const Decoded d = decodeStream(s);
            EXPECT_LT(d.frameBytes.size(), full) << name;
        }
        // A frame longer than the bytes given is not decoded.
        mpeg::FrameHeader h{};
        const int length = mpeg::parseFrameHeader(clean.data(), clean.size(), h);
        mpeg::MpegDecoder decoder;
        ASSERT_TRUE(decoder.init(h, length, 0, 0, 0, 24000));
        uint8_t out[mpeg::kMaxPcmFrameBytes];
        // length leaves out any padding byte, so length - 1 is too short whether or not the frame
        // is padded. Zero consumed is how decodeFrame refuses input.
        EXPECT_EQ(decoder.decodeFrame(clean.data(), size_t(length - 1), out).consumed, 0) << name;
    }
}

// Covers several versions and layers; the last header has bit-rate index 0, so its frame length
// must be worked out from repeated headers. One generator runs through all rounds, giving each new
// bytes in a repeatable sequence.
TEST(HostileInput, RandomBytesBehindAValidHeader) {
    std::mt19937 rng(7);
    const uint8_t headers[][4] = {
        {0xFF, 0xFB, 0x90, 0x44}, {0xFF, 0xF3, 0x80, 0x64}, {0xFF, 0xE3, 0x28, 0xC0},
        {0xFF, 0xFD, 0xA4, 0x00}, {0xFF, 0xFF, 0xE4, 0x40}, {0xFF, 0xFB, 0x00, 0x00},
    };
    for (const auto& header : headers) {
        for (int round = 0; round < 30; ++round) {
            std::vector<uint8_t> s(6000);
            for (uint8_t& b : s)
                b = uint8_t(rng());
            // Headers are 400 to 1599 bytes apart, so they seldom sit where the previous frame's
            // length predicts. The loop condition keeps the four-byte copy inside the buffer.
            for (size_t at = 0; at + 4 < s.size(); at += 400 + rng() % 1200)
                std::copy(header, header + 4, s.begin() + long(at));
            for (int options : {0, mpeg::kOptionFullBand | 1, mpeg::kOptionEightBit | 3}) {
                // round % 3 takes decimation through 0, 1 and 2.
                const Decoded d = decodeStream(s, round % 3, options);
                for (int bytes : d.frameBytes)
                    ASSERT_LE(bytes, mpeg::kMaxPcmFrameBytes);
            }
        }
    }
}

} // namespace
