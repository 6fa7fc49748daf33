// The kernel started for the settings tests: a Windows directory of the test's own, the module's
// string table as its resources, SaverSection and the strings loaded as the saver loads them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/saver_globals.h"
#include "kernel/runtime.h"
#include "resources/string_table.h"
#include "settings/settings_store.h"

namespace settings_test {

// Only the string table is given as resources, so tests on this fixture can load strings but have
// no dialog templates.
inline const MODULERESOURCES STRING_RESOURCES = {"VORNELIX", STRING_TABLE.data(),
                                                 static_cast<UINT>(STRING_TABLE.size())};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so it needs this modifiable
        // string and not a literal.
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/settings-test-XXXXXX";
        m_dir = mkdtemp(pattern.data());
        // Set before the kernel starts, so that control.ini is looked for in the test's own
        // directory from the beginning.
        setenv("VORNELIX_WINDIR", m_dir.c_str(), 1);
        kernel::StartOptions options;
        options.resources = &STRING_RESOURCES;
        ASSERT_TRUE(kernel::start(options));
        AppInstance = kernel::module_instance();
        LoadString(AppInstance, STRING_SAVER_SECTION, SaverSection.data(),
                   static_cast<int16_t>(SaverSection.size()));
        LoadStrings();
    }

    void TearDown() override
    {
        // The kernel is stopped while its Windows directory still exists; the directory is removed
        // after that.
        kernel::stop();
        std::filesystem::remove_all(m_dir);
    }

    std::string control_path() const { return m_dir + "/control.ini"; }

    void write_control(const std::string& text) const
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // on return. Binary mode keeps "\r\n" and "\n" as given.
        std::ofstream(control_path(), std::ios::binary) << text;
    }

    std::string read_control() const
    {
        // If there is no file, the result is an empty string.
        std::ifstream in(control_path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_dir;
};

}  // namespace settings_test
