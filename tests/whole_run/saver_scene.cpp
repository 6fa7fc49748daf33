/*
 * Prepares photo files for a whole-program test and drives one run of the saver through actions
 * queued beforehand. At and ShotAt only hand steps to the backend, so they have to be called
 * before Run, which stays inside WinMain while the steps fire. The screens land in m_shots during
 * the run, and PixelOf reads them afterwards through Shot.
 */
#include "saver_scene.h"

#include <jpeg_writer.h>
#include <sys/stat.h>
#include <win16/module.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace scene {

namespace {

void WritePlainPhoto(const std::string& path, const Photo& photo)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(photo.width) * photo.height * 3);
    for (int i = 0; i < photo.width * photo.height; ++i) {
        pixels.push_back(static_cast<uint8_t>(photo.colour >> 16));
        pixels.push_back(static_cast<uint8_t>(photo.colour >> 8));
        pixels.push_back(static_cast<uint8_t>(photo.colour));
    }
    if (!photo_making::WriteJpegFile(path.c_str(), pixels.data(), photo.width, photo.height, 95,
                                     false, false)) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string ScreenshotFolder()
{
    const std::string folder = std::string(VORNELIX_BINARY_DIR) + "/whole_run_screenshots";
    mkdir(folder.c_str(), 0755);
    return folder;
}

}  // namespace

void WritePhotos(const std::string& folder, const std::vector<Photo>& photos)
{
    mkdir(folder.c_str(), 0755);
    for (const Photo& photo : photos) {
        const std::string path = folder + "/" + photo.name;
        if (photo.broken) {
            std::ofstream(path, std::ios::binary) << "this is not a photo";
        } else {
            WritePlainPhoto(path, photo);
        }
    }
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) {
            return false;
        }
    }
    return true;
}

void SaverRun::At(uint64_t ms, std::function<void()> action)
{
    headless::ScriptStep step;
    step.at_ms = ms;
    step.action = std::move(action);
    m_platform.backend().add_step(std::move(step));
}

void SaverRun::ShotAt(uint64_t ms, const std::string& name)
{
    // The name is copied into the action because the caller's string may be gone when it fires;
    // this is only a pointer, so the SaverRun must still exist then.
    At(ms, [this, name] {
        m_shots[name] = m_platform.screen();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_platform.save_screenshot(ScreenshotFolder() + "/" + info->test_suite_name() + "." +
                                   info->name() + "." + name + ".png");
    });
}

int16_t SaverRun::Run(const char* commandLine, HINSTANCE previous)
{
    std::string line = commandLine;
    return WinMain(m_platform.instance(), previous, line.data(), SW_SHOWNORMAL);
}

const std::vector<uint32_t>& SaverRun::Shot(const std::string& name) const
{
    // A static empty vector gives the returned reference something lasting to refer to when no
    // shot has that name.
    static const std::vector<uint32_t> none;
    const auto found = m_shots.find(name);
    return found == m_shots.end() ? none : found->second;
}

uint32_t SaverRun::PixelOf(const std::string& name, int x, int y) const
{
    const std::vector<uint32_t>& shot = Shot(name);
    const auto size = m_platform.backend().screen_size();
    // Pixels run row by row: at width 640, (320, 240) is index 240 * 640 + 320 = 153920. A missing
    // shot yields 0xFF000000, which differs from black 0 in an exact comparison but not in Near,
    // which skips the top byte.
    const size_t index = static_cast<size_t>(y) * size.width + x;
    return index < shot.size() ? shot[index] : 0xFF000000u;
}

}  // namespace scene
