/*
 * Checks the text, exit status and handler hook of fatalError, and the formatting of showError.
 * Whatever ends the process runs in a death test's child; the rest captures stderr in the test
 * itself. The fatal handler is a process-wide setting, so the test that changes it also puts it
 * back.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <string>

// The boxes cannot show without a display; their text still reaches stderr.

TEST(ErrorsDeathTest, FatalErrorEndsWithStatus255AndItsText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fatalError("Zumaro.ZOB Missing ( like the desert miss the rain....) !!!"),
                testing::ExitedWithCode(255),
                "Erreur Fatale qui tue!: Zumaro.ZOB Missing \\( like the desert miss the "
                "rain\\.\\.\\.\\.\\) !!!");
}

namespace {
// Holds its own copy of the text, so the check after the throw does not depend on the pointer the
// handler was given.
struct Caught {
    std::string text;
};
[[noreturn]] void throwCaught(const char* text) { throw Caught{text}; }
void returnAtOnce(const char*) {}
} // namespace

// A harness takes the report in place of the box and the exit; removing its handler brings
// them back, and a handler that returns gets them too.
TEST(ErrorsDeathTest, AFatalHandlerTakesTheReportUntilRemoved) {
    // In this style the child runs the test again from its start, so the handler calls before each
    // EXPECT_EXIT are repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(setFatalHandler(throwCaught), nullptr);
    testing::internal::CaptureStderr();
    try {
        fatalError("1 objet na pas trouvé son parent ( ho nan!!)");
        ADD_FAILURE() << "fatalError returned";
    } catch (const Caught& caught) {
        EXPECT_EQ(caught.text, "1 objet na pas trouvé son parent ( ho nan!!)");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // no box either
    // Each call returns the handler it replaces, which proves what was installed until then.
    EXPECT_EQ(setFatalHandler(returnAtOnce), throwCaught);
    EXPECT_EXIT(fatalError("after a handler"), testing::ExitedWithCode(255),
                "Erreur Fatale qui tue!: after a handler");
    EXPECT_EQ(setFatalHandler(nullptr), returnAtOnce);
    EXPECT_EXIT(fatalError("no handler"), testing::ExitedWithCode(255),
                "Erreur Fatale qui tue!: no handler");
}

TEST(Errors, ShowErrorFormatsKeepsLineBreaksAndReturns) {
    testing::internal::CaptureStderr();
    showError("It's Impossible To change de resolution du con.\n");
    showError("%s %d", "mask", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Erreur qui tue la life!: It's Impossible To change de resolution du con.\n\n"
              "Erreur qui tue la life!: mask 7\n");
}

TEST(Errors, ShowErrorCutsLongMessagesAt255Characters) {
    // The limit applies to the message alone: of 1000 characters 255 remain, with the title before
    // them and the line end after.
    const std::string longText(1000, 'x');
    testing::internal::CaptureStderr();
    showError("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Erreur qui tue la life!: " + std::string(255, 'x') + "\n");
}
