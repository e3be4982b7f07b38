// The decoder's output, byte for byte, for every conformance stream in the player's default
// mode and for the other synthesis routines (mixing, one channel, half and quarter rate, 8-bit):
// faster kernels, SSE2 or portable, must keep giving exactly these samples. A change that is
// meant to alter the output records the new digests here.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "tests/mpeg/mpeg_test_support.h"

namespace {

using namespace mpegtest;

// One decode to check: a stream, the settings it is decoded with, and the hash its output must
// have. The same stream may appear in several rows with different settings.
struct DigestCase {
    const char* stream;
    // The output rate is divided by 1 << decimation: 0 keeps the full rate, 1 gives half, 2 a
    // quarter.
    int decimation;
    // Option bits joined with OR; 0 is the default mode, stereo kept and 16-bit.
    int options;
    uint64_t digest; // FNV-1a of the PCM bytes
};

constexpr int kMix = mpeg::kChannelMix;
constexpr int kRight = mpeg::kChannelRight;
constexpr int kEightBit = mpeg::kOptionEightBit;

// The digest covers the samples alone, not the sample rate or channel count, so two streams may
// share one, as l3-he_32khz and l3-he_48khz do.
const DigestCase kCases[] = {
    {"M2L3_bitrate_16_all", 0, 0, 0x127b44ab768c250aull},
    {"M2L3_bitrate_22_all", 0, 0, 0xffc5ab49aabf99d1ull},
    {"M2L3_bitrate_24_all", 0, 0, 0xdfb76294e1b40aa9ull},
    {"M2L3_compl24", 0, 0, 0x16db995106ae24full},
    {"M2L3_noise", 0, 0, 0x9b165ec9cb0ef9a8ull},
    {"l1-fl1", 0, 0, 0x11be429d39cdbff3ull},
    {"l1-fl2", 0, 0, 0xa8122da665e4d3bcull},
    {"l1-fl3", 0, 0, 0x44f276657b3ce4d4ull},
    {"l1-fl4", 0, 0, 0xbad925111d90a57eull},
    {"l1-fl5", 0, 0, 0xfd7e04243592a99dull},
    {"l1-fl6", 0, 0, 0xe8ed2d566f6f960ull},
    {"l1-fl7", 0, 0, 0x8d8c9dc61f6adfb5ull},
    {"l1-fl8", 0, 0, 0x62c4a2ebe86e84c2ull},
    {"l2-fl10", 0, 0, 0xa405c473215735a1ull},
    {"l2-fl11", 0, 0, 0xd4326cda42cc3a85ull},
    {"l2-fl12", 0, 0, 0x8f61e965082f3dcaull},
    {"l2-fl13", 0, 0, 0xc4f41138e5093b90ull},
    {"l2-fl14", 0, 0, 0x268598a42dec9fe4ull},
    {"l2-fl15", 0, 0, 0x56b332ea59d3f499ull},
    {"l2-fl16", 0, 0, 0x511f747f46c50001ull},
    {"l2-test32", 0, 0, 0xa6e0abe6fc13e313ull},
    {"l3-compl", 0, 0, 0xd79177fa1bda873dull},
    {"l3-he_32khz", 0, 0, 0x46fbb87413e2012dull},
    {"l3-he_44khz", 0, 0, 0x37f3ee7be9bafcadull},
    {"l3-he_48khz", 0, 0, 0x46fbb87413e2012dull},
    {"l3-he_free", 0, 0, 0x8ac91754dffbd483ull},
    {"l3-he_mode", 0, 0, 0x9070eb0979dd39c9ull},
    {"l3-hecommon", 0, 0, 0xfedf54ec6124b2a3ull},
    {"l3-si", 0, 0, 0xbc4d6a0d201c42d4ull},
    {"l3-si_block", 0, 0, 0x4d326bc0a4468202ull},
    {"l3-si_huff", 0, 0, 0x53292d59f02b0185ull},
    {"l3-sin1k0db", 0, 0, 0x9f50ac26deb78698ull},
    {"l3-test45", 0, 0, 0xfd612a8b3cad29d0ull},
    {"l3-test46", 0, 0, 0xed1c0eb15c9acc25ull},
    // The other routines.
    {"l3-hecommon", 0, kMix, 0x9abc8dff01a8c30bull},
    {"l3-hecommon", 0, kRight | kEightBit, 0xe257eac1206b2e8cull},
    {"l3-hecommon", 1, 0, 0x67aba8e8a51a2032ull},
    {"l3-hecommon", 2, kMix | kEightBit, 0x4d823b028393b749ull},
    {"M2L3_noise", 1, kMix, 0xc573a0bb4506472cull},
    {"l3-he_48khz", 2, kEightBit, 0x76ef262531e0f703ull},
    {"l2-fl16", 0, kMix, 0x781a0e285cb2091full},
    {"l2-fl16", 1, kEightBit, 0x5eaa342712cd0e75ull},
    {"l1-fl8", 2, kRight, 0x7df6ffe1d3235ea0ull},
};

// Order matters as well as content: each byte is mixed into the hash of all those before it. Empty
// input returns the starting value.
uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    // XOR comes before the multiplication, which makes this FNV-1a and not FNV-1; the product
    // wraps modulo 2^64, well defined for unsigned types.
    for (uint8_t b : bytes)
        h = (h ^ b) * 0x100000001b3ull;
    return h;
}

TEST(OutputDigest, EveryRoutineGivesTheRecordedBytes) {
    const std::string dir = conformanceDir();
    if (dir.empty()) GTEST_SKIP() << "conformance streams not found (ZUMARO_SHARED_DIR)";
    for (const DigestCase& c : kCases) {
        // The name is appended without a separator, so the folder path has to end with one.
        const Decoded d = decodeStream(readFile(dir + c.stream + ".bit"), c.decimation, c.options);
        // A refused stream ends the test here, whereas a differing digest below lets the remaining
        // rows run, so one run lists every change.
        ASSERT_TRUE(d.initialised) << c.stream;
        const uint64_t digest = fnv1a(d.pcm);
        // std::hex comes after the settings, which therefore print in decimal, while the new
        // digest prints as the table writes it.
        EXPECT_EQ(digest, c.digest) << c.stream << " decimation " << c.decimation << " options "
                                    << c.options << ": 0x" << std::hex << digest;
    }
}

} // namespace
