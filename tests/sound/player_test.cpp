// The MPEG stream player over a fake decoder whose frames are easy to follow: a frame is
// kFrameBytes bytes starting FF E7 <id> and decodes to kPcmBytes bytes of <id>.
#include "sound/mpeg_codec.h"
#include "sound/orvalis.h"
#include "tests/sound/fake_drivers.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFrameBytes = 200;
constexpr int kPcmBytes = 1000;
constexpr int kBufferSize = 45000;
constexpr int kHighWaterMark = kBufferSize - 5000;

struct FakeCodec {
    int initResult = 1;
    int decimation = -1, options = -1, limit = -1, frameLength = -1;
    int decodedFrames = 0;
} fake;

bool isFrame(const unsigned char* bytes) { return bytes[0] == 0xff && bytes[1] == 0xe7; }

const MpegCodec fakeCodec = {
    [](const unsigned char* bytes, int available) {
        return available >= 4 && isFrame(bytes) ? kFrameBytes : 0;
    },
    [](int frameLength, int decimation, int options, int limit) {
        fake.frameLength = frameLength;
        fake.decimation = decimation;
        fake.options = options;
        fake.limit = limit;
        return fake.initResult;
    },
    [](int* channels, int* rate, int* bits) {
        *channels = 2;
        *rate = 44100;
        *bits = 16;
    },
    [](const unsigned char* frame, int, unsigned char* out, int* consumed, int* produced) {
        *consumed = *produced = 0;
        if (!isFrame(frame)) return;
        ++fake.decodedFrames;
        std::fill(out, out + kPcmBytes, frame[2]);
        *consumed = kFrameBytes;
        *produced = kPcmBytes;
    }};

// `frames` frames numbered from 1 after `offset` bytes of zeros.
std::vector<uint8_t> stream(int frames, int offset = 0) {
    std::vector<uint8_t> bytes(offset);
    for (int i = 1; i <= frames; ++i) {
        std::vector<uint8_t> frame(kFrameBytes, 0);
        frame[0] = 0xff;
        frame[1] = 0xe7;
        frame[2] = static_cast<uint8_t>(i);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// The PCM of frames first ... last.
std::vector<uint8_t> pcmOf(int first, int last) {
    std::vector<uint8_t> pcm;
    for (int i = first; i <= last; ++i)
        pcm.insert(pcm.end(), kPcmBytes, static_cast<uint8_t>(i));
    return pcm;
}

class Player : public ::testing::Test {
  protected:
    void SetUp() override {
        fake = FakeCodec{};
        resetFakeDrivers();
        replaceMpegCodec(&fakeCodec);
        ORVL_Flags = 0;
        ORVL_CurrentDriver = &fakeDriver[0];
    }
    void TearDown() override {
        ORVL_FreeMPG();
        replaceMpegCodec(nullptr);
        ORVL_CurrentDriver = nullptr;
    }
    int prepare(const std::vector<uint8_t>& bytes, int flags = 0) {
        data_ = bytes;
        return ORVL_PrepareMPG(reinterpret_cast<const char*>(data_.data()),
                               static_cast<int>(data_.size()), flags, kBufferSize, 1);
    }
    // Polls until the stream reports finished (or a bound is hit); the number of polls.
    int playToEnd() {
        int polls = 0;
        while (ORVL_Poll() != 6 && polls < 1000)
            ++polls;
        return polls;
    }
    const std::vector<uint8_t>& received() { return fakeState[0].received; }
    std::vector<uint8_t> data_;
};

TEST_F(Player, FindsTheFirstFrameWithinTwoHundredFiftyBytes) {
    struct Case {
        int offset;
        int result;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {249, 0}, {250, -1}};
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(prepare(stream(20, c.offset)), c.result) << c.offset;
        if (c.result == 0) {
            EXPECT_EQ(fake.frameLength, kFrameBytes);
            ORVL_PlayMPG();
            playToEnd();
            fakeState[0].streamStat = 6;
            playToEnd();
            EXPECT_EQ(received(), pcmOf(1, 20)) << c.offset;
        }
        ORVL_FreeMPG();
    }
}

TEST_F(Player, SkipsARiffWrapper) {
    std::vector<uint8_t> bytes = stream(10, 60);
    std::copy_n("RIFF\x10\0\0\0WAVE", 12, bytes.begin());
    bytes[20] = 0xff; // a frame look-alike inside the wrapper is never seen
    bytes[21] = 0xe7;
    bytes[22] = 99;
    ASSERT_EQ(prepare(bytes), 0);
    fakeState[0].streamStat = 6;
    ORVL_PlayMPG();
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 10));
}

TEST_F(Player, RefusesDataOfAHundredBytesOrLess) {
    std::vector<uint8_t> bytes = stream(1);
    bytes.resize(99);
    EXPECT_EQ(prepare(bytes), -1);
    bytes.resize(100);
    EXPECT_EQ(prepare(bytes), -1);
    bytes.resize(101);
    EXPECT_EQ(prepare(bytes), 0);
}

TEST_F(Player, PreDecodesToTheHighWaterMarkThenDecodesWhatTheDriverTook) {
    ASSERT_EQ(prepare(stream(100)), 0);
    EXPECT_EQ(ORVL_GetBytesDecoded(), kHighWaterMark);
    EXPECT_EQ(fakeState[0].sends, 0);
    fakeState[0].takeAtMost = 15000;
    ORVL_PlayMPG(); // hands 15000 bytes over, decodes 15 frames in their place
    EXPECT_EQ(received(), pcmOf(1, 15));
    EXPECT_EQ(ORVL_GetBytesDecoded(), kHighWaterMark + 15 * kPcmBytes);
    // Everything arrives once, in order, including the frames left when the input ended.
    fakeState[0].takeAtMost = 7777;
    fakeState[0].streamStat = 6;
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 100));
    EXPECT_EQ(ORVL_GetBytesDecoded(), 100 * kPcmBytes);
}

TEST_F(Player, FinishesOnlyOnceTheDriverReportsItsOutputPlayed) {
    ASSERT_EQ(prepare(stream(30)), 0);
    ORVL_PlayMPG();
    EXPECT_EQ(received(), pcmOf(1, 30));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ORVL_Poll(), 0);
    fakeState[0].streamStat = 6;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ORVL_Poll(), 6);
}

TEST_F(Player, NotFinishedWhileDecodedOutputWaitsForTheDriver) {
    ASSERT_EQ(prepare(stream(30)), 0);
    fakeState[0].takeAtMost = 0;
    fakeState[0].streamStat = 6;
    ORVL_PlayMPG();
    EXPECT_EQ(ORVL_Poll(), 0);
    fakeState[0].takeAtMost = 1 << 30;
    EXPECT_EQ(ORVL_Poll(), 6);
    EXPECT_EQ(received(), pcmOf(1, 30));
}

TEST_F(Player, StopHandsNothingOverUntilPlayResumes) {
    ASSERT_EQ(prepare(stream(100)), 0);
    fakeState[0].takeAtMost = 10000;
    ORVL_PlayMPG();
    ORVL_StopMPG();
    int sends = fakeState[0].sends;
    int decoded = ORVL_GetBytesDecoded();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ORVL_Poll(), 0);
    EXPECT_EQ(fakeState[0].sends, sends);
    EXPECT_EQ(ORVL_GetBytesDecoded(), decoded);
    ORVL_PlayMPG();
    fakeState[0].streamStat = 6;
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 100));
}

TEST_F(Player, ABrokenFrameDuringPlaybackEndsTheStreamQuietly) {
    std::vector<uint8_t> bytes = stream(100);
    bytes[60 * kFrameBytes] = 0; // frame 61 has lost its sync
    ASSERT_EQ(prepare(bytes), 0);
    fakeState[0].streamStat = 6;
    ORVL_PlayMPG();
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 60));
}

TEST_F(Player, FlagsChooseDecimationAndCodecOptions) {
    struct Case {
        int flags, decimation, options;
    };
    const Case cases[] = {
        {0, 0, 0},   {1, 1, 0},    {2, 2, 0},     {3, 0, 0},    {256, 0, 1},          {512, 0, 2},
        {768, 0, 3}, {0x20, 0, 8}, {0x30, 0, 12}, {0x10, 0, 4}, {0x321 | 0x40, 1, 11}};
    for (const Case& c : cases) {
        ASSERT_EQ(prepare(stream(30), c.flags), 0);
        EXPECT_EQ(fake.decimation, c.decimation) << c.flags;
        EXPECT_EQ(fake.options, c.options) << c.flags;
        EXPECT_EQ(fake.limit, 24000);
    }
}

TEST_F(Player, EveryPreparationFailureHasItsMessage) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int initResult, driverResult;
        const char* message;
    };
    std::vector<uint8_t> brokenSecond = stream(50);
    brokenSecond[kFrameBytes] = 0;
    const Case cases[] = {
        {"empty", {}, 1, 0, "Can't fill BitStream!"},
        {"no header", std::vector<uint8_t>(5000, 0x11), 1, 0, "Bad or unsupported MPEG file."},
        {"decoder refuses", stream(30), 0, 0, "MPEG Decoder init failed."},
        {"driver refuses", stream(30), 1, -1, "Audio initialization failed."},
        {"lost sync", brokenSecond, 1, 0, "Bad sync in MPEG file."},
    };
    for (const Case& c : cases) {
        fake.initResult = c.initResult;
        fakeState[0].initSamplePlayResult = c.driverResult;
        EXPECT_EQ(prepare(c.bytes), -1) << c.name;
        EXPECT_EXIT((ORVL_Flags = 1, prepare(c.bytes)), ::testing::ExitedWithCode(0), c.message)
            << c.name;
    }
}

TEST_F(Player, PlaysFromAFileAtAPosition) {
    std::string path = makeTempDir() + "/stream.bin";
    std::vector<uint8_t> bytes = stream(60, 0);
    bytes.insert(bytes.begin(), 777, 0xab);
    writeFile(path, bytes);
    ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 777, 0, kBufferSize, 0), 0);
    fakeState[0].streamStat = 6;
    ORVL_PlayMPG();
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 60));
}

} // namespace
