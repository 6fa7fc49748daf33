/*
 * Starts a simulated 640 x 480 platform with the module's resources and gives the saver tests a
 * window whose messages go straight to SaverDefaultProc. The constructor fills the globals
 * AppInstance and SaverSection and the saver's strings, and MakeSaverWindow then uses AppInstance
 * and sets SaverWindow. Tests drive the window with sent messages or with steps queued through At,
 * and read the outcome from its queue with TakeClose.
 */
#include "saver_fixture.h"

#include <win16/module.h>

#include <fstream>

#include "host/saver_default_proc.h"
#include "host/saver_globals.h"
#include "saver_support/control_ini.h"
#include "settings/settings_store.h"

namespace {

constexpr LPCSTR DEFAULTS_CLASS = "SaverDefaultsTest";

test_support::PlatformSetup SaverPlatformSetup()
{
    test_support::PlatformSetup setup;
    setup.display = {640, 480};
    setup.resources = &ModuleResources;
    return setup;
}

LRESULT CALLBACK DefaultsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SaverDefaultProc(window, message, wParam, lParam);
}

}  // namespace

SaverFixture::SaverFixture() : m_platform(SaverPlatformSetup())
{
    // The order counts: LoadString needs the instance, and the instance exists only because
    // m_platform has already been constructed.
    AppInstance = m_platform.instance();
    LoadString(AppInstance, STRING_SAVER_SECTION, SaverSection.data(),
               static_cast<int16_t>(SaverSection.size()));
    LoadStrings();
}

SaverFixture::~SaverFixture() = default;

void SaverFixture::WriteControlIni(const std::map<std::string, std::string>& settings,
                                   const std::string& password)
{
    saver_support::WriteControlIni(m_platform.windows_directory(), settings, password);
}

HWND SaverFixture::MakeSaverWindow()
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefaultsProc;
    windowClass.hInstance = AppInstance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = DEFAULTS_CLASS;
    RegisterClass(&windowClass);
    SaverWindow = CreateWindowEx(WS_EX_TOPMOST, DEFAULTS_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                 AppInstance, nullptr);
    m_platform.run_until_idle();
    return SaverWindow;
}

bool SaverFixture::TakeClose(HWND window)
{
    MSG msg;
    // The filter lets only WM_CLOSE for this window through and leaves its other messages queued.
    // A WM_CLOSE that was sent instead of posted would not be seen here.
    return PeekMessage(&msg, window, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
}

void SaverFixture::At(uint64_t ms, std::function<void()> action)
{
    headless::ScriptStep step;
    // The delay counts from the backend's present time: At(100) called at 250 ms runs at 350 ms.
    step.at_ms = m_platform.backend().now_ms() + ms;
    step.action = std::move(action);
    m_platform.backend().add_step(std::move(step));
}
