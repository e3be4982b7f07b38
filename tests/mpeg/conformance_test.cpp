// The ISO/IEC 11172-4 and 13818-4 compliance streams against their reference decodings.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/mpeg/mpeg_test_support.h"

namespace {

using namespace mpegtest;

constexpr int kMaxDiff = 1;
// Stricter than kMaxDiff alone: if every sample were off by 1, the PSNR would be about 90.3 dB.
// Reaching 105 dB needs a mean square error below about 0.034, so only some 3.4% of the samples
// may differ by 1.
constexpr double kMinPsnr = 105.0;

// One decode and what to hold it against. The same stream may appear with several references, as
// l3-sin1k0db does, so reference is what tells the cases apart.
struct Stream {
    const char* name;
    const char* reference;
    // Bytes cut from the front of the stream before decoding.
    size_t cut;
    // Leading frames the reference leaves out: their main data lies before the cut, and the
    // reference decoder drops them where ours plays silence.
    int droppedFrames;
};

const Stream kStreams[] = {
    {"l1-fl1", "l1-fl1", 0, 0},
    {"l1-fl2", "l1-fl2", 0, 0},
    {"l1-fl3", "l1-fl3", 0, 0},
    {"l1-fl4", "l1-fl4", 0, 0},
    {"l1-fl5", "l1-fl5", 0, 0},
    {"l1-fl6", "l1-fl6", 0, 0},
    {"l1-fl7", "l1-fl7", 0, 0},
    {"l1-fl8", "l1-fl8", 0, 0},
    {"l2-fl10", "l2-fl10", 0, 0},
    {"l2-fl11", "l2-fl11", 0, 0},
    {"l2-fl12", "l2-fl12", 0, 0},
    {"l2-fl13", "l2-fl13", 0, 0},
    {"l2-fl14", "l2-fl14", 0, 0},
    {"l2-fl15", "l2-fl15", 0, 0},
    {"l2-fl16", "l2-fl16", 0, 0},
    {"l2-test32", "l2-test32", 0, 0},
    {"l3-compl", "l3-compl", 0, 0},
    {"l3-he_32khz", "l3-he_32khz", 0, 0},
    {"l3-he_44khz", "l3-he_44khz", 0, 0},
    {"l3-he_48khz", "l3-he_48khz", 0, 0},
    {"l3-he_free", "l3-he_free", 0, 0},
    {"l3-hecommon", "l3-hecommon", 0, 0},
    {"l3-si", "l3-si", 0, 0},
    {"l3-si_block", "l3-si_block", 0, 0},
    {"l3-si_huff", "l3-si_huff", 0, 0},
    {"l3-sin1k0db", "l3-sin1k0db", 0, 2},
    {"l3-sin1k0db", "l3-sin1k0db_ofs633", 633, 2},
    {"l3-test45", "l3-test45", 0, 0},
    {"l3-test46", "l3-test46", 0, 0},
    {"M2L3_bitrate_16_all", "M2L3_bitrate_16_all", 0, 0},
    {"M2L3_bitrate_22_all", "M2L3_bitrate_22_all", 0, 0},
    {"M2L3_bitrate_24_all", "M2L3_bitrate_24_all", 0, 0},
    {"M2L3_compl24", "M2L3_compl24", 0, 0},
    {"M2L3_noise", "M2L3_noise", 0, 0},
};

class Conformance : public testing::TestWithParam<Stream> {};

struct Loaded {
    std::vector<uint8_t> stream;
    std::vector<int16_t> reference;
};

// Returns false when the directory or either file is missing or empty, which makes the callers
// skip the test, not fail it. The cut is made before decoding, so the decoder has to find its
// first frame in what remains.
bool load(const Stream& s, Loaded& out) {
    const std::string dir = conformanceDir();
    if (dir.empty()) return false;
    out.stream = readFile(dir + s.name + ".bit");
    out.reference = samples16(readFile(dir + s.reference + ".pcm"));
    if (s.cut) out.stream.erase(out.stream.begin(), out.stream.begin() + long(s.cut));
    return !out.stream.empty() && !out.reference.empty();
}

// Adds up the sizes the decoder really produced, so no channel count or frame length is assumed.
// The second loop condition covers a decode that gave fewer frames than are to be dropped.
size_t droppedBytes(const Decoded& d, int frames) {
    size_t bytes = 0;
    for (int i = 0; i < frames && i < int(d.frameBytes.size()); ++i)
        bytes += size_t(d.frameBytes[i]);
    return bytes;
}

// Full band reproduces the standard's output.
TEST_P(Conformance, FullBandMatchesTheReference) {
    const Stream& s = GetParam();
    Loaded in;
    if (!load(s, in)) GTEST_SKIP() << "conformance streams not found (ZUMARO_SHARED_DIR)";
    const Decoded d = decodeStream(in.stream, 0, mpeg::kOptionFullBand);
    ASSERT_TRUE(d.initialised);
    // The dropped frames must be skipped before comparing, or all later samples would be set
    // against the wrong ones.
    const Comparison c = compare(samples16(d.pcm, droppedBytes(d, s.droppedFrames)), in.reference);
    std::printf("[conformance] %-22s full band: %zu samples, max |diff| %d, PSNR %.1f dB\n",
                s.reference, c.compared, c.maxDiff, c.psnr);
    // compare() stops at the shorter input, so a decode that ended early could match perfectly
    // over a few samples. More than half of the reference must have been covered.
    ASSERT_GT(c.compared, in.reference.size() / 2);
    EXPECT_LE(c.maxDiff, kMaxDiff);
    EXPECT_GE(c.psnr, kMinPsnr);
}

// The player's limits (S <= 31, L = min(E + 8, 18 S)) drop the top subband: reported, and held
// to a floor that only a broken decode misses.
TEST_P(Conformance, LimitedModeStaysClose) {
    // 20 dB corresponds to an RMS error of a tenth of full scale, about 3277 steps. The largest
    // difference is printed but not limited here.
    constexpr double kLimitedFloor = 20.0;
    const Stream& s = GetParam();
    Loaded in;
    if (!load(s, in)) GTEST_SKIP() << "conformance streams not found (ZUMARO_SHARED_DIR)";
    const Decoded d = decodeStream(in.stream);
    ASSERT_TRUE(d.initialised);
    const Comparison c = compare(samples16(d.pcm, droppedBytes(d, s.droppedFrames)), in.reference);
    std::printf("[conformance] %-22s limited:   %zu samples, max |diff| %d, PSNR %.1f dB\n",
                s.reference, c.compared, c.maxDiff, c.psnr);
    EXPECT_GE(c.psnr, kLimitedFloor);
}

// GoogleTest needs unique names made of letters, digits and underscores. The reference is used
// because the stream name l3-sin1k0db occurs twice; l3-sin1k0db_ofs633 becomes l3_sin1k0db_ofs633.
INSTANTIATE_TEST_SUITE_P(Streams, Conformance, testing::ValuesIn(kStreams),
                         [](const testing::TestParamInfo<Stream>& info) {
                             std::string n = info.param.reference;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The stream that switches channel modes from frame to frame decodes to its end.
TEST(ConformanceModeSwitch, DecodesEveryFrameWithoutFault) {
    const std::string dir = conformanceDir();
    if (dir.empty()) GTEST_SKIP() << "conformance streams not found (ZUMARO_SHARED_DIR)";
    const std::vector<uint8_t> stream = readFile(dir + "l3-he_mode.bit");
    ASSERT_FALSE(stream.empty());
    // A mode switch changes the channel handling between frames, so the stream is run with default
    // output, full band and channel mixing.
    for (int options : {0, mpeg::kOptionFullBand, mpeg::kChannelMix}) {
        const Decoded d = decodeStream(stream, 0, options);
        ASSERT_TRUE(d.initialised);
        EXPECT_GT(d.frameBytes.size(), 100u);
    }
}

} // namespace
