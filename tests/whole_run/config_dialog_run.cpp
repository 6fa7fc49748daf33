/*
 * Drives the configuration dialog from outside, through window calls, mouse input and control.ini.
 * The dialog is looked up by its title on every use, so no handle is kept that could outlive it.
 */
#include "config_dialog_run.h"

#include <win16/module.h>

#include <array>

#include "resources/resource_ids.h"

namespace {

test_support::PlatformSetup PlatformWithModule(backend::Size display, int dpi)
{
    test_support::PlatformSetup setup;
    setup.display = display;
    setup.dpi = dpi;
    setup.resources = &ModuleResources;
    return setup;
}

}  // namespace

ConfigDialogRun::ConfigDialogRun() : ConfigDialogRun({640, 480}, 96) {}

// Members are built in the order of their declaration, so m_platform stands before m_run receives
// it.
ConfigDialogRun::ConfigDialogRun(backend::Size display, int dpi)
    : m_platform(PlatformWithModule(display, dpi)), m_run(m_platform)
{
}

HWND ConfigDialogRun::Dialog() const
{
    return m_platform.find_window(nullptr, "Brevanto");
}

void ConfigDialogRun::Click(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    // GetWindowRect gives screen coordinates, so the middle needs no conversion.
    m_platform.click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::vector<std::string> ConfigDialogRun::Labels() const
{
    std::vector<std::string> labels;
    const LRESULT count = SendDlgItemMessage(Dialog(), PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT is told no buffer size: a label must fit with its ending null.
        std::array<char, 64> text{};
        SendDlgItemMessage(Dialog(), PHOTO_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(i),
                           PtrToLParam(text.data()));
        labels.emplace_back(text.data());
    }
    return labels;
}

std::string ConfigDialogRun::Setting(const char* key) const
{
    std::array<char, 512> value{};
    GetPrivateProfileString("ScreenSaver.Brevanto", key, "<none>", value.data(),
                            static_cast<int16_t>(value.size()), "control.ini");
    return value.data();
}
