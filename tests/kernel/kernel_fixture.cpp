/*
 * Runs each kernel test against a kernel started afresh over a temporary directory. The directory
 * is made when the fixture object is built, before SetUp names it in VORNELIX_WINDIR and starts
 * the kernel with the test's clock and resource table. TearDown stops the kernel while the
 * directory still exists; it goes when the fixture's members are destroyed.
 */
#include "kernel_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/runtime.h"
#include "win16/kernel.h"

namespace kernel_test {

namespace {

const RESOURCEENTRY ENTRIES[] = {
    {RT_STRING, MAKEINTRESOURCE(1000), "PWProtected", 0},
    {RT_STRING, MAKEINTRESOURCE(1004), "Line one.\n\nLine two.", 0},
    {RT_BITMAP, "BM_LOADING", "bitmap bytes", 12},
    {RT_DIALOG, MAKEINTRESOURCE(2003), "dialog 2003", 0},
    {RT_ICON, MAKEINTRESOURCE(100), "icon 100", 0},
};

}  // namespace

const MODULERESOURCES TEST_RESOURCES = {"VORNELIX", ENTRIES, sizeof ENTRIES / sizeof ENTRIES[0]};

TempDirectory::TempDirectory()
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/kernel-test-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    m_path = mkdtemp(pattern.data());
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    // A test may have taken away the owner's rights to the directory, and without them its entries
    // could not be removed. The error_code overloads report failure without throwing out of the
    // destructor.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void KernelTest::SetUp()
{
    setenv("VORNELIX_WINDIR", m_windows.path().c_str(), 1);
    kernel::StartOptions options;
    options.backend = &m_backend;
    options.resources = &TEST_RESOURCES;
    ASSERT_TRUE(kernel::start(options));
}

void KernelTest::TearDown()
{
    kernel::stop();
}

std::string KernelTest::windows_file(const std::string& name) const
{
    return m_windows.path() + "/" + name;
}

std::string KernelTest::read_file(const std::string& path) const
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void KernelTest::write_file(const std::string& path, const std::string& content) const
{
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace kernel_test
