// Streams played through the shared library into the WAV-file driver come out byte for byte
// as orvl-decode decodes them, for each output option and for file and memory input.
#include "sound/orvalis.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

const std::string kFixtures = SOUND_FIXTURES_DIR;

struct Case {
    const char* file;
    int flags;
    const char* decodeOptions;
    int channels, rate, bits;
};

const Case kCases[] = {
    {"stereo44k_l3.mp3", 0, "", 2, 44100, 16},
    {"stereo44k_l3.mp3", ORVL_MPG_MIX, "--mix", 1, 44100, 16},
    {"stereo44k_l3.mp3", ORVL_MPG_HALF_RATE, "--half", 2, 22050, 16},
    {"stereo44k_l3.mp3", ORVL_MPG_QUARTER_RATE | ORVL_MPG_8BIT, "--quarter --8bit", 2, 11025, 8},
    {"stereo44k_l3.mp3", ORVL_MPG_RIGHT, "--right", 1, 44100, 16},
    {"mono22k_l3.mp3", 0, "", 1, 22050, 16},
    {"mono22k_l3.mp3", ORVL_MPG_MIX, "--mix", 1, 22050, 16},
    {"stereo48k_l2.mp2", 0, "", 2, 48000, 16},
    {"stereo48k_l2.mp2", ORVL_MPG_LEFT | ORVL_MPG_8BIT, "--left --8bit", 1, 48000, 8},
};

class EndToEnd : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        dir_ = makeTempDir();
        ORVL_SetDiskFile((dir_ + "/output.wav").c_str());
        ASSERT_EQ(ORVL_Init(0), 0);
        ASSERT_EQ(ORVL_SetDriver(&ORVL_Disk), 0);
    }
    void TearDown() override {
        ORVL_Uninit();
        ORVL_SetDiskFile(nullptr);
    }

    // Plays the prepared stream to its end; the WAV file written.
    std::vector<uint8_t> playToEnd() {
        ORVL_PlayMPG();
        for (int polls = 0; ORVL_Poll() != ORVL_STREAM_FINISHED && polls < 100000; ++polls) {
        }
        ORVL_FreeMPG();
        return readFile(dir_ + "/output.wav");
    }

    std::vector<uint8_t> reference(const Case& c) {
        const std::string out = dir_ + "/reference.pcm";
        const std::string command = std::string(ORVL_DECODE) + " " + c.decodeOptions + " " +
                                    kFixtures + c.file + " " + out + " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFile(out);
    }

    std::string dir_;
};

TEST_P(EndToEnd, DiskOutputEqualsTheDecoderToolsPcm) {
    const Case& c = GetParam();
    const std::string path = kFixtures + c.file;
    ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 0, c.flags, 45000, ORVL_INPUT_FILE), 0);
    std::vector<uint8_t> wav = playToEnd();
    std::vector<uint8_t> pcm = reference(c);
    ASSERT_GT(pcm.size(), 0u);
    ASSERT_EQ(wav.size(), 44 + pcm.size());
    EXPECT_EQ(le16(wav, 22), c.channels);
    EXPECT_EQ(le32(wav, 24), static_cast<uint32_t>(c.rate));
    EXPECT_EQ(le16(wav, 34), c.bits);
    EXPECT_EQ(le32(wav, 40), pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), wav.begin() + 44));

    // The same stream from memory gives the same file.
    std::vector<uint8_t> bytes = readFile(path);
    ASSERT_EQ(ORVL_PrepareMPG(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<int>(bytes.size()), c.flags, 45000, ORVL_INPUT_MEMORY),
              0);
    EXPECT_EQ(playToEnd(), wav);
}

// Playback that starts later (the player steps over frames unread and primes the decoder with
// the few before) gives exactly the samples of a whole decode from there; a disk output of a
// set length stops there, or pads with silence.
TEST_P(EndToEnd, SkippingAndSetLengthsCutTheWholeDecodeExactly) {
    const Case& c = GetParam();
    const std::string path = kFixtures + c.file;
    ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 0, c.flags, 45000, ORVL_INPUT_FILE), 0);
    const std::vector<uint8_t> whole = playToEnd();
    const int sampleBytes = c.channels * c.bits / 8;
    const int64_t samples = int64_t(whole.size() - 44) / sampleBytes;
    const uint8_t silence = c.bits == 8 ? 128 : 0;
    struct Cut {
        int64_t skip;
        int64_t length; // -1: to the stream's end
    };
    const Cut cuts[] = {
        {1, -1},          {samples / 3, -1},      {samples * 2 / 3 + 7, -1}, {samples, -1},
        {0, samples / 2}, {samples / 2, samples}, {samples + 5000, 100}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE("skip " + std::to_string(cut.skip) + ", length " + std::to_string(cut.length));
        ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 0, c.flags, 45000, ORVL_INPUT_FILE), 0);
        ASSERT_EQ(ORVL_SkipMPG(static_cast<int32_t>(cut.skip)), 0);
        ORVL_SetDiskLength(cut.length);
        const std::vector<uint8_t> wav = playToEnd();
        const int64_t played = cut.skip < samples ? samples - cut.skip : 0;
        const int64_t length = cut.length < 0 ? played : cut.length;
        ASSERT_EQ(int64_t(wav.size()), 44 + length * sampleBytes);
        EXPECT_EQ(le32(wav, 40), length * sampleBytes);
        const int64_t heard = std::min(length, played) * sampleBytes;
        const auto from = whole.begin() + 44 + std::min(cut.skip, samples) * sampleBytes;
        EXPECT_TRUE(std::equal(from, from + heard, wav.begin() + 44));
        EXPECT_TRUE(std::all_of(wav.begin() + 44 + heard, wav.end(),
                                [&](uint8_t b) { return b == silence; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, EndToEnd, ::testing::ValuesIn(kCases));

} // namespace
