// The output drivers: the WAV file writer, the silent driver, the wave driver's queue and its
// notices to a window.
#include "sound/drivers/wave_queue.h"
#include "sound/orvalis.h"
#include "tests/sound/notice_window.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test writes to a WAV file in its own temporary directory, with the disk driver as the
// current one. Volume, disk path and current driver are library globals that outlive the test, so
// TearDown puts them back.
class DiskDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = makeTempDir() + "/output.wav";
        ORVL_SetDiskFile(file_.c_str());
        // With bit 0 set a failed open ends the process; cleared, it returns -1, which most checks
        // here rely on.
        ORVL_Flags = 0;
        ASSERT_EQ(ORVL_SetDriver(&ORVL_Disk), 0);
    }
    // The volume goes first because ORVL_SetVolume acts on the current driver, which is cleared
    // last. The uninit also runs when the test has closed the output itself or its open failed.
    void TearDown() override {
        ORVL_SetVolume(1.0f);
        ORVL_CurrentDriver->uninitSamplePlay();
        ORVL_SetDiskFile(nullptr);
        ORVL_CurrentDriver = nullptr;
    }
    std::string file_;
};

TEST_F(DiskDriver, WritesTheHeaderWithTheSizesAfterTheData) {
    struct Case {
        int bits, channels, rate, bytes;
        uint32_t byteRate;
        uint16_t blockAlign;
    };
    // The byte rate is rate * channels * bits / 8 and the block align is channels * bits / 8:
    // 44100 * 2 * 2 = 176400 and 4. The lengths 0, 7 and 3 cover an empty file and data that ends
    // inside a frame; the sizes count those bytes as they are, without padding.
    const Case cases[] = {{16, 2, 44100, 1000, 176400, 4},
                          {8, 1, 22050, 0, 22050, 1},
                          {8, 2, 11025, 7, 22050, 2},
                          {16, 1, 8000, 3, 16000, 2}};
    for (const Case& c : cases) {
        ASSERT_EQ(ORVL_CurrentDriver->initSamplePlay(c.bits, c.channels, c.rate, 45000), 0);
        // While the file is open the header holds no data sizes yet.
        std::vector<uint8_t> open = readFile(file_);
        ASSERT_EQ(open.size(), 44u);
        // The RIFF size leaves out the first 8 bytes of the file, so a bare 44-byte header gives
        // 36 and 1000 bytes of data give 1036.
        EXPECT_EQ(le32(open, 4), 36u);
        EXPECT_EQ(le32(open, 40), 0u);
        std::vector<uint8_t> data(c.bytes, 0x5a);
        EXPECT_EQ(ORVL_SendData(data.data(), c.bytes), 0);
        ORVL_CurrentDriver->uninitSamplePlay();

        std::vector<uint8_t> wav = readFile(file_);
        ASSERT_EQ(wav.size(), 44u + c.bytes);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 4), 36u + c.bytes);
        EXPECT_EQ(le32(wav, 16), 16u);
        EXPECT_EQ(le16(wav, 20), 1);
        EXPECT_EQ(le16(wav, 22), c.channels);
        EXPECT_EQ(le32(wav, 24), static_cast<uint32_t>(c.rate));
        EXPECT_EQ(le32(wav, 28), c.byteRate);
        EXPECT_EQ(le16(wav, 32), c.blockAlign);
        EXPECT_EQ(le16(wav, 34), c.bits);
        EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
        EXPECT_EQ(le32(wav, 40), static_cast<uint32_t>(c.bytes));
    }
}

TEST_F(DiskDriver, GainScalesSamplesInPlace) {
    struct Case {
        int bits;
        float gain;
        std::vector<uint8_t> in, out;
    };
    // 8-bit samples are unsigned around 128, so the gain applies to the distance from there: 228
    // is 100 above and becomes 128 + 50 = 178, while 255 gives 63.5, cut to 63, hence 191. 16-bit
    // samples are signed little-endian: 0xfc18 is -1000 and becomes -500, 0xfe0c.
    const Case cases[] = {
        {8, 0.5f, {228, 128, 28, 255}, {178, 128, 78, 191}},
        {16, 0.5f, {0x18, 0xfc, 0xe8, 0x03}, {0x0c, 0xfe, 0xf4, 0x01}}, // -1000, 1000
        {16, 1.0f, {0x18, 0xfc, 0xff, 0x7f}, {0x18, 0xfc, 0xff, 0x7f}},
        {16, 0.0f, {0x18, 0xfc, 0xff, 0x7f}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The gain is set before the output is opened and has to survive the opening.
        ORVL_SetVolume(c.gain);
        EXPECT_EQ(ORVL_GetVolume(), c.gain);
        ASSERT_EQ(ORVL_CurrentDriver->initSamplePlay(c.bits, 1, 8000, 5000), 0);
        // A copy, because the write changes the block it is given and c.in must stay as listed.
        std::vector<uint8_t> block = c.in;
        int accepted = 0;
        EXPECT_EQ(ORVL_Write(&accepted, block.data(), static_cast<int>(block.size())), 0);
        EXPECT_EQ(accepted, static_cast<int>(block.size()));
        EXPECT_EQ(block, c.out); // the caller's block itself is scaled
        ORVL_CurrentDriver->uninitSamplePlay();
        std::vector<uint8_t> wav = readFile(file_);
        // The samples start right after the 44-byte header; the file must hold the scaled values,
        // not the ones passed in.
        EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 44, wav.end()), c.out);
    }
}

TEST_F(DiskDriver, RefusesASecondOpenUntilClosed) {
    ASSERT_EQ(ORVL_CurrentDriver->initSamplePlay(16, 2, 44100, 5000), 0);
    EXPECT_EQ(ORVL_CurrentDriver->initSamplePlay(16, 2, 44100, 5000), -1);
    // EXPECT_EXIT runs its statement in a child process, so neither the raised flag nor the exit
    // reaches this one, where the first output is still open and ORVL_Flags is still 0.
    EXPECT_EXIT((ORVL_Flags = 1, ORVL_CurrentDriver->initSamplePlay(16, 2, 44100, 5000)),
                ::testing::ExitedWithCode(255), "Uninit sample output first!");
    ORVL_CurrentDriver->uninitSamplePlay();
    // The refusals must leave the driver usable: after one close it opens again. TearDown closes
    // this last output.
    EXPECT_EQ(ORVL_CurrentDriver->initSamplePlay(16, 2, 44100, 5000), 0);
}

TEST_F(DiskDriver, ReportsAFileThatCannotBeCreated) {
    ORVL_SetDiskFile("/nonexistent-dir/output.wav");
    EXPECT_EQ(ORVL_CurrentDriver->initSamplePlay(16, 2, 44100, 5000), -1);
    EXPECT_EXIT((ORVL_Flags = 1, ORVL_CurrentDriver->initSamplePlay(16, 2, 44100, 5000)),
                ::testing::ExitedWithCode(255), "Cannot open file /nonexistent-dir/output.wav.");
}

TEST(OutputDrivers, FileAndSilentDriversCanPlayEverythingAndAreAlwaysFinished) {
    for (OutputDriver* driver : {&ORVL_Disk, &ORVL_NoSound}) {
        EXPECT_EQ(driver->getCaps(), 7) << driver->name;
        EXPECT_EQ(driver->streamStat(), 6) << driver->name;
        EXPECT_EQ(driver->getStatus(), 0) << driver->name;
    }
    EXPECT_STREQ(ORVL_Disk.name, "Disk Driver v1.03");
    EXPECT_STREQ(ORVL_NoSound.name, "NoSound Driver v0.70");
    char block[8] = {};
    // The result is the number of bytes not taken, so 0 means that the whole block was consumed.
    EXPECT_EQ(ORVL_NoSound.sendData(block, 8), 0);
    EXPECT_EQ(ORVL_NoSound.setPanning(-12), 0);
    EXPECT_EQ(ORVL_NoSound.getPanning(), -12);
    EXPECT_EQ(ORVL_NoSound.setVolume(0.75f), 0);
    EXPECT_EQ(ORVL_NoSound.getVolume(), 0.75f);
}

// The queue between the wave driver and the device; the test is the device.
class WaveQueueTest : public ::testing::Test {
  protected:
    // Blocks of 8 bytes in 16-bit stereo hold two frames each.
    void SetUp() override { queue_.open(kBlock, 16, 2); }
    // Fills the whole block with one value, so the bytes pulled later show which block they came
    // from. Returns the number of bytes queued, or kNoFreeBlock.
    int send(uint8_t fill, int length = kBlock) {
        std::vector<uint8_t> block(length, fill);
        return queue_.send(block.data(), length);
    }
    std::vector<uint8_t> pull(int length) {
        // 0xee is neither silence nor a value the tests send, so a byte that the queue fails to
        // write shows up.
        std::vector<uint8_t> out(length, 0xee);
        finished_ = queue_.pull(out.data(), length);
        return out;
    }
    static constexpr int kBlock = 8;
    WaveQueue queue_;
    int finished_ = 0; // by the last pull
};

TEST_F(WaveQueueTest, TakesFourBlocksAndRefusesTheFifth) {
    EXPECT_TRUE(queue_.done());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(send(i + 1), kBlock);
    // This refusal also sends the next search back to the first block, which the send after the
    // pull depends on.
    EXPECT_EQ(send(5), WaveQueue::kNoFreeBlock);
    EXPECT_FALSE(queue_.done());
    // The device takes the first block: it is free again and the done flag turns.
    EXPECT_EQ(pull(kBlock), std::vector<uint8_t>(kBlock, 1));
    // Three blocks are still queued here: done() turns true when a block finishes, not when the
    // queue runs empty.
    EXPECT_TRUE(queue_.done());
    EXPECT_EQ(send(5), kBlock);
    EXPECT_FALSE(queue_.done());
}

// Without a refused send before the pull, the search still stands past the fourth block, so the
// block just freed is missed once.
TEST_F(WaveQueueTest, SearchDoesNotWrapAndPlaysInQueueOrder) {
    for (int i = 0; i < 4; ++i)
        send(i + 1);
    pull(kBlock);
    // The search starts past the last block taken and stops at the end: none this time,
    // the first block the next time.
    EXPECT_EQ(send(5), WaveQueue::kNoFreeBlock);
    EXPECT_EQ(send(5), kBlock);
    std::vector<uint8_t> expected;
    // Block 5 sits in the first slot but was sent last, so it must come out after 2, 3 and 4.
    for (int fill = 2; fill <= 5; ++fill)
        expected.insert(expected.end(), kBlock, fill);
    EXPECT_EQ(pull(4 * kBlock), expected);
    EXPECT_FALSE(queue_.anyQueued());
}

TEST_F(WaveQueueTest, CountsTheBlocksEachPullFinishes) {
    for (int i = 0; i < 3; ++i)
        send(i + 1);
    // 24 bytes are queued. Pulling 4, 8 and 24 of them reaches offsets 4, 12 and 36, and the
    // blocks end at 8, 16 and 24, which gives 0, 1 and 2 finished.
    pull(kBlock / 2);
    EXPECT_EQ(finished_, 0);
    pull(kBlock); // the first block's end and the second's start
    EXPECT_EQ(finished_, 1);
    pull(3 * kBlock); // the rest, then silence
    EXPECT_EQ(finished_, 2);
    pull(kBlock);
    EXPECT_EQ(finished_, 0);
}

TEST_F(WaveQueueTest, CutsLongBlocksAndPlaysSilenceWhenDry) {
    // send() returns the bytes it took: 8 of 13, the other 5 being left to the caller. A short
    // block is played at its own length, with no gap before what follows.
    EXPECT_EQ(send(7, kBlock + 5), kBlock);
    EXPECT_EQ(send(9, 3), 3);
    const std::vector<uint8_t> expected = {7, 7, 7, 7, 7, 7, 7, 7, 9, 9, 9, 0, 0, 0};
    EXPECT_EQ(pull(kBlock + 6), expected);

    // Silence depends on the format given to open(): 0 for 16-bit samples, 128 for unsigned 8-bit
    // ones.
    queue_.open(kBlock, 8, 1);
    EXPECT_EQ(pull(3), std::vector<uint8_t>(3, 128));
}

TEST_F(WaveQueueTest, VolumeAndPanningScaleEachChannel) {
    struct Case {
        int bits;
        float volume, panning;
        std::vector<uint8_t> in, out; // one stereo frame
        float readBack;
    };
    // 0x2710 is 10000 and 0xd8f0 is -10000. Panning runs from -64, which mutes the right channel,
    // to 64, which mutes the left. At 32 the left keeps half, so with volume 0.5 it gets 2499
    // (0x09c3), and the right gets -4999 (0xec79). Scaled values end one short of the exact 2500
    // and -5000, in 8 bits too: 177 and 79 instead of 178 and 78.
    const Case cases[] = {
        {16, 1.0f, 0, {0x10, 0x27, 0xf0, 0xd8}, {0x10, 0x27, 0xf0, 0xd8}, 1.0f},
        {16, 1.0f, 64, {0x10, 0x27, 0x10, 0x27}, {0, 0, 0x10, 0x27}, 1.0f},
        {16, 1.0f, -64, {0x10, 0x27, 0x10, 0x27}, {0x10, 0x27, 0, 0}, 1.0f},
        {16, 0.5f, 32, {0x10, 0x27, 0xf0, 0xd8}, {0xc3, 0x09, 0x79, 0xec}, 0.5f},
        {8, 0.5f, 0, {228, 28}, {177, 79}, 0.5f},
    };
    for (const Case& c : cases) {
        queue_.open(kBlock, c.bits, 2);
        queue_.setGains(c.volume, c.panning);
        // The volume may come back up to one 65535th away from the value set.
        EXPECT_NEAR(queue_.volume(), c.readBack, 1.0f / 65535);
        queue_.send(c.in.data(), static_cast<int>(c.in.size()));
        EXPECT_EQ(pull(static_cast<int>(c.in.size())), c.out) << c.bits << " " << c.panning;
    }
}

// The window given after ORVL_Init hears of every block played; one given before is forgotten.
TEST(WaveDriver, TellsTheWindowOfEveryBlockPlayed) {
    void* const window = createNoticeWindow();
    if (!window) GTEST_SKIP() << "this system's windows take no notices of played blocks";
    constexpr int kBlocks = 3;
    constexpr int kBlockBytes = 1764; // 10 ms of 44.1 kHz 16-bit stereo
    const std::vector<uint8_t> block(kBlockBytes, 0);
    for (const bool givenBeforeInit : {false, true}) {
        SCOPED_TRACE(givenBeforeInit ? "given before ORVL_Init" : "given after ORVL_Init");
        // With no current driver and the fatal bit cleared, ORVL_Init chooses afresh in both
        // passes, so the second does not inherit the first one's state.
        ORVL_CurrentDriver = nullptr;
        ORVL_Flags = 0;
        if (givenBeforeInit) ORVL_SetWindowHandle(window);
        ASSERT_EQ(ORVL_Init(0), 0);
        ASSERT_EQ(ORVL_CurrentDriver, &ORVL_WSS);
        if (!givenBeforeInit) ORVL_SetWindowHandle(window);
        ASSERT_EQ(ORVL_InitSamplePlay(16, 2, 44100, kBlockBytes), 0);
        for (int i = 0; i < kBlocks; ++i)
            EXPECT_EQ(ORVL_SendData(const_cast<uint8_t*>(block.data()), kBlockBytes), 0);
        // returns once every block has played
        EXPECT_EQ(ORVL_UninitSamplePlay(), 0);
        // Counted only after the uninit, when no block is still playing. The second pass expects
        // 0, so takeNotices has to remove what the first pass received.
        EXPECT_EQ(takeNotices(window), givenBeforeInit ? 0 : kBlocks);
        // The library lets go of the window in each pass, before the window is destroyed at the
        // end.
        ORVL_SetWindowHandle(nullptr);
        ORVL_Uninit();
    }
    ORVL_CurrentDriver = nullptr;
    destroyNoticeWindow(window);
}

} // namespace
