// Streams played through the shared library into the WAV-file driver come out byte for byte
// as orvl-decode decodes them, for each output option, for file and memory input, for gapless
// output and for a tagged and damaged stream.
#include "sound/orvalis.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

const std::string kSoundFixtures = SOUND_FIXTURES_DIR;
const std::string kMpegFixtures = MPEG_FIXTURES_DIR;

struct Case {
    const std::string* dir;
    const char* file;
    int flags;
    const char* decodeOptions;
    int channels, rate, bits;
};

const Case kCases[] = {
    {&kSoundFixtures, "stereo44k_l3.mp3", 0, "", 2, 44100, 16},
    {&kSoundFixtures, "stereo44k_l3.mp3", ORVL_MPG_MIX, "--mix", 1, 44100, 16},
    {&kSoundFixtures, "stereo44k_l3.mp3", ORVL_MPG_HALF_RATE, "--half", 2, 22050, 16},
    {&kSoundFixtures, "stereo44k_l3.mp3", ORVL_MPG_QUARTER_RATE | ORVL_MPG_8BIT, "--quarter --8bit",
     2, 11025, 8},
    {&kSoundFixtures, "stereo44k_l3.mp3", ORVL_MPG_RIGHT, "--right", 1, 44100, 16},
    {&kSoundFixtures, "mono22k_l3.mp3", 0, "", 1, 22050, 16},
    {&kSoundFixtures, "mono22k_l3.mp3", ORVL_MPG_MIX, "--mix", 1, 22050, 16},
    {&kSoundFixtures, "stereo48k_l2.mp2", 0, "", 2, 48000, 16},
    {&kSoundFixtures, "stereo48k_l2.mp2", ORVL_MPG_LEFT | ORVL_MPG_8BIT, "--left --8bit", 1, 48000,
     8},
    {&kMpegFixtures, "l3_44k_vbr_lame.mp3", 0, "", 2, 44100, 16},
    {&kMpegFixtures, "l3_44k_vbr_lame.mp3", ORVL_MPG_GAPLESS, "--gapless", 2, 44100, 16},
    {&kMpegFixtures, "l3_22k_ffmpeg_tagged.mp3", ORVL_MPG_GAPLESS | ORVL_MPG_HALF_RATE,
     "--gapless --half", 1, 11025, 16},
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

    std::vector<uint8_t> reference(const std::string& path, const char* options) {
        const std::string out = dir_ + "/reference.pcm";
        const std::string command = std::string(ORVL_DECODE) + " " + options + " " + path + " " +
                                    out + " > " + dir_ + "/decode.log 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFile(out);
    }

    std::string dir_;
};

TEST_P(EndToEnd, DiskOutputEqualsTheDecoderToolsPcm) {
    const Case& c = GetParam();
    const std::string path = *c.dir + c.file;
    ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 0, c.flags, 45000, ORVL_INPUT_FILE), 0);
    std::vector<uint8_t> wav = playToEnd();
    std::vector<uint8_t> pcm = reference(path, c.decodeOptions);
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
    const std::string path = *c.dir + c.file;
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

// A tag longer than the stream buffer, two streams in a row with random bytes between them, an
// ID3v1 tag at the end: the player plays on past the damage as the tool decodes it, and tells
// how many bytes it skipped.
TEST_F(EndToEnd, ATaggedAndDamagedStreamPlaysAsTheToolDecodesIt) {
    const std::vector<uint8_t> stream = readFile(kSoundFixtures + "stereo44k_l3.mp3");
    std::vector<uint8_t> bytes = {'I', 'D', '3', 3, 0, 0, 0, 3, 0x7f, 0x7f}; // 65535 bytes
    bytes.resize(bytes.size() + 65535, 0xff);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 7919 >> 5));
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    const char id3v1[128] = "TAG";
    bytes.insert(bytes.end(), id3v1, id3v1 + sizeof id3v1);
    const std::string path = dir_ + "/damaged.mp3";
    writeFile(path, bytes);

    ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 0, 0, 45000, ORVL_INPUT_FILE), 0);
    ORVL_PlayMPG();
    for (int polls = 0; ORVL_Poll() != ORVL_STREAM_FINISHED && polls < 100000; ++polls) {
    }
    EXPECT_EQ(ORVL_GetSkippedBytes(), 4096);
    ORVL_FreeMPG();
    const std::vector<uint8_t> wav = readFile(dir_ + "/output.wav");
    const std::vector<uint8_t> pcm = reference(path, "");
    ASSERT_EQ(wav.size(), 44 + pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), wav.begin() + 44));
    // Both streams whole, and silence as long as the damage would have played.
    const std::vector<uint8_t> one = reference(kSoundFixtures + "stereo44k_l3.mp3", "");
    const size_t silence = pcm.size() - 2 * one.size();
    EXPECT_EQ(silence, 13 * 4608u); // 4096 bytes of 313-byte frames
    EXPECT_TRUE(std::equal(one.begin(), one.end(), pcm.begin()));
}

} // namespace
