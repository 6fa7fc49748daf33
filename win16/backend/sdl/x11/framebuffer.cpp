// Our own framebuffer of a window part: shared memory or our own, bands, and server fills.
#include "x11/framebuffer.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "x11/native.h"

namespace sdl_backend::x11 {

namespace {

// Rows sent at a time: large enough that the requests cost nothing beside the pixels, small
// enough that the server is busy with one band while the next is filled.
constexpr int BAND_ROWS = 64;

bool s_attach_failed = false;

int note_attach_failure(Display*, XErrorEvent*)
{
    s_attach_failed = true;
    return 0;
}

// Whether the server is on this host, reached through a local socket: a segment's number means
// another segment, or none, to a server elsewhere (one reached through ssh, say).
bool is_local(Display* display)
{
    const char* name = XDisplayString(display);
    return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

// Whether the server shares memory with us: a local server that has MIT-SHM and lets us
// attach a segment (a server in another container, or running as another user, does not).
bool attach(Display* display, XShmSegmentInfo& segment)
{
    s_attach_failed = false;
    XSync(display, False);
    XErrorHandler earlier = XSetErrorHandler(note_attach_failure);
    bool attached = XShmAttach(display, &segment) != 0;
    XSync(display, False);
    XSetErrorHandler(earlier);
    return attached && !s_attach_failed;
}

// A colour (0x00RRGGBB) as a pixel value of a true-colour visual: each channel scaled to its
// mask's width and moved to its place.
unsigned long pixel_of(const Visual* visual, uint32_t colour)
{
    auto channel = [](unsigned long mask, uint32_t value) -> unsigned long {
        if (mask == 0) {
            return 0;
        }
        int shift = __builtin_ctzl(mask);
        unsigned long top = mask >> shift;
        return ((value * top + 127) / 255) << shift;
    };
    return channel(visual->red_mask, (colour >> 16) & 0xFF) |
           channel(visual->green_mask, (colour >> 8) & 0xFF) |
           channel(visual->blue_mask, colour & 0xFF);
}

}  // namespace

struct Framebuffer::Native {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool shared = false;

    ~Native()
    {
        if (image != nullptr) {
            if (shared) {
                XShmDetach(display, &segment);
                XSync(display, False);
                shmdt(segment.shmaddr);
                image->data = nullptr;
            }
            XDestroyImage(image);
        }
        if (gc != nullptr) {
            XFreeGC(display, gc);
        }
    }

    bool make_shared_image(Visual* visual, int depth, int width, int height)
    {
        if (!is_local(display) || !XShmQueryExtension(display)) {
            return false;
        }
        image =
            XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                            &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image == nullptr) {
            return false;
        }
        segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
                               IPC_CREAT | 0600);
        if (segment.shmid < 0) {
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        // Marked for removal at once, so that it goes with the last process to detach it.
        bool attached = segment.shmaddr != reinterpret_cast<char*>(-1) && attach(display, segment);
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            if (segment.shmaddr != reinterpret_cast<char*>(-1)) {
                shmdt(segment.shmaddr);
            }
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        image->data = segment.shmaddr;
        shared = true;
        return true;
    }

    bool make_own_image(Visual* visual, int depth, int width, int height)
    {
        image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                             static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
        if (image == nullptr) {
            return false;
        }
        image->data =
            static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), height));
        return image->data != nullptr;
    }
};

std::unique_ptr<Framebuffer> Framebuffer::create(SDL_Window* window, const SDL_Rect& area)
{
    NativeWindow native = native_of(window);
    XWindowAttributes attributes;
    if (native.display == nullptr || area.w <= 0 || area.h <= 0 ||
        !XGetWindowAttributes(native.display, native.window, &attributes)) {
        return nullptr;
    }
    auto made = std::make_unique<Native>();
    made->display = native.display;
    made->window = native.window;
    if (!made->make_shared_image(attributes.visual, attributes.depth, area.w, area.h) &&
        !made->make_own_image(attributes.visual, attributes.depth, area.w, area.h)) {
        return nullptr;
    }
    made->gc = XCreateGC(native.display, native.window, 0, nullptr);
    std::unique_ptr<Framebuffer> framebuffer(new Framebuffer(std::move(made), area));
    if (framebuffer->m_pixels == nullptr) {
        return nullptr;
    }
    return framebuffer;
}

Framebuffer::Framebuffer(std::unique_ptr<Native> native, const SDL_Rect& area)
    : m_native(std::move(native)), m_area(area)
{
    XImage* image = m_native->image;
    Uint32 format = SDL_MasksToPixelFormatEnum(image->bits_per_pixel, image->red_mask,
                                               image->green_mask, image->blue_mask, 0);
    if (format != SDL_PIXELFORMAT_UNKNOWN) {
        m_pixels = SDL_CreateRGBSurfaceWithFormatFrom(image->data, image->width, image->height,
                                                      image->bits_per_pixel, image->bytes_per_line,
                                                      format);
    }
}

Framebuffer::~Framebuffer()
{
    SDL_FreeSurface(m_pixels);
}

void Framebuffer::fill_and_send(const SDL_Rect& part,
                                const std::function<void(const SDL_Rect&)>& fill_band)
{
    SDL_Rect whole{0, 0, m_pixels->w, m_pixels->h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&part, &whole, &inside)) {
        return;
    }
    for (int top = inside.y; top < inside.y + inside.h; top += BAND_ROWS) {
        SDL_Rect band{inside.x, top, inside.w, std::min(BAND_ROWS, inside.y + inside.h - top)};
        fill_band(band);
        send(band);
    }
    // The pixels are ours to change again once the server has taken them.
    XSync(m_native->display, False);
}

void Framebuffer::fill_on_server(const SDL_Rect& part, uint32_t pixel)
{
    XSetForeground(m_native->display, m_native->gc, pixel);
    XFillRectangle(m_native->display, m_native->window, m_native->gc, m_area.x + part.x,
                   m_area.y + part.y, static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
    XFlush(m_native->display);
}

void Framebuffer::send(const SDL_Rect& part)
{
    Native& n = *m_native;
    auto w = static_cast<unsigned>(part.w);
    auto h = static_cast<unsigned>(part.h);
    int x = m_area.x + part.x;
    int y = m_area.y + part.y;
    if (n.shared) {
        XShmPutImage(n.display, n.window, n.gc, n.image, part.x, part.y, x, y, w, h, False);
    } else {
        XPutImage(n.display, n.window, n.gc, n.image, part.x, part.y, x, y, w, h);
    }
    XFlush(n.display);
}

void fill_on_server(SDL_Window* window, const SDL_Rect& part, uint32_t colour)
{
    NativeWindow native = native_of(window);
    XWindowAttributes attributes;
    if (native.display == nullptr || part.w <= 0 || part.h <= 0 ||
        !XGetWindowAttributes(native.display, native.window, &attributes)) {
        return;
    }
    GC gc = XCreateGC(native.display, native.window, 0, nullptr);
    XSetForeground(native.display, gc, pixel_of(attributes.visual, colour));
    XFillRectangle(native.display, native.window, gc, part.x, part.y, static_cast<unsigned>(part.w),
                   static_cast<unsigned>(part.h));
    XFreeGC(native.display, gc);
    XFlush(native.display);
}

}  // namespace sdl_backend::x11
