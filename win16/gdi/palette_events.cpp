/*
 * Keeps a single callback, replaced by each registration; a notice passes it the realising
 * context, or does nothing when none is set.
 */
#include "palette_events.h"

#include <utility>

namespace gdi {

namespace {

std::function<void(HDC)>& callback()
{
    static std::function<void(HDC)> registered;
    return registered;
}

}  // namespace

void on_system_palette_changed(std::function<void(HDC)> changed)
{
    callback() = std::move(changed);
}

void notify_system_palette_changed(HDC realizing)
{
    if (callback()) callback()(realizing);
}

}  // namespace gdi
