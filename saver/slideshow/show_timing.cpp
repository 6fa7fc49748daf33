/*
 * Moves the show along: StartShow and AdvanceCycle turn a catalogue index into a path for
 * ShowPhoto, and IntervalElapsed decides from the tick stamp whether the next step is due.
 */
#include "slideshow/show_timing.h"

#include "settings/photo_catalog.h"
#include "settings/settings_store.h"
#include "slideshow/photo_choice.h"
#include "slideshow/show_photo.h"
#include "slideshow/show_state.h"

void StartShow()
{
    const uint16_t index = ChoosePhoto();
    if (SaverSettings.displayMode == DISPLAY_CYCLE) {
        CyclePosition = 0;
    }
    std::array<char, PHOTO_PATH_SIZE> path{};
    PhotoPath(index, path.data(), path.size());
    ShowLoadingScreen = TRUE;
    ShowPhoto(path.data());
}

BOOL IntervalElapsed(DWORD* stamp, LONG interval)
{
    if (*stamp == 0) {
        return TRUE;
    }
    const DWORD now = GetTickCount();
    const DWORD span = static_cast<DWORD>(interval);
    const DWORD upper = *stamp + span;
    DWORD lower = *stamp - span;
    // The unsigned subtraction wraps when the stamp is smaller than the span, as in 5000 - 10000;
    // the lower bound is then 0.
    if (lower > *stamp) {
        lower = 0;
    }
    if (now > lower && now < upper) {
        return FALSE;
    }
    *stamp = 0;
    return TRUE;
}

void AdvanceCycle()
{
    ++CyclePosition;
    // The bound is tested before the slot is read. With a single photo, position 1 is empty and
    // photo 0 is shown again.
    if (CyclePosition >= PHOTO_SLOTS || PhotoCatalog[CyclePosition][0] == '\0') {
        CyclePosition = 0;
    }
    std::array<char, PHOTO_PATH_SIZE> path{};
    PhotoPath(static_cast<uint16_t>(CyclePosition), path.data(), path.size());
    ShowPhoto(path.data());
    LastPhotoTick = GetTickCount();
}
