// What a saver run needs around it in a test: photos of plain colours in a folder, control.ini,
// WinMain started on the headless platform, and pictures of the screen taken at virtual times.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "saver_support/control_ini.h"
#include "test_support/headless_platform.h"

namespace scene {

struct Photo {
    std::string name;
    int width = 0;
    int height = 0;
    uint32_t colour = 0;  // 0x00RRGGBB; the whole photo is this colour
    bool broken = false;  // a file that is not a JPEG at all
};

// Writes the photos into folder (made when missing).
void WritePhotos(const std::string& folder, const std::vector<Photo>& photos);
using saver_support::WriteControlIni;

// Colours within tolerance of each other in every channel (JPEG changes plain colours a little).
bool Near(uint32_t a, uint32_t b, int tolerance = 10);

class SaverRun {
public:
    explicit SaverRun(test_support::HeadlessPlatform& platform) : m_platform(platform) {}

    // Runs action at virtual time ms (from the start of the test) inside the saver's loop.
    void At(uint64_t ms, std::function<void()> action);
    // Keeps the screen as shown at ms under the given name, and writes it as a PNG next to the
    // build for a person to look at.
    void ShotAt(uint64_t ms, const std::string& name);
    void Script(const std::string& lines) { m_platform.script(lines); }

    // WinMain with the command line; its exit value.
    int16_t Run(const char* commandLine = "/s", HINSTANCE previous = 0);

    const std::vector<uint32_t>& Shot(const std::string& name) const;
    uint32_t PixelOf(const std::string& name, int x, int y) const;

private:
    test_support::HeadlessPlatform& m_platform;
    std::map<std::string, std::vector<uint32_t>> m_shots;
};

}  // namespace scene
