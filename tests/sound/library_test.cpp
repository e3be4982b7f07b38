// The library's driver model: selection, switching, forwarding, the sample buffers and the
// fatal error path.
#include "sound/orvalis.h"
#include "tests/sound/address_limit.h"
#include "tests/sound/fake_drivers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The driver table, the current driver and the flags are globals of the library, so each test
// saves the table and puts everything back.
class Library : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memcpy(saved_, ORVL_SoundDrivers, sizeof saved_);
        reset();
    }
    // Also called between the cases of a table, so that counts and answers from one case do not
    // leak into the next. It drops the current driver without shutting it down.
    void reset() {
        resetFakeDrivers();
        std::memcpy(ORVL_SoundDrivers, saved_, sizeof saved_);
        ORVL_CurrentDriver = nullptr;
        ORVL_Flags = 0;
    }
    void TearDown() override {
        std::memcpy(ORVL_SoundDrivers, saved_, sizeof saved_);
        ORVL_CurrentDriver = nullptr;
        ORVL_AllBufferFilled = 0;
        ORVL_CurrentBuffer = 0;
        ORVL_CallBackFct = nullptr;
    }
    // Replaces the first three entries of the table; the fourth stays as it was.
    void useFakes() {
        for (int i = 0; i < kFakeDrivers; ++i)
            ORVL_SoundDrivers[i] = &fakeDriver[i];
    }
    OutputDriver* saved_[4];
};

TEST_F(Library, InitSelectsTheWaveDriverAndAddsTheQuietFlag) {
    EXPECT_EQ(ORVL_Init(0), 0);
    ASSERT_NE(ORVL_CurrentDriver, nullptr);
    EXPECT_STREQ(ORVL_CurrentDriver->name, "Windows Sound System Driver v0.85");
    EXPECT_EQ(ORVL_Flags, 2);
    EXPECT_EQ(ORVL_WSS.available, 1);
    // The disk driver is marked available though it was not chosen: ORVL_Init probes the other
    // drivers too.
    EXPECT_EQ(ORVL_Disk.available, 1);
    EXPECT_EQ(ORVL_Uninit(), 0);
    EXPECT_EQ(ORVL_CurrentDriver, &ORVL_WSS); // the pointer is kept
}

TEST_F(Library, InitTakesTheFirstDriverThatDetects) {
    struct Case {
        int detect[3];
        bool previous; // a driver was current before
        int result;
        int chosen; // index into fakeDriver, -1 for none, 3 for the previous one
    };
    // The first driver that detects wins even if later ones would too: {-1, 0, 0} picks index 1.
    // When none does, a driver that was current before stays and the result is 0; without one it
    // is -1.
    const Case cases[] = {
        {{0, 0, 0}, false, 0, 0},      {{-1, 0, 0}, false, 0, 1},  {{-1, -1, 0}, false, 0, 2},
        {{-1, -1, -1}, false, -1, -1}, {{-1, -1, -1}, true, 0, 3},
    };
    // A copy has an address of its own, which tells it from the fakes, but its functions still
    // count in fakeState[0].
    OutputDriver previous = fakeDriver[0];
    for (const Case& c : cases) {
        reset();
        useFakes();
        for (int i = 0; i < kFakeDrivers; ++i)
            fakeState[i].detectResult = c.detect[i];
        ORVL_CurrentDriver = c.previous ? &previous : nullptr;
        EXPECT_EQ(ORVL_Init(0), c.result);
        OutputDriver* expected = c.chosen < 0    ? nullptr
                                 : c.chosen == 3 ? &previous
                                                 : &fakeDriver[c.chosen];
        EXPECT_EQ(ORVL_CurrentDriver, expected);
        for (int i = 0; i < kFakeDrivers; ++i) {
            EXPECT_EQ(fakeDriver[i].available, c.detect[i] == 0 ? 1 : 0);
            // One call each shows that probing goes on after a driver is found. It also shows that
            // the previous driver is not probed again, as that would make two calls for the first
            // fake.
            EXPECT_EQ(fakeState[i].detects, 1);
        }
    }
}

TEST_F(Library, SetDriverSwitchesOrFallsBack) {
    struct Case {
        bool hasPrevious;
        int newDetect;
        int result;
        bool newIsCurrent;
    };
    // In the second case driver 0 is shut down, driver 1 fails to detect, and driver 0 is detected
    // and started again; the result is still -1, so a caller sees the refusal although sound
    // works.
    const Case cases[] = {{true, 0, 0, true}, {true, -1, -1, false}, {false, -1, -1, false}};
    for (const Case& c : cases) {
        reset();
        ORVL_CurrentDriver = c.hasPrevious ? &fakeDriver[0] : nullptr;
        fakeState[1].detectResult = c.newDetect;
        EXPECT_EQ(ORVL_SetDriver(&fakeDriver[1]), c.result);
        OutputDriver* expected = c.newIsCurrent  ? &fakeDriver[1]
                                 : c.hasPrevious ? &fakeDriver[0]
                                                 : nullptr;
        EXPECT_EQ(ORVL_CurrentDriver, expected);
        EXPECT_EQ(fakeState[0].uninits, c.hasPrevious ? 1 : 0);
        // A refused driver gives way to the previous one, detected and started again.
        EXPECT_EQ(fakeState[0].detects, c.hasPrevious && !c.newIsCurrent ? 1 : 0);
        EXPECT_EQ(fakeState[0].inits, c.hasPrevious && !c.newIsCurrent ? 1 : 0);
        EXPECT_EQ(fakeState[1].inits, c.newIsCurrent ? 1 : 0);
    }
    ORVL_CurrentDriver = &fakeDriver[0];
    // A null driver is refused before anything changes, so the current one stays.
    EXPECT_EQ(ORVL_SetDriver(nullptr), -1);
    EXPECT_EQ(ORVL_CurrentDriver, &fakeDriver[0]);
}

TEST_F(Library, WithoutADriverEveryCallFailsAndChangesNothing) {
    int accepted = 0;
    char data[4] = {};
    EXPECT_EQ(ORVL_GetCaps(), -1);
    EXPECT_EQ(ORVL_Write(&accepted, data, 4), -1);
    EXPECT_EQ(ORVL_SendData(data, 4), -1);
    // The volume is a float, so its failure value is -1.0f, outside the range of real volumes.
    EXPECT_EQ(ORVL_GetVolume(), -1.0f);
    EXPECT_EQ(ORVL_SetVolume(0.5f), -1);
    EXPECT_EQ(ORVL_SetPanning(3), -1);
    EXPECT_EQ(ORVL_StreamStat(), -1);
    EXPECT_EQ(ORVL_Poll(), -1);
    EXPECT_EQ(ORVL_InitSamplePlay(16, 2, 44100, 1000), -1);
    EXPECT_EQ(ORVL_Uninit(), -1);
}

TEST_F(Library, SendDataLeavesTheUntakenBytesAtTheFront) {
    struct Case {
        int takeAtMost;
        int result;
        const char* bufferAfter;
    };
    // When 3 of 10 bytes are taken, the 7 left, 3456789, move to the front. The last three places
    // keep their old 789, so the buffer reads 3456789789. With all or none taken nothing moves.
    const Case cases[] = {{0, 10, "0123456789"}, {10, 0, "0123456789"}, {3, 7, "3456789789"}};
    for (const Case& c : cases) {
        resetFakeDrivers();
        ORVL_CurrentDriver = &fakeDriver[0];
        fakeState[0].takeAtMost = c.takeAtMost;
        // The eleventh byte is the terminator, which is not sent and lets the buffer be compared
        // as a string.
        char buffer[11] = "0123456789";
        EXPECT_EQ(ORVL_SendData(buffer, 10), c.result);
        EXPECT_STREQ(buffer, c.bufferAfter);
    }
}

TEST_F(Library, SampleBuffersFillInTurnThenPlay) {
    ORVL_CurrentDriver = &fakeDriver[0];
    // Two sample buffers of 4 bytes each are set up. Starting or filling returns 3 as long as one
    // of them is still empty, and 0 once both are full.
    ASSERT_EQ(ORVL_InitSamplePlay(8, 1, 11025, 4), 0);
    EXPECT_EQ(ORVL_StartSamplePlay(), 3);
    EXPECT_EQ(ORVL_FillBuffers("abcd", 4), 3);
    EXPECT_EQ(ORVL_GetStatus(), 0);
    EXPECT_EQ(fakeState[0].getStatusCalls, 0);   // not asked while a buffer is still empty
    EXPECT_EQ(ORVL_FillBuffers("efghij", 6), 0); // cut to the buffer size
    // After the second buffer is filled, the turn is back at the first, which is the one that
    // plays next.
    EXPECT_EQ(ORVL_CurrentBuffer, 0);
    EXPECT_EQ(ORVL_AllBufferFilled, 1);
    EXPECT_EQ(ORVL_Buffering[1].length, 4);
    EXPECT_EQ(ORVL_GetStatus(), 1);
    EXPECT_EQ(fakeState[0].getStatusCalls, 1);

    EXPECT_EQ(ORVL_StartSamplePlay(), 0);
    EXPECT_EQ(std::string(fakeState[0].received.begin(), fakeState[0].received.end()), "abcd");

    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer.
    static SampleBuffer next = {reinterpret_cast<unsigned char*>(const_cast<char*>("xy")), 2};
    EXPECT_EQ(ORVL_SetCallBack([]() { return &next; }), 0);
    EXPECT_EQ(ORVL_StartSamplePlay(), 0);
    // The buffer is sent first and refilled from the callback afterwards, so this start repeats
    // abcd and xy waits for the next one.
    EXPECT_EQ(std::string(fakeState[0].received.begin(), fakeState[0].received.end()), "abcdabcd");
    EXPECT_EQ(ORVL_Buffering[0].length, 2);
    EXPECT_EQ(std::memcmp(ORVL_Buffering[0].data, "xy", 2), 0);
    EXPECT_EQ(ORVL_UninitSamplePlay(), 0);
}

TEST_F(Library, UninitRestoresTheVolumeFoundAtInit) {
    ASSERT_EQ(ORVL_Init(0), 0);
    EXPECT_EQ(ORVL_GetVolume(), 1.0f);
    ORVL_SetVolume(0.25f);
    ORVL_SetPanning(20);
    // The wave driver keeps the volume in steps of 1/65535, so 0.25 does not come back exactly.
    EXPECT_NEAR(ORVL_GetVolume(), 0.25f, 1.0f / 65535);
    ORVL_Uninit();
    // ORVL_Uninit keeps the current driver, which is why the volume and panning can still be asked
    // for here.
    EXPECT_EQ(ORVL_GetVolume(), 1.0f);
    EXPECT_EQ(ORVL_GetPanning(), 0);
}

using LibraryDeath = Library;

// The counts change only in the death test's child, so they are printed for the parent to match
// against stderr.
void reportToStderr(const char* text) {
    fprintf(stderr, "handler[%s] uninits=%d\n", text, fakeState[0].uninits);
}

void failThroughHandler() {
    ORVL_CurrentDriver = &fakeDriver[0];
    ORVL_SetErrorHandler(reportToStderr);
    // 600 characters are more than a message holds; the handler gets the first 511.
    ORVL_SysError("%s", std::string(600, 'x').c_str());
}

TEST_F(LibraryDeath, SysErrorShowsTheMessageAndExitsAsAFailure) {
    EXPECT_EXIT(ORVL_SysError("Error %d in %s", 7, "here"), ::testing::ExitedWithCode(255),
                "Orvalis v0.61.000: Error 7 in here");
    // The current driver is shut down first, and a handler replaces the box.
    // Spelled out: GoogleTest's regular expressions on Windows have no repetition counts.
    EXPECT_EXIT(failThroughHandler(), ::testing::ExitedWithCode(255),
                "handler\\[" + std::string(511, 'x') + "\\] uninits=1");
}

TEST_F(LibraryDeath, FatalModeEndsOnAFailureWithAMessage) {
    useFakes();
    for (FakeDriverState& state : fakeState)
        state.detectResult = -1;
    // Passing 1 turns on fatal mode, so the failure that returns -1 after ORVL_Init(0) ends the
    // process here.
    EXPECT_EXIT(ORVL_Init(1), ::testing::ExitedWithCode(255), "Can't find usable driver.");
}

// Runs only in the death test's child, since the cap would stay on the test process. The request
// of 2147483647 bytes is about eight times the limit of 268435456, so it fails however much memory
// the machine has.
void allocateBeyondTheLimit() {
    constexpr size_t kLimit = 256 << 20;
    limitAddressSpace(kLimit);
    ORVL_malloc(0x7fffffffu);
}

// The address sanitizer reserves far more address space than the limit leaves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
// Clang answers through __has_feature, while GCC defines the macro tested above.
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_F(LibraryDeath, MallocFailureEndsTheProcessEvenWhenNotFatal) {
    if (kAddressSanitizer) GTEST_SKIP() << "no address space limit under the address sanitizer";
    if (!canLimitAddressSpace()) GTEST_SKIP() << "no address space limit on this system";
    // The fatal bit must be off, or the exit would not show that running out of memory ends the
    // process in either mode.
    EXPECT_EQ(ORVL_Flags & 1, 0);
    EXPECT_EXIT(allocateBeyondTheLimit(), ::testing::ExitedWithCode(255),
                "ORVL_malloc\\(\\) : insufficient memory! \\(2147483647 bytes were needed\\)");
}

} // namespace
