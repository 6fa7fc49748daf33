// Presenting a changed rectangle on a real X display, in a window of our own and in a display
// mode's host window alike: only that rectangle reaches the window, and the display then shows
// what a present of the whole image would, pixel for pixel and on an emulated screen scaled up
// between black bars; a part of one colour, the whole image or a rectangle of it, is filled on
// the server.
#include <gtest/gtest.h>
#include <sdl_backend/embedded_backend.h>
#include <sdl_backend/sdl_backend.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "host_client.h"
#include "present/scaled_copy.h"
#include "present/screen_scale.h"
#include "test_support/case_name.h"
#include "x_intruders.h"

namespace real_display {
namespace {

constexpr uint32_t RED = 0xC01020;
constexpr uint32_t BLUE = 0x2040E0;
constexpr uint32_t GREEN = 0x10A040;

struct PresentCase {
    const char* name;
    backend::Size display;
    backend::Size screen;
    backend::Rect changed;
    DesktopSession::Memory memory = DesktopSession::Memory::Shared;
    // Shown by the embedded backend in a host window as large as the display.
    bool embedded = false;
};

void PrintTo(const PresentCase& c, std::ostream* out)
{
    *out << c.name;
}

class SdlPresent : public ::testing::TestWithParam<PresentCase> {
protected:
    void SetUp() override
    {
        const PresentCase& c = GetParam();
        m_session = std::make_unique<DesktopSession>(c.display.width, c.display.height,
                                                     DesktopSession::Root::Black, c.memory);
        ASSERT_TRUE(m_session->ready()) << "Xvfb did not start";
        if (c.embedded) {
            m_host_client = std::make_unique<HostClient>(m_session->display());
            ASSERT_TRUE(m_host_client->ready());
            m_host = m_host_client->make_window(0, 0, c.display.width, c.display.height);
            std::string error;
            m_backend = sdl_backend::create_embedded(static_cast<uint32_t>(m_host), error);
        } else {
            m_backend = sdl_backend::create();
        }
        ASSERT_NE(m_backend, nullptr);
        m_backend->set_screen_size(c.screen);
    }

    void present(backend::SurfaceId surface, const std::vector<uint32_t>& image,
                 const backend::Rect& part)
    {
        const backend::Size& screen = GetParam().screen;
        m_backend->present(surface, image.data(), screen.width, screen.height, screen.width, part);
    }

    // Takes events for a while, presenting the whole image again when asked, as the platform does.
    void pump(backend::SurfaceId surface, const std::vector<uint32_t>& image, int ms)
    {
        const backend::Size& screen = GetParam().screen;
        uint64_t end = m_backend->now_ms() + static_cast<uint64_t>(ms);
        backend::Event event;
        for (uint64_t now = m_backend->now_ms(); now < end; now = m_backend->now_ms()) {
            if (m_backend->wait_event(event, static_cast<int>(end - now)) &&
                event.type == backend::EventType::Expose) {
                present(surface, image, {0, 0, screen.width, screen.height});
            }
        }
    }

    // The display as a whole present of the image shows it: the image scaled over the screen's
    // place, black around it.
    std::vector<uint32_t> shown_whole(const std::vector<uint32_t>& image) const
    {
        const PresentCase& c = GetParam();
        sdl_backend::ScreenScale scale({0, 0, c.display.width, c.display.height}, c.screen);
        backend::Rect place = scale.to_display({0, 0, c.screen.width, c.screen.height});
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, c.display.width, c.display.height,
                                                             32, SDL_PIXELFORMAT_RGB888);
        sdl_backend::draw_scaled(target,
                                 {image.data(), c.screen.width, c.screen.height, c.screen.width},
                                 {place.x, place.y, place.width, place.height},
                                 {0, 0, c.display.width, c.display.height});
        std::vector<uint32_t> pixels;
        for (int y = 0; y < target->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(target->pixels) + y * target->pitch);
            pixels.insert(pixels.end(), row, row + target->w);
        }
        SDL_FreeSurface(target);
        return pixels;
    }

    // A full-screen surface of the screen's size, shown.
    backend::SurfaceId show_screen()
    {
        const PresentCase& c = GetParam();
        backend::SurfaceSpec request;
        request.rect = {0, 0, c.screen.width, c.screen.height};
        request.topmost = true;
        request.full_screen = true;
        request.title = "present";
        backend::SurfaceId surface = m_backend->create_surface(request);
        m_backend->show_surface(surface, true);
        return surface;
    }

    // The window to expose: the host, or the surface's own.
    unsigned long window_of_surface() const
    {
        if (GetParam().embedded) return m_host;
        std::string window = m_session->wait_for_window("present");
        return window.empty() ? 0 : std::stoul(window, nullptr, 0);
    }

    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<HostClient> m_host_client;
    HostClient::WindowId m_host = 0;
    std::unique_ptr<backend::Backend> m_backend;
};

TEST_P(SdlPresent, OnlyTheChangedRectangleReachesTheWindowAsAWholePresentShowsIt)
{
    const PresentCase& c = GetParam();
    backend::SurfaceId surface = show_screen();
    ASSERT_NE(surface, backend::NO_SURFACE);
    std::vector<uint32_t> before(static_cast<size_t>(c.screen.width) * c.screen.height, RED);
    present(surface, before, {0, 0, c.screen.width, c.screen.height});
    pump(surface, before, 500);
    ASSERT_EQ(m_session->screenshot().pixels, shown_whole(before));

    // The new image, handed over with another colour everywhere but the change and a screen
    // pixel around it: whatever the backend copies beyond that shows.
    std::vector<uint32_t> after = before;
    std::vector<uint32_t> handed(before.size(), GREEN);
    for (int y = c.changed.y - 1; y <= c.changed.y + c.changed.height; ++y) {
        for (int x = c.changed.x - 1; x <= c.changed.x + c.changed.width; ++x) {
            bool inside = x >= c.changed.x && x < c.changed.x + c.changed.width &&
                          y >= c.changed.y && y < c.changed.y + c.changed.height;
            size_t at = static_cast<size_t>(y) * c.screen.width + x;
            after[at] = inside ? BLUE : RED;
            handed[at] = after[at];
        }
    }
    present(surface, handed, c.changed);
    Screenshot shot = m_session->screenshot();
    EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), GREEN), 0);
    EXPECT_EQ(shot.pixels, shown_whole(after));
}

TEST_P(SdlPresent, APartOfOneColourIsFilledAndAnExposeThenTakesTheWholeImage)
{
    const PresentCase& c = GetParam();
    backend::SurfaceId surface = show_screen();
    ASSERT_NE(surface, backend::NO_SURFACE);
    backend::Rect whole{0, 0, c.screen.width, c.screen.height};
    std::vector<uint32_t> red(static_cast<size_t>(c.screen.width) * c.screen.height, RED);
    present(surface, red, whole);
    pump(surface, red, 500);
    ASSERT_EQ(m_session->screenshot().pixels, shown_whole(red));

    // Handed over green, said to be blue: a backend that copied the pixels would show green.
    std::vector<uint32_t> blue(red.size(), BLUE);
    std::vector<uint32_t> handed(red.size(), GREEN);
    m_backend->present_filled(surface, handed.data(), c.screen.width, c.screen.height,
                              c.screen.width, whole, BLUE);
    std::vector<uint32_t> expected = shown_whole(blue);
    EXPECT_EQ(
        m_session->screen_when([&](const Screenshot& s) { return s.pixels == expected; }).pixels,
        expected);

    // The window's framebuffer still holds red there: drawn again, the window must ask for the
    // whole image rather than show what its framebuffer holds.
    unsigned long window = window_of_surface();
    ASSERT_NE(window, 0u);
    expose_window(m_session->display(), window);
    pump(surface, blue, 500);
    ASSERT_EQ(m_session->screenshot().pixels, expected);

    // A rectangle of one colour, scaled or not, is filled where the window shows exactly it.
    std::vector<uint32_t> marked = blue;
    for (int y = c.changed.y; y < c.changed.y + c.changed.height; ++y) {
        std::fill_n(marked.begin() + static_cast<ptrdiff_t>(y) * c.screen.width + c.changed.x,
                    c.changed.width, RED);
    }
    m_backend->present_filled(surface, handed.data(), c.screen.width, c.screen.height,
                              c.screen.width, c.changed, RED);
    expected = shown_whole(marked);
    EXPECT_EQ(
        m_session->screen_when([&](const Screenshot& s) { return s.pixels == expected; }).pixels,
        expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SdlPresent,
    ::testing::Values(PresentCase{"PixelForPixel", {640, 480}, {640, 480}, {200, 100, 37, 21}},
                      PresentCase{"VgaScaledUp", {1280, 800}, {640, 480}, {201, 99, 37, 21}},
                      PresentCase{"WithoutSharedMemory",
                                  {640, 480},
                                  {640, 480},
                                  {200, 100, 37, 21},
                                  DesktopSession::Memory::NotShared},
                      PresentCase{"EmbeddedPixelForPixel",
                                  {640, 480},
                                  {640, 480},
                                  {200, 100, 37, 21},
                                  DesktopSession::Memory::Shared,
                                  true},
                      PresentCase{"EmbeddedVgaScaledUp",
                                  {1280, 800},
                                  {640, 480},
                                  {201, 99, 37, 21},
                                  DesktopSession::Memory::Shared,
                                  true}),
    test_support::case_name);

}  // namespace
}  // namespace real_display
