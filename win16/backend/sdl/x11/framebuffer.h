// A window's framebuffer that we send to the X server ourselves: in memory shared with the
// server (MIT-SHM) where it can share it, else in our own memory sent through the connection.
// A large part is sent a band at a time as it is filled, so that the server takes one band
// while the next is being filled, and the server can fill a part of one colour itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace sdl_backend::x11 {

class Framebuffer {
public:
    // Null when the window is not an X11 window or the memory cannot be had.
    static std::unique_ptr<Framebuffer> create(SDL_Window* window, int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // The pixels, in the window's own format, to draw into.
    SDL_Surface* pixels() const { return m_pixels; }
    // Fills the part (window coordinates, inside the framebuffer), band by band with fill_band,
    // sending each band once it is filled; returns when the server has taken all of it.
    void fill_and_send(const SDL_Rect& part, const std::function<void(const SDL_Rect&)>& fill_band);
    // Has the server fill the part with a pixel value of the window's format; the framebuffer
    // keeps what it held there. Sent without waiting for it.
    void fill_on_server(const SDL_Rect& part, uint32_t pixel);

private:
    struct Native;
    explicit Framebuffer(std::unique_ptr<Native> native);
    void send(const SDL_Rect& part);

    std::unique_ptr<Native> m_native;
    SDL_Surface* m_pixels = nullptr;
};

}  // namespace sdl_backend::x11
