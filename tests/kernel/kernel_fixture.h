// A started kernel over a Windows directory of the test's own, with a backend whose clock the
// test moves by hand and a few resources to find.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "backend/backend.h"
#include "win16/resources.h"

namespace kernel_test {

// Only the clock matters to the kernel; the rest of the backend does nothing.
class ClockBackend : public backend::Backend {
public:
    uint64_t now = 1000;

    backend::Size display_size() const override { return {640, 480}; }
    void set_screen_size(backend::Size) override {}
    uint64_t now_ms() override { return now; }
    backend::SurfaceId create_surface(const backend::SurfaceSpec&) override { return 1; }
    void move_surface(backend::SurfaceId, const backend::Rect&) override {}
    void show_surface(backend::SurfaceId, bool) override {}
    void raise_surface(backend::SurfaceId) override {}
    void destroy_surface(backend::SurfaceId) override {}
    void present(backend::SurfaceId, const uint32_t*, int, int, int, const backend::Rect&) override
    {
    }
    bool wait_event(backend::Event&, int) override { return false; }
    void set_cursor_pos(int, int) override {}
    void set_cursor(const backend::CursorImage*) override {}
    void set_input_must_be_held(bool) override {}
    bool set_desktop_wallpaper(const std::string&) override { return true; }
};

extern const MODULERESOURCES TEST_RESOURCES;

// A fresh directory in the temporary folder, removed with everything in it.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of a file in the Windows directory.
    std::string windows_file(const std::string& name) const;
    std::string read_file(const std::string& path) const;
    void write_file(const std::string& path, const std::string& content) const;

    TempDirectory m_windows;
    ClockBackend m_backend;
};

}  // namespace kernel_test
