// The presenter: the only code of the backend that sends pixels to an X window. It takes the
// platform's pixels of a surface, the part that changed since the last present and, when that
// part is all one colour, the colour, and a target: a part of a window and where the image
// stands in it, pixel for pixel or stretched, black around it. It decides what to draw and how
// to send it: the whole target when its framebuffer does not hold the image, else only the
// window pixels that show the changed part; a part of one colour filled by the X server; large
// parts in bands through the target's own framebuffer (MIT-SHM or the connection). SDL's window
// surface serves only a window whose pixels the framebuffer cannot lay out.
#pragma once

#include <SDL.h>
#include <backend/backend.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "present/scaled_copy.h"

namespace sdl_backend {

namespace x11 {
class Framebuffer;
}

// Where a target's image goes.
struct Target {
    SDL_Window* window = nullptr;
    // The part of the window the target paints (window coordinates): black where the image does
    // not reach. A window has one target, or one for each part (a monitor) of it.
    backend::Rect area;
    // Where the image stands (window coordinates): pixel for pixel when it is as large as the
    // image, else stretched over it with the nearest pixel.
    backend::Rect shown;
};

class Presenter {
public:
    // The caller's name for a target (a surface, or a surface on one monitor).
    using TargetId = uint64_t;

    Presenter();
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows the image in the target: the changed part (image coordinates), filled on the server
    // when fill gives its one colour; everything when the target stands elsewhere than at the
    // last present, the image's size changed, or the target was made stale.
    void present(TargetId id, const Target& where, const PresentedImage& image,
                 const backend::Rect& changed, std::optional<uint32_t> fill);
    // Sends the target's framebuffer again (the window was exposed); false when it does not hold
    // the whole image, which must then be presented again (the target is stale from then on).
    bool show_again(TargetId id, const Target& where);
    // The window no longer shows what the target's framebuffer holds there: the next present
    // draws everything.
    void make_stale(TargetId id);
    // The target's window is gone or shows the image no more.
    void forget(TargetId id);

    // Fills a whole window that shows no image (a monitor covered in black, a display mode's
    // window left empty) with one colour (0x00RRGGBB), on the server.
    static void fill_window(SDL_Window* window, backend::Size size, uint32_t colour);
    // Fills a part of a window (window coordinates) that no target shows, on the server.
    static void fill_window_part(SDL_Window* window, const backend::Rect& part, uint32_t colour);

private:
    struct TargetState;

    TargetState& settle(TargetId id, const Target& where, const PresentedImage& image);
    // Makes the target's canvas where it has none (then the target is stale), and returns it;
    // null when the window has no pixels to draw into.
    SDL_Surface* prepare_canvas(TargetState& target);
    void draw_everything(TargetState& target, const PresentedImage& image);
    void fill_part(TargetState& target, const SDL_Rect& part, uint32_t colour);
    void draw_part(TargetState& target, const PresentedImage& image, const SDL_Rect& part);
    void draw_and_send(TargetState& target, const SDL_Rect& part,
                       const std::function<void(const SDL_Rect&)>& draw);

    std::map<TargetId, TargetState> m_targets;
};

}  // namespace sdl_backend
