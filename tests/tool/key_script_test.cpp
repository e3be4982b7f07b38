/*
 * Checks the reading of key scripts, in which a line holds a time in seconds and a key name.
 * parseKeyScript takes the text, fills a list of keys and an error string and returns whether the
 * script was good; readKeyScript starts from a path. The last test goes from key values to names
 * and back.
 */
#include "app/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Key;

TEST(KeyScript, ReadsTimesAndKeys) {
    // Covers a comment, an empty line, a Windows line end, spare spaces, two keys at one time and
    // a last line without a line end.
    const std::string script = "# a session\n"
                               "0.5 P\n"
                               "\n"
                               "1.5 P\r\n"
                               "  2   Right  \n"
                               "2 PageDown\n"
                               "3 [\n"
                               "3.25 ]\n"
                               "4 0\n"
                               "5 F1\n"
                               "9 Escape";
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parseKeyScript(script, keys, error)) << error;
    const std::vector<std::pair<double, Key>> expected = {
        {0.5, Key::P},        {1.5, Key::P},         {2.0, Key::Right},
        {2.0, Key::PageDown}, {3.0, Key::LoopStart}, {3.25, Key::LoopEnd},
        {4.0, Key::Digit0},   {5.0, Key::F1},        {9.0, Key::Escape}};
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].seconds, expected[i].first) << i;
        EXPECT_EQ(keys[i].key, expected[i].second) << i;
    }
}

TEST(KeyScript, AFaultSaysItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"1 P\nsoon P\n", "line 2: a time in seconds is needed, not \"soon\""},
        {"-1 P\n", "line 1: a time in seconds is needed, not \"-1\""},
        {"nan P\n", "line 1: a time in seconds is needed, not \"nan\""},
        {"1.5s P\n", "line 1: a time in seconds is needed, not \"1.5s\""},
        {"# keys\n\n3 Rigth\n", "line 3: unknown key Rigth"},
        {"3 p\n", "line 1: unknown key p"},
        {"3\n", "line 1: a key name is needed"},
        {"2 P\n1 P\n", "line 2: the time 1 comes before the line above"},
        {"2 P P\n", "line 1: one time and one key a line, then nothing: \"P\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<ScriptedKey> keys;
        std::string error;
        EXPECT_FALSE(parseKeyScript(c.script, keys, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(KeyScript, AFileThatCannotBeReadIsNamed) {
    std::vector<ScriptedKey> keys;
    std::string error;
    EXPECT_FALSE(readKeyScript("/nonexistent/keys.txt", keys, error));
    EXPECT_EQ(error, "cannot read the key script /nonexistent/keys.txt");
}

TEST(KeyScript, EveryKeyIsFoundByItsName) {
    // F1 is the upper bound, so a key numbered after it needs this loop extended.
    for (int i = 0; i <= static_cast<int>(Key::F1); ++i) {
        const Key key = static_cast<Key>(i);
        // Starting from Escape, a lookup that sets nothing fails for the other keys.
        Key found = Key::Escape;
        EXPECT_TRUE(keyFromName(keyName(key), found)) << keyName(key);
        EXPECT_EQ(found, key) << keyName(key);
    }
}

} // namespace
