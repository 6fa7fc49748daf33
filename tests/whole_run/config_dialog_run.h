// What the whole configuration runs share: the platform started with the saver's module, the
// run that drives WinMain, and the configuration dialog read and clicked as a person would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver_scene.h"
#include "test_support/headless_platform.h"

class ConfigDialogRun : public ::testing::Test {
protected:
    ConfigDialogRun();
    // On a display of that size and dots per inch.
    ConfigDialogRun(backend::Size display, int dpi);

    std::string Windows() const { return m_platform.windows_directory(); }
    // A folder of the Windows directory; the photos' folder unless named.
    std::string Folder(const std::string& name = "photos") const { return Windows() + "/" + name; }

    // The configuration dialog, 0 when it is not up, and its controls.
    HWND Dialog() const;
    HWND Control(int16_t id) const { return GetDlgItem(Dialog(), id); }
    // A click in the middle of a control.
    void Click(HWND control);
    // The labels of the photo list, in their order.
    std::vector<std::string> Labels() const;
    // A setting of the saver's section of control.ini; "<none>" when it is missing.
    std::string Setting(const char* key) const;

    test_support::HeadlessPlatform m_platform;
    scene::SaverRun m_run;
};
