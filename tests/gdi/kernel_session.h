// A kernel started on a Windows directory of the test's own, with a module whose resources the
// test gives, and no backend: enough for GDI's profile and resource look-ups.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kernel/runtime.h"

namespace gdi_test {

class KernelSession {
public:
    explicit KernelSession(const MODULERESOURCES* resources = nullptr)
    {
        m_directory =
            std::filesystem::temp_directory_path() / ("gdi-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_directory);
        ::setenv("VORNELIX_WINDIR", m_directory.c_str(), 1);
        kernel::StartOptions options;
        options.resources = resources;
        started = kernel::start(options);
    }
    ~KernelSession()
    {
        if (started) kernel::stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }
    bool started = false;

private:
    std::filesystem::path m_directory;
};

}  // namespace gdi_test
