// Where the program finds its data: the installed data folder beside its binary's folder, the
// binary's own folder in the build tree, or $VORNELIX_DATA_DIR made absolute.
#include "data_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds a throwaway tree with an installed layout and a build folder, new for each test. Only
// folders are made: the program paths passed in name no existing file. The process id in the
// root's name keeps test processes running at the same time apart.
class DataDirectory : public ::testing::Test {
protected:
    DataDirectory()
        : m_root(fs::temp_directory_path() / ("vornelix-data-dir-" + std::to_string(getpid())))
    {
        fs::create_directories(m_root / "usr/bin");
        fs::create_directories(m_root / "usr/share/vornelix");
        fs::create_directories(m_root / "build");
    }
    ~DataDirectory() override { fs::remove_all(m_root); }

    std::string Path(const char* relative) const { return (m_root / relative).string(); }

    fs::path m_root;
};

TEST_F(DataDirectory, OfAnInstalledProgramIsItsSharedDataFolder)
{
    EXPECT_EQ(startup::data_directory(nullptr, Path("usr/bin/vornelix")),
              Path("usr/share/vornelix"));
}

TEST_F(DataDirectory, OfAProgramInTheBuildTreeIsItsOwnFolder)
{
    // No share/vornelix lies beside build, so the binary's own folder is the answer.
    EXPECT_EQ(startup::data_directory(nullptr, Path("build/vornelix")), Path("build"));
    EXPECT_EQ(startup::data_directory("", Path("build/vornelix")), Path("build"))
        << "an empty setting counts as none";
}

TEST_F(DataDirectory, ASettingWinsAndIsMadeAbsolute)
{
    // The relative setting is resolved against the current directory, which belongs to the whole
    // process. It is put back before the check and before the fixture deletes m_root. The expected
    // path also requires "usr/.." to be folded away.
    const fs::path before = fs::current_path();
    fs::current_path(m_root);
    const std::string found = startup::data_directory("usr/../build", Path("usr/bin/vornelix"));
    fs::current_path(before);
    EXPECT_EQ(found, Path("build"));
}

TEST(DataDirectoryOfNoProgram, IsNone)
{
    EXPECT_EQ(startup::data_directory(nullptr, ""), "");
}

TEST(RunningProgramPath, IsThisTestsOwnBinary)
{
    const std::string path = startup::running_program_path();
    ASSERT_FALSE(path.empty());
    // Ties the test to the name of its executable: renaming the test_app target means changing
    // this line.
    EXPECT_EQ(fs::path(path).filename(), "test_app");
    EXPECT_TRUE(fs::path(path).is_absolute());
}

}  // namespace
