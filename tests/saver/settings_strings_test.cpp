// The string table and LoadStrings: every text as the module has it, each in its buffer whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings_fixture.h"

namespace {

using settings_test::SettingsTest;

// The loading itself happened in SetUp, where SaverSection is filled by its own LoadString call
// and the other buffers by LoadStrings. LoadString cuts a text that does not fit, so comparing
// whole texts also shows that each buffer is large enough.
TEST_F(SettingsTest, LoadStringsFillsEveryBufferWhole)
{
    EXPECT_STREQ(SaverSection.data(), "ScreenSaver.Brevanto");
    EXPECT_STREQ(PasswordFlagKey.data(), "PWProtected");
    EXPECT_STREQ(ProfileFile.data(), "control.ini");
    EXPECT_STREQ(PasswordSection.data(), "ScreenSaver");
    EXPECT_STREQ(PasswordKey.data(), "Password");
    EXPECT_STREQ(PasswordMismatch.data(),
                 "The values for New Password and Retype New Password do not match.\n\nTry again.");
    EXPECT_STREQ(PasswordCaption.data(), "Change Password");
    EXPECT_STREQ(OldPasswordWrong.data(),
                 "The value for Old Password is not correct.\n\nCheck your screen-saver password, "
                 "and then try again.");
    EXPECT_STREQ(HelpMemory.data(),
                 "Not enough memory to start Help.\n\nQuit one or more applications to increase "
                 "available memory, and then try again.");
    EXPECT_STREQ(PasswordHelpFile.data(), "control.hlp");
}

// Needs no running kernel, so it is a plain TEST on the constant table. Strings 1000 to 1020 make
// 1020 - 1000 + 1 = 21 entries, and entry i must carry the number 1000 + i: entry 20 is string
// 1020. No text may be empty.
TEST(StringTable, HoldsStrings1000To1020InOrder)
{
    ASSERT_EQ(STRING_TABLE.size(), 21u);
    for (size_t i = 0; i < STRING_TABLE.size(); ++i) {
        EXPECT_EQ(STRING_TABLE[i].type, RT_STRING);
        EXPECT_EQ(STRING_TABLE[i].name, MAKEINTRESOURCE(1000 + i));
        EXPECT_GT(std::strlen(static_cast<const char*>(STRING_TABLE[i].data)), 0u);
    }
}

}  // namespace
