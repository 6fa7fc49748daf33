// Chooses and starts the backend the program runs on.
#include "backend_choice.h"

#include <cstdlib>

#include "headless/headless_backend.h"
#include "headless/input_script.h"
#if VORNELIX_HAVE_SDL
#include "sdl_backend/embedded_backend.h"
#include "sdl_backend/sdl_backend.h"
#endif

namespace startup {

namespace {

// Picks the backend from the environment and hands it back ready to run, or returns null with a
// message in error. choose_backend decides and the two helpers do the work: one makes a headless
// backend and feeds it a script when one is named, the other opens a screen of its own or one
// embedded in a window.
std::unique_ptr<backend::Backend> headless_backend(std::string& error)
{
    auto headless = std::make_unique<headless::HeadlessBackend>();
    if (const char* script = std::getenv("VORNELIX_HEADLESS_SCRIPT")) {
        if (!headless::load_script_file(*headless, script, error)) return nullptr;
    }
    return headless;
}

std::unique_ptr<backend::Backend> sdl_backend_or_null(const std::optional<Embedding>& embedding,
                                                      std::string& error)
{
#if VORNELIX_HAVE_SDL
    std::unique_ptr<backend::Backend> screen;
    // An embedding in the root passes no window number; any other passes its window's number.
    if (embedding)
        screen = sdl_backend::create_embedded(
            embedding->root ? std::nullopt : std::optional<uint32_t>(embedding->window), error);
    else
        screen = sdl_backend::create();
    // Text already in error is kept, so error must come in empty or old text would hide the
    // DISPLAY message.
    if (screen || !error.empty()) return screen;
    const char* display = std::getenv("DISPLAY");
    error =
        "the X display of DISPLAY=\"" + std::string(display ? display : "") + "\" cannot be opened";
    return screen;
#else
    (void)embedding;
    error = "this program was built without the real screen";
    return nullptr;
#endif
}

}  // namespace

std::unique_ptr<backend::Backend> choose_backend(const std::optional<Embedding>& embedding,
                                                 std::string& error)
{
    const char* named = std::getenv("VORNELIX_BACKEND");
    const char* display = std::getenv("DISPLAY");
    if (chooses_real_screen(named, display)) return sdl_backend_or_null(embedding, error);
    // An unset variable becomes an empty choice, which passes the comparisons below and ends at
    // the message about DISPLAY.
    std::string choice = named ? named : "";
    // Tested before the plain headless case, which would otherwise start and ignore the embedding.
    if (choice == "headless" && embedding) {
        error =
            "-root, -window-id and XSCREENSAVER_WINDOW name a window of the X display, "
            "which the headless backend does not have";
        return nullptr;
    }
    if (choice == "headless") return headless_backend(error);
    if (!choice.empty()) {
        error = "unknown backend \"" + choice + "\" (use headless or sdl)";
        return nullptr;
    }
    // Without a screen the program would run unseen, so it says so rather than fall back to
    // headless: that is asked for by name.
    error =
        "this program needs an X display, and DISPLAY is not set (a Wayland desktop "
        "needs XWayland; VORNELIX_BACKEND=headless runs it without a screen)";
    return nullptr;
}

}  // namespace startup
