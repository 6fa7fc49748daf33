// A protected saver whose control.ini is lost while the show runs, or loses the settings that
// protect it (emptied, rewritten without them): the key that wakes it still brings the password
// dialog up, and only the password stored when the show started ends it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <win16/module.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "saver_scene.h"
#include "test_support/case_name.h"
#include "test_support/unprivileged.h"

namespace {

// One way to lose the settings. The test calls lose with the Windows directory while the show
// runs, so it must act on the files there and not on the saver itself.
struct LossCase {
    const char* name;
    std::function<void(const std::string& windows)> lose;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const LossCase& c, std::ostream* out)
{
    *out << c.name;
}

// Replaces the whole file, so whatever text leaves out is gone; an empty text leaves a file of
// zero length, not a missing one.
void Rewrite(const std::string& windows, const std::string& text)
{
    std::ofstream(windows + "/control.ini", std::ios::binary | std::ios::trunc) << text;
}

class LostSettings : public ::testing::TestWithParam<LossCase> {
protected:
    static test_support::PlatformSetup WithModule()
    {
        test_support::PlatformSetup setup;
        setup.resources = &ModuleResources;
        return setup;
    }

    LostSettings() : m_platform(WithModule()), m_run(m_platform) {}

    // Undoes WindowsDirectoryRenamed before the members are destroyed, so that m_platform finds
    // its directory under the old name. In the other cases there is no ".moved" directory and the
    // failed rename is ignored.
    ~LostSettings() override
    {
        const std::string windows = m_platform.windows_directory();
        std::rename((windows + ".moved").c_str(), windows.c_str());
    }

    // Must stay declared before m_run, which is constructed from it and destroyed first.
    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};

TEST_P(LostSettings, TheSaverStillAsksForThePassword)
{
    const std::string windows = m_platform.windows_directory();
    scene::WritePhotos(windows + "/photos", {{"A.IMJ", 64, 48, 0xC02020}});
    scene::WriteControlIni(
        windows, {{"IMAGE DIR", windows + "/photos"}, {"DISPLAY", "2005"}, {"PWProtected", "1"}},
        "secret");
    // As an ordinary user, since the superuser would still read a file without read rights.
    test_support::as_unprivileged_user({windows}, [&] {
        // The loss comes after the show has started with protection on and 100 ms before the key
        // that wakes it.
        m_run.At(400, [&] { GetParam().lose(windows); });
        m_run.At(500, [this] { m_platform.key(VK_SPACE, ' '); });
        bool asked = false;
        m_run.At(1000, [&] { asked = m_platform.find_window(nullptr, "Brevanto Calendar") != 0; });
        m_run.Script("1100 type wrong\n1200 key 0x0D 13\n1300 key 0x0D 13\n");
        bool refused = false;
        // Runs only if the show outlives the wrong entry confirmed at 1200, so the flag staying
        // false means that entry ended it.
        m_run.At(1500, [&] { refused = true; });
        // The stored password is "secret"; typing it in capitals also expects the check to ignore
        // case.
        m_run.Script("1600 key 0x41 97\n1800 type SECRET\n1900 key 0x0D 13\n");
        bool ranOn = false;
        // With the right password entered at 1900 the run should be over by now, leaving ranOn
        // false.
        m_run.At(3000, [&] { ranOn = true; });
        EXPECT_EQ(m_run.Run(), 0);
        EXPECT_TRUE(asked) << "one key ended the show";
        EXPECT_TRUE(refused) << "a wrong password ended the show";
        EXPECT_FALSE(ranOn) << "the stored password did not end the show";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostSettings,
    ::testing::Values(LossCase{"Removed",
                               [](const std::string& w) {
                                   ASSERT_EQ(unlink((w + "/control.ini").c_str()), 0);
                               }},
                      LossCase{"MadeUnreadable",
                               [](const std::string& w) {
                                   ASSERT_EQ(chmod((w + "/control.ini").c_str(), 0), 0);
                               }},
                      LossCase{"WindowsDirectoryRenamed",
                               [](const std::string& w) {
                                   // Takes the photo folder away along with control.ini, since
                                   // both lie in this directory.
                                   ASSERT_EQ(std::rename(w.c_str(), (w + ".moved").c_str()), 0);
                               }},
                      LossCase{"Emptied", [](const std::string& w) { Rewrite(w, ""); }},
                      LossCase{"RewrittenWithoutTheSaversSections",
                               [](const std::string& w) { Rewrite(w, "[Desktop]\nPattern=0\n"); }},
                      LossCase{"RewrittenWithoutFlagOrPassword",
                               [](const std::string& w) {
                                   // Both section headers remain, but neither PWProtected nor a
                                   // password does.
                                   Rewrite(w,
                                           "[ScreenSaver.Brevanto]\nDISPLAY=2005\n"
                                           "[ScreenSaver]\n");
                               }},
                      LossCase{"ProtectionTurnedOff",
                               [](const std::string& w) {
                                   Rewrite(w, "[ScreenSaver.Brevanto]\nPWProtected=0\n");
                               }}),
    test_support::case_name);

}  // namespace
