// Stream forms over the memory and file input drivers.
#include "sound/orvalis.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Failures are returned, not fatal, while ORVL_Flags is 0. The form starts zeroed because TearDown
// also runs when no form was set up, and a zeroed one is refused with -1.
class Form : public ::testing::Test {
  protected:
    void SetUp() override { ORVL_Flags = 0; }
    void TearDown() override { ORVL_UninitForm(&form_); }
    StreamForm form_{};
};

TEST_F(Form, RefusesSmallBuffersAndUnknownInputTypes) {
    std::vector<uint8_t> data(100, 1);
    const char* source = reinterpret_cast<const char*>(data.data());
    struct Case {
        int bufferSize, inputType, result;
    };
    // 5000 is the smallest buffer accepted. A bad size gives 2, a bad type -1; type 0 is a file
    // and 1 is memory. The accepted case stands last so that the form is set up for the checks
    // after the loop.
    const Case cases[] = {{4999, 1, 2}, {-1, 1, 2}, {5000, 2, -1}, {5000, -1, -1}, {5000, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ORVL_InitForm(&form_, source, 100, c.bufferSize, c.inputType), c.result);
        EXPECT_EQ(ORVL_CheckForm(&form_), c.result == 0 ? 1 : 0);
    }
    EXPECT_EQ(form_.highWaterMark, 0);
    // Half of 5000 only by coincidence: the threshold does not grow in proportion to the buffer,
    // since in the next test 3000 bytes left in a buffer of 45000 still count as enough.
    EXPECT_EQ(form_.refillThreshold, 2500);
    EXPECT_EXIT((ORVL_Flags = 1, ORVL_InitForm(&form_, source, 100, 4999, 1)),
                ::testing::ExitedWithCode(255), "Buffer size too small \\(4999\\)");
    EXPECT_EXIT((ORVL_Flags = 1, ORVL_InitForm(&form_, source, 100, 5000, 2)),
                ::testing::ExitedWithCode(255), "Invalid input type \\(2\\)");
}

TEST_F(Form, MemoryInputEndsOnceAndIsThenLeftAlone) {
    std::vector<uint8_t> data(10000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(ORVL_InitForm(&form_, reinterpret_cast<const char*>(data.data()), 10000, 45000, 1),
              0);
    EXPECT_EQ(ORVL_GetSizeForm(&form_), 10000);
    EXPECT_EQ(ORVL_RefillForm(&form_), 0);
    EXPECT_EQ(form_.available, 10000);
    // Above the threshold nothing is read.
    form_.readPointer += 7000;
    // The reader consumes bytes by moving readPointer and available together; a refill relies on
    // both.
    form_.available -= 7000;
    EXPECT_EQ(ORVL_RefillForm(&form_), 0);
    EXPECT_EQ(form_.readPointer, form_.inputBuffer + 7000);
    // Below it the rest moves to the front and the ended input is reported once.
    form_.readPointer += 1000;
    form_.available -= 1000;
    EXPECT_EQ(ORVL_RefillForm(&form_), -1);
    // A threshold of 0 marks the input as ended, so the next refill reads nothing and returns 0
    // where this one returned -1.
    EXPECT_EQ(form_.refillThreshold, 0);
    EXPECT_EQ(form_.readPointer, form_.inputBuffer);
    EXPECT_EQ(form_.available, 2000);
    EXPECT_EQ(std::memcmp(form_.inputBuffer, data.data() + 8000, 2000), 0);
    form_.available = -5; // a negative count counts as empty
    EXPECT_EQ(ORVL_RefillForm(&form_), 0);
    EXPECT_EQ(form_.available, 0);
}

TEST_F(Form, MemoryInputSeeksWithinTheBlock) {
    std::vector<uint8_t> data(100);
    ASSERT_EQ(ORVL_InitForm(&form_, reinterpret_cast<const char*>(data.data()), 100, 5000, 1), 0);
    const InputDriver* input = form_.inputDriver;
    EXPECT_STREQ(input->name, "Memory Input Driver v1.02");
    struct Case {
        int offset, origin, result;
        long position;
    };
    // The cases run in turn, each starting where the last one stopped. Origins 0, 1 and 2 count
    // from the start, the position and the end: 10, then 10 + 5 = 15, then 100 - 3 = 97. Targets
    // outside the block are clamped to 0 or 100, and an unknown origin fails without moving.
    const Case cases[] = {{10, 0, 0, 10},  {5, 1, 0, 15},  {-3, 2, 0, 97},  {50, 1, 0, 100},
                          {-500, 1, 0, 0}, {20, 3, -1, 0}, {200, 0, 0, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(input->seek(&form_, c.offset, c.origin), c.result);
        EXPECT_EQ(form_.inputCurrent - form_.inputStart, c.position) << c.offset << "," << c.origin;
    }
    uint8_t out[8];
    EXPECT_EQ(input->read(&form_, out, 8), -1); // at the end
    input->seek(&form_, -3, 2);
    // Three bytes are left, so a read of 8 is cut short and still succeeds; only a read at the
    // very end gives -1.
    EXPECT_EQ(input->read(&form_, out, 8), 3);
}

TEST_F(Form, FileInputStartsAtItsPositionAndReportsTheFileSize) {
    std::string path = makeTempDir() + "/input.bin";
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i % 251);
    writeFile(path, data);
    // For a file the third argument is the start position, while for memory it is the length. The
    // size reported is still that of the whole file.
    ASSERT_EQ(ORVL_InitForm(&form_, path.c_str(), 1000, 45000, 0), 0);
    EXPECT_STREQ(form_.inputDriver->name, "File Input Driver v1.02");
    EXPECT_EQ(ORVL_GetSizeForm(&form_), 5000);
    EXPECT_EQ(ORVL_RefillForm(&form_), 0);
    EXPECT_EQ(form_.available, 4000);
    EXPECT_EQ(std::memcmp(form_.inputBuffer, data.data() + 1000, 4000), 0);
    // The end of a file reads as nothing more, not as a failure.
    form_.available = 0;
    // Memory input returns -1 at this point, so a caller cannot take the result alone as the sign
    // of the end.
    EXPECT_EQ(ORVL_RefillForm(&form_), 0);
    EXPECT_EQ(form_.available, 0);
}

TEST_F(Form, MissingFileFailsAtTheFirstRefill) {
    // Setting up succeeds although the file is missing. In fatal mode the setup itself ends the
    // process, and the message shows the backslash turned into a slash.
    ASSERT_EQ(ORVL_InitForm(&form_, "/nonexistent/zumaro.mp3", 0, 45000, 0), 0);
    EXPECT_EQ(ORVL_RefillForm(&form_), -1);
    EXPECT_EXIT((ORVL_Flags = 1, ORVL_InitForm(&form_, "/nonexistent\\zumaro.mp3", 0, 45000, 0)),
                ::testing::ExitedWithCode(255), "File /nonexistent/zumaro.mp3 not found.");
}

TEST_F(Form, UninitOfAFormNotSetUpFails) {
    StreamForm zeroed{};
    EXPECT_EQ(ORVL_UninitForm(&zeroed), -1);
    EXPECT_EQ(ORVL_UninitForm(nullptr), -1);
    EXPECT_EQ(ORVL_GetSizeForm(&zeroed), 0);
    EXPECT_EQ(ORVL_InitForm(nullptr, "x", 1, 5000, 1), -1);
}

} // namespace
