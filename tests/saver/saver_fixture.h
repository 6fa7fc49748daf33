// The platform started with the saver's resources, the saver's strings loaded as WinMain and
// the saver window's creation load them, and a window standing in for the saver window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "test_support/headless_platform.h"

class SaverFixture : public ::testing::Test {
protected:
    SaverFixture();
    ~SaverFixture() override;

    // control.ini with the saver's section and, when given, a stored password.
    void WriteControlIni(const std::map<std::string, std::string>& settings,
                         const std::string& password = "");
    // A top-level popup of the screen's size whose procedure is SaverDefaultProc; it becomes
    // SaverWindow.
    HWND MakeSaverWindow();
    // Whether a WM_CLOSE waits for the window, taking it out of the queue.
    bool TakeClose(HWND window);
    // Runs action at ms from now inside whatever loop waits then.
    void At(uint64_t ms, std::function<void()> action);

    test_support::HeadlessPlatform m_platform;
};
