// The framebuffer of a part of a window, which we send to the X server ourselves: in memory
// shared with the server (MIT-SHM) where it can share it, else in our own memory sent through
// the connection. A large part is sent a band at a time as it is filled, so that the server
// takes one band while the next is being filled, and the server can fill a part of one colour
// itself.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace sdl_backend::x11 {

class Framebuffer {
public:
    // The pixels of area (window coordinates) of the window. Null when the window is not an X11
    // window, the memory cannot be had or the window's pixels are laid out in a way SDL has no
    // format for.
    static std::unique_ptr<Framebuffer> create(SDL_Window* window, const SDL_Rect& area);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // The pixels, in the window's own format, to draw into; pixel (0, 0) is the area's corner.
    SDL_Surface* pixels() const { return m_pixels; }
    // Fills the part (framebuffer coordinates, inside it), band by band with fill_band, sending
    // each band once it is filled; returns when the server has taken all of it.
    void fill_and_send(const SDL_Rect& part, const std::function<void(const SDL_Rect&)>& fill_band);
    // Has the server fill the part (framebuffer coordinates) with a pixel value of the window's
    // format; the framebuffer keeps what it held there. Sent without waiting for it.
    void fill_on_server(const SDL_Rect& part, uint32_t pixel);

private:
    struct Native;
    Framebuffer(std::unique_ptr<Native> native, const SDL_Rect& area);
    void send(const SDL_Rect& part);

    std::unique_ptr<Native> m_native;
    SDL_Rect m_area;
    SDL_Surface* m_pixels = nullptr;
};

// Has the server fill a part (window coordinates) of a window that has no framebuffer of ours
// with one colour (0x00RRGGBB); sent without waiting for it.
void fill_on_server(SDL_Window* window, const SDL_Rect& part, uint32_t colour);

}  // namespace sdl_backend::x11
