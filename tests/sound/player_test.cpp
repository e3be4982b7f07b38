// The MPEG stream player over a fake decoder whose frames are easy to follow: a frame is
// kFrameBytes bytes starting FF E7 <id> and decodes to kPcmBytes bytes of <id>; a frame with
// id kUndecodable cannot be decoded.
#include "sound/mpeg/stream_walker.h"
#include "sound/mpeg_codec.h"
#include "sound/orvalis.h"
#include "tests/sound/fake_drivers.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

namespace {

// One frame turns 200 bytes of input into 1000 bytes of PCM, a ratio of five that the expected
// sizes and silences below rest on.
constexpr int kFrameBytes = 200;
constexpr int kPcmBytes = 1000;
constexpr int kBufferSize = 45000;
// 45000 - 5000 = 40000 bytes, the PCM of 40 frames. A stream of 30 frames is therefore decoded
// whole during preparation, while one of 100 frames is not.
constexpr int kHighWaterMark = kBufferSize - 5000;
constexpr uint8_t kUndecodable = 0xEE;

// Works both ways: `initResult` steers the fake decoder, the other fields record what the player
// asked of it. The -1 values show that the decoder was not started.
struct FakeCodec {
    int initResult = 1;
    int decimation = -1, options = -1, limit = -1, firstId = -1;
    int decodedFrames = 0, restarts = 0;
} fake;

// FF E7 with fewer than four bytes left is no frame, so a header cut off by the end of the data is
// not taken for one.
bool isFrame(const uint8_t* bytes, size_t available) {
    return available >= 4 && bytes[0] == 0xff && bytes[1] == 0xe7;
}

// The entries go by position: probe a place, start the decoder, give the PCM format, measure a
// frame, decode one, restart. They capture nothing and share the global `fake`, so the tests can
// read what happened.
const mpeg::MpegCodec fakeCodec = {
    [](const uint8_t* bytes, size_t available) {
        return isFrame(bytes, available) ? mpeg::FrameProbe{kFrameBytes, 1}
                                         : mpeg::FrameProbe{0, 0};
    },
    [](const uint8_t* frame, size_t, int decimation, int options, int limit) {
        // The id byte of the frame the decoder is started on tells the tests which place the
        // player chose as the beginning.
        fake.firstId = frame[2];
        fake.decimation = decimation;
        fake.options = options;
        fake.limit = limit;
        return fake.initResult != 0;
    },
    [] { return mpeg::PcmFormat{2, kPcmBytes / 2, 44100, 16, kFrameBytes, 0}; },
    [](const uint8_t* bytes, size_t available) {
        return isFrame(bytes, available) ? kFrameBytes : 0;
    },
    [](const uint8_t* frame, size_t available, uint8_t* out) {
        // An undecodable frame still passes the probe and the length check and fails here alone,
        // which sets it apart from a frame that lost its sync bytes. The result {0, 0} means
        // nothing was consumed and nothing produced.
        if (!isFrame(frame, available) || frame[2] == kUndecodable) return mpeg::DecodeResult{0, 0};
        ++fake.decodedFrames;
        std::fill(out, out + kPcmBytes, frame[2]);
        return mpeg::DecodeResult{kFrameBytes, kPcmBytes};
    },
    [] { ++fake.restarts; }};

// `frames` frames numbered from 1 after `offset` bytes of zeros.
std::vector<uint8_t> stream(int frames, int offset = 0) {
    // The rest of a frame stays zero, so FF E7 turns up at frame starts and nowhere else. The id
    // is a single byte: frame 256 would get id 0.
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

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> silentFrames(int count) { return std::vector<uint8_t>(count * kPcmBytes, 0); }

// An ID3v2.4 tag of `body` bytes, full of frame look-alikes.
std::vector<uint8_t> id3Tag(size_t body) {
    // The tag size is stored in four bytes of seven bits, highest first, and leaves out the ten
    // header bytes. A body of 300 = 2 * 128 + 44 becomes 00 00 02 2C.
    std::vector<uint8_t> tag = {'I', 'D', '3', 4, 0, 0};
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(static_cast<uint8_t>((body >> shift) & 0x7f));
    // One frame more than the division gives makes the filler long enough: for 300 bytes, two
    // frames or 400 bytes, of which the first 300 are used.
    std::vector<uint8_t> filler = stream(static_cast<int>(body / kFrameBytes) + 1);
    tag.insert(tag.end(), filler.begin(), filler.begin() + static_cast<long>(body));
    return tag;
}

class Player : public ::testing::Test {
  protected:
    // Tests that loop over cases call this again, so counters, received bytes and driver settings
    // of one case do not reach the next.
    void SetUp() override {
        fake = FakeCodec{};
        resetFakeDrivers();
        replaceMpegCodec(&fakeCodec);
        ORVL_Flags = 0;
        ORVL_CurrentDriver = &fakeDriver[0];
    }
    void TearDown() override {
        // The stream is freed while its codec and driver are still in place; they are taken away
        // afterwards.
        ORVL_FreeMPG();
        replaceMpegCodec(nullptr);
        ORVL_CurrentDriver = nullptr;
    }
    int prepare(const std::vector<uint8_t>& bytes, int flags = 0) {
        // The member copy keeps the bytes alive for the polls that follow, even when the caller
        // passed a temporary. The final argument 1 below marks the first one as memory and the
        // second as its size; with 0 they are a path and a position.
        data_ = bytes;
        return ORVL_PrepareMPG(reinterpret_cast<const char*>(data_.data()),
                               static_cast<int>(data_.size()), flags, kBufferSize, 1);
    }
    // Polls until the stream reports finished (or a bound is hit); the number of polls.
    int playToEnd() {
        int polls = 0;
        // The end comes only when the fake driver's `streamStat` is 6; until a test sets that, the
        // bound of 1000 polls stops the loop.
        while (ORVL_Poll() != 6 && polls < 1000)
            ++polls;
        return polls;
    }
    const std::vector<uint8_t>& received() { return fakeState[0].received; }
    std::vector<uint8_t> data_;
};

TEST_F(Player, FindsTheFirstFrameWithinOneLongestFrame) {
    struct Case {
        int offset;
        int result;
    };
    const int window = static_cast<int>(mpeg::kFrameSearchPositions);
    // The search tries offsets 0 to window - 1, so a first frame at `window` lies one byte too far
    // and preparation fails.
    const Case cases[] = {{0, 0}, {1, 0}, {249, 0}, {250, 0}, {window - 1, 0}, {window, -1}};
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(prepare(stream(20, c.offset)), c.result) << c.offset;
        if (c.result == 0) {
            EXPECT_EQ(fake.firstId, 1);
            ORVL_PlayMPG();
            // The driver does not report its end yet, so this uses up the bound; the second run,
            // with the status at 6, is the one that finishes. The extra polls must not add to the
            // received PCM.
            playToEnd();
            fakeState[0].streamStat = 6;
            playToEnd();
            EXPECT_EQ(received(), pcmOf(1, 20)) << c.offset;
            // Bytes before the first frame are not damage.
            EXPECT_EQ(ORVL_GetSkippedBytes(), 0);
        }
        ORVL_FreeMPG();
    }
}

TEST_F(Player, AFirstFrameCountsOnlyWhereTheNextOneAgrees) {
    // A look-alike followed by junk, then the stream.
    std::vector<uint8_t> lookAlike = stream(1);
    lookAlike[2] = 77;
    // At the end of the 200-byte look-alike stands 0x11 instead of FF E7, so its id 77 must be
    // passed over in favour of frame 1, which has another frame right behind it.
    ASSERT_EQ(prepare(lookAlike + std::vector<uint8_t>(50, 0x11) + stream(20)), 0);
    EXPECT_EQ(fake.firstId, 1);
    fakeState[0].streamStat = 6;
    ORVL_PlayMPG();
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 20));
}

TEST_F(Player, SkipsARiffWrapper) {
    std::vector<uint8_t> bytes = stream(10, 60);
    // The length is given because the literal holds zero bytes, at which a string copy would stop.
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

TEST_F(Player, RefusesDataOfAHundredBytesOrLessAndAFrameCutShort) {
    std::vector<uint8_t> bytes = stream(1);
    EXPECT_EQ(prepare(bytes), 0); // a single whole frame
    // 150 bytes pass the size limit but hold only part of the 200-byte frame; 100 bytes fall to
    // the limit itself.
    bytes.resize(150);
    EXPECT_EQ(prepare(bytes), -1);
    bytes.resize(100);
    EXPECT_EQ(prepare(bytes), -1);
}

TEST_F(Player, PreDecodesToTheHighWaterMarkThenDecodesWhatTheDriverTook) {
    ASSERT_EQ(prepare(stream(100)), 0);
    EXPECT_EQ(ORVL_GetBytesDecoded(), kHighWaterMark);
    EXPECT_EQ(fakeState[0].sends, 0);
    // Of the 40000 bytes waiting, 15000 go out and 25000 stay, so 15 frames fit again below the
    // mark and the total decoded becomes 55000.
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
    // All 30 frames are already decoded, so starting hands over everything at once; the polls
    // still give 0 because the driver has not played it out.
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
    // The driver claims to be finished but takes nothing, so the 30000 bytes still waiting must
    // hold back the end. Once the limit is lifted, a single poll hands them over and reports 6.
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
    // Both counts are taken after the stop, so the three polls must neither send nor decode;
    // playing on then loses and repeats nothing.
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

// Damage costs what it took and no more: the player finds the frames again and plays silence
// for as long as the damaged bytes would have lasted, so what follows keeps its time.
TEST_F(Player, PlaysOnPastDamageWithSilenceInItsPlace) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> pcm;
        int skipped;
    };
    std::vector<uint8_t> lostSync = stream(100);
    // Ids count from 1, so byte 60 * 200 = 12000 begins frame 61.
    lostSync[60 * kFrameBytes] = 0; // frame 61
    std::vector<uint8_t> undecodable = stream(100);
    undecodable[60 * kFrameBytes + 2] = kUndecodable;
    std::vector<uint8_t> cutShort = stream(30);
    cutShort.resize(cutShort.size() - 50);
    // Silence is 1000 bytes for each 200 bytes skipped: 1000 spliced bytes give five frames of it,
    // 20000 give a hundred. The 3 stray bytes and the 150 of the cut frame are less than one frame
    // and give none, yet they count as skipped.
    const Case cases[] = {
        {"a frame without sync", lostSync, pcmOf(1, 60) + silentFrames(1) + pcmOf(62, 100), 200},
        {"a frame that cannot be decoded", undecodable,
         pcmOf(1, 60) + silentFrames(1) + pcmOf(62, 100), 200},
        {"1000 bytes spliced in", stream(30) + std::vector<uint8_t>(1000, 0x5a) + stream(10),
         pcmOf(1, 30) + silentFrames(5) + pcmOf(1, 10), 1000},
        {"20000 zeros spliced in, beyond a refill",
         stream(30) + std::vector<uint8_t>(20000, 0) + stream(10),
         pcmOf(1, 30) + silentFrames(100) + pcmOf(1, 10), 20000},
        {"a few stray bytes", stream(30) + std::vector<uint8_t>(3, 1) + stream(10),
         pcmOf(1, 30) + pcmOf(1, 10), 3},
        {"a last frame cut short", cutShort, pcmOf(1, 29), 150},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_EQ(prepare(c.bytes), 0) << c.what;
        fakeState[0].streamStat = 6;
        ORVL_PlayMPG();
        playToEnd();
        EXPECT_EQ(received(), c.pcm) << c.what;
        EXPECT_EQ(ORVL_GetSkippedBytes(), c.skipped) << c.what;
        // The decoder must be restarted after damage, so that it does not carry state across the
        // gap.
        EXPECT_GT(fake.restarts, 0) << c.what;
        ORVL_FreeMPG();
    }
}

TEST_F(Player, TagsAreNotAudioWhateverTheirSize) {
    // An ID3v1 tag is 128 bytes at the end of the file: the three letters and 125 more.
    const std::vector<uint8_t> id3v1 =
        std::vector<uint8_t>{'T', 'A', 'G'} + std::vector<uint8_t>(125, 0xff);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"a small tag", id3Tag(300) + stream(20)},
        {"a tag longer than the stream buffer", id3Tag(100000) + stream(20)},
        {"two tags in a row", id3Tag(5000) + id3Tag(700) + stream(20)},
        {"a tag at the end", stream(20) + id3v1},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_EQ(prepare(c.bytes), 0) << c.what;
        EXPECT_EQ(fake.firstId, 1) << c.what;
        fakeState[0].streamStat = 6;
        ORVL_PlayMPG();
        playToEnd();
        // Look-alikes inside a tag are numbered from 1 too, so it is this exact PCM that shows
        // none of them was played.
        EXPECT_EQ(received(), pcmOf(1, 20)) << c.what;
        EXPECT_EQ(ORVL_GetSkippedBytes(), 0) << c.what;
        ORVL_FreeMPG();
    }
    // A file that holds only a tag holds no stream.
    EXPECT_EQ(prepare(id3Tag(100000)), -1);
}

TEST_F(Player, FlagsChooseDecimationAndCodecOptions) {
    struct Case {
        int flags, decimation, options;
    };
    // The low two bits choose decimation, with 3 giving 0 again; 256, 512, 0x10 and 0x20 add
    // options 1, 2, 4 and 8. In the last case 0x321 gives decimation 1 and options 1 + 2 + 8 = 11,
    // and 0x40 changes nothing.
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
    // The headers stay good, so the search and the decoder start succeed and the failure comes at
    // the first decode.
    std::vector<uint8_t> undecodable = stream(50);
    for (size_t at = 0; at < undecodable.size(); at += kFrameBytes)
        undecodable[at + 2] = kUndecodable;
    // The cases go through preparation stage by stage, each with input that passes the stages
    // before it.
    const Case cases[] = {
        {"empty", {}, 1, 0, "Can't fill BitStream!"},
        {"no header", std::vector<uint8_t>(5000, 0x11), 1, 0, "Bad or unsupported MPEG file."},
        {"decoder refuses", stream(30), 0, 0, "MPEG Decoder init failed."},
        {"driver refuses", stream(30), 1, -1, "Audio initialization failed."},
        {"first frame undecodable", undecodable, 1, 0, "Bad sync in MPEG file."},
    };
    for (const Case& c : cases) {
        fake.initResult = c.initResult;
        fakeState[0].initSamplePlayResult = c.driverResult;
        EXPECT_EQ(prepare(c.bytes), -1) << c.name;
        // The same failure that gave -1 ends the program once `ORVL_Flags` is 1. The flag is set
        // inside the child process, so the next case here starts with it at 0 again.
        EXPECT_EXIT((ORVL_Flags = 1, prepare(c.bytes)), ::testing::ExitedWithCode(255), c.message)
            << c.name;
    }
}

TEST_F(Player, PlaysFromAFileAtAPosition) {
    std::string path = makeTempDir() + "/stream.bin";
    std::vector<uint8_t> bytes = stream(60, 0);
    // The 777 bytes put in front are no frames; the same number is passed as the position, so
    // reading begins exactly at frame 1.
    bytes.insert(bytes.begin(), 777, 0xab);
    writeFile(path, bytes);
    ASSERT_EQ(ORVL_PrepareMPG(path.c_str(), 777, 0, kBufferSize, 0), 0);
    fakeState[0].streamStat = 6;
    ORVL_PlayMPG();
    playToEnd();
    EXPECT_EQ(received(), pcmOf(1, 60));
}

} // namespace
