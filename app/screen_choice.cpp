// Whether the program runs on the real screen, from the environment alone.
#include "screen_choice.h"

#include <string_view>

namespace startup {

bool chooses_real_screen(const char* backend, const char* display)
{
    if (backend && *backend) return std::string_view(backend) == "sdl";
    return display && *display;
}

}  // namespace startup
