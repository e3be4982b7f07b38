// The show's music glue: archive or disk, stereo or mono, and no poll in the first 0.08 s.
#include "data/archive_manager.h"
#include "sound/orvalis.h"
#include "tests/sound/sound_test_support.h"
#include "timing/clock.h"
#include "timing/music.h"
#include "tools/gtz/gtz_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A million ticks a second makes one tick a microsecond, so a show time of 1.07 s is a count of
// 1070000.
constexpr uint64_t kTicksPerSecond = 1000000;
uint64_t ticks;

// The show clock reads its rate and count through these two functions, so time stands still until
// a test moves `ticks`.
const CounterSource kScriptedCounter = {[] { return kTicksPerSecond; }, [] { return ticks; }};

void setShowClock(double seconds) { ticks = static_cast<uint64_t>(seconds * kTicksPerSecond); }

class Music : public ::testing::Test {
  protected:
    // The first test calls this again for each case, so it must leave a whole fresh start: a new
    // directory, the output back on the WAV file and the clock at zero. The relative names used
    // below resolve in the new directory because it becomes the current one.
    void SetUp() override {
        dir_ = makeTempDir();
        mp3_ = readFile(std::string(SOUND_FIXTURES_DIR) + "stereo44k_l3.mp3");
        std::filesystem::current_path(dir_);
        setMusicOutput(MusicOutput::WavFile, dir_ + "/output.wav");
        // The count goes back to zero before the clock is initialised, or the clock would start
        // from the time an earlier test left behind.
        ticks = 0;
        demoClock.setCounterSource(kScriptedCounter);
        demoClock.init();
    }
    // Archive manager and output outlive the fixture object, so both are put back for the tests
    // that follow.
    void TearDown() override {
        setArchiveManager(nullptr);
        setMusicOutput(MusicOutput::Device);
    }
    // An archive "Zumaro.zob" holding the soundtrack, opened as the show's archive.
    void openArchiveWithSoundtrack() {
        // The nesting gives the path Datas/zic/zumaro.mp3, the name the tests pass to
        // prepareMusic.
        gtz::PackDirectory zic{"zic", {{"zumaro.mp3", "", 0, mp3_}}, {}};
        gtz::PackDirectory datas{"Datas", {}, {zic}};
        writeFile(dir_ + "/Zumaro.zob", gtz::writeContainer({datas}));
        auto manager = std::make_unique<ArchiveManager>();
        ASSERT_EQ(manager->openArchive("Zumaro.zob"), 1);
        setArchiveManager(std::move(manager));
    }
    std::string dir_;
    std::vector<uint8_t> mp3_;
};

TEST_F(Music, PlaysFromTheArchiveOrTheDiskInStereoOrMono) {
    struct Case {
        bool archive;
        const char* diskName; // where the file lies on disk, when not in the archive
        bool stereo;
        int channels;
    };
    // The last case stores the file under other upper and lower case than prepareMusic is given,
    // so the disk lookup has to ignore case.
    const Case cases[] = {{true, nullptr, true, 2},
                          {true, nullptr, false, 1},
                          {false, "Datas/zic/zumaro.mp3", true, 2},
                          {false, "datas/ZIC/Zumaro.mp3", false, 1}};
    std::vector<uint8_t> stereoWav;
    for (const Case& c : cases) {
        SetUp();
        if (c.archive) {
            openArchiveWithSoundtrack();
        } else {
            setArchiveManager(nullptr);
            std::filesystem::path file = dir_ + "/" + c.diskName;
            std::filesystem::create_directories(file.parent_path());
            writeFile(file.string(), mp3_);
        }
        ASSERT_TRUE(prepareMusic("Datas/zic/zumaro.mp3", c.stereo));
        startMusic();
        while (ORVL_Poll() != ORVL_STREAM_FINISHED) {
        }
        stopMusic();
        std::vector<uint8_t> wav = readFile(dir_ + "/output.wav");
        // A plain WAV header takes 44 bytes, so a larger file holds sound as well; the check also
        // guards the fixed offsets read next, channels at 22 and sample rate at 24.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(le16(wav, 22), c.channels);
        EXPECT_EQ(le32(wav, 24), 44100u);
        // Archive and disk give the same sound.
        if (c.stereo && stereoWav.empty()) stereoWav = wav;
        // The first stereo run, from the archive, becomes the reference; the stereo run from disk
        // must match it byte for byte.
        if (c.stereo) {
            EXPECT_EQ(wav, stereoWav);
        }
    }
}

TEST_F(Music, FirstPollWaitsEightyMilliseconds) {
    openArchiveWithSoundtrack();
    ASSERT_TRUE(prepareMusic("Datas/zic/zumaro.mp3", true));
    setShowClock(1.0);
    startMusic();
    // The count is taken after startMusic, so whatever starting decodes is not mistaken for the
    // work of a poll.
    const int afterStart = ORVL_GetBytesDecoded();
    // 0.07 s after the start the poll must decode nothing; at 1.081, 0.081 s after it, the wait of
    // 0.08 s is over and the byte count must grow.
    setShowClock(1.07);
    pollMusic();
    EXPECT_EQ(ORVL_GetBytesDecoded(), afterStart);
    setShowClock(1.081);
    pollMusic();
    EXPECT_GT(ORVL_GetBytesDecoded(), afterStart);
    stopMusic();
}

TEST_F(Music, SilentOutputPlaysNothingAnywhere) {
    openArchiveWithSoundtrack();
    // The output is chosen before prepareMusic, which must leave the no-sound driver as the
    // current one.
    setMusicOutput(MusicOutput::Silent);
    ASSERT_TRUE(prepareMusic("Datas/zic/zumaro.mp3", true));
    EXPECT_EQ(ORVL_CurrentDriver, &ORVL_NoSound);
    startMusic();
    stopMusic();
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/output.wav"));
}

// A soundtrack that cannot be played ends the show as a failure, with the library's message.
TEST_F(Music, AnUnplayableSoundtrackEndsTheProgramAsAFailure) {
    setArchiveManager(nullptr);
    // The call runs in a child process, so its exit does not end the test run; the text is matched
    // as a pattern against what the child wrote to stderr.
    EXPECT_EXIT(prepareMusic("Datas/zic/zumaro.mp3", true), ::testing::ExitedWithCode(255),
                "File Datas/zic/zumaro.mp3 not found.");
    struct Case {
        std::vector<uint8_t> soundtrack;
        const char* message;
    };
    // Repeatable noise: index 1 gives 7919 >> 3 = 989, stored as its low byte, 221.
    std::vector<uint8_t> garbage(50000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
    const Case cases[] = {{{}, "Can't fill BitStream!"},
                          {garbage, "Bad or unsupported MPEG file."}};
    for (const Case& c : cases) {
        mp3_ = c.soundtrack;
        openArchiveWithSoundtrack();
        EXPECT_EXIT(prepareMusic("Datas/zic/zumaro.mp3", true), ::testing::ExitedWithCode(255),
                    c.message);
    }
}

} // namespace
