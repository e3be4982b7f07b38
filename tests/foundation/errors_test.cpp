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

TEST(Errors, ShowErrorFormatsKeepsLineBreaksAndReturns) {
    testing::internal::CaptureStderr();
    showError("It's Impossible To change de resolution du con.\n");
    showError("%s %d", "mask", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Erreur qui tue la life!: It's Impossible To change de resolution du con.\n\n"
              "Erreur qui tue la life!: mask 7\n");
}

TEST(Errors, ShowErrorCutsLongMessagesAt255Characters) {
    const std::string longText(1000, 'x');
    testing::internal::CaptureStderr();
    showError("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Erreur qui tue la life!: " + std::string(255, 'x') + "\n");
}
