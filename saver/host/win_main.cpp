// The module's entry: what lives for the whole process is set up, the command line chooses
// between the saver and the configuration dialog, and the set-up is taken down in its order.
#include <win16/module.h>
#include <windows.h>

#include "host/configure_mode.h"
#include "host/help_key_hook.h"
#include "host/run_mode.h"
#include "host/saver_globals.h"
#include "host/saver_window.h"
#include "password/password_gate.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/settings_store.h"

namespace {

REGISTERPENAPPPROC FindPenRegistration()
{
    const auto penModule = static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS));
    return reinterpret_cast<REGISTERPENAPPPROC>(GetProcAddress(penModule, "RegisterPenApp"));
}

void InstallHelpKey()
{
    HelpMessage = RegisterWindowMessage(SaverSection.data());
    if (HelpMessage == 0) {
        return;
    }
    HookProcInstance =
        MakeProcInstance(reinterpret_cast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION), AppInstance);
    NextHook = SetWindowsHook(WH_MSGFILTER, reinterpret_cast<HOOKPROC>(HookProcInstance));
}

void RemoveHelpKey()
{
    if (HelpMessage == 0) {
        return;
    }
    UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<HOOKPROC>(HookProcInstance));
    FreeProcInstance(HookProcInstance);
}

// A protected saver tells the system before its window is made, so that its screen never
// stands without the keyboard; the protection's key and file are strings of the module. The
// protection is settled then, for the whole of the lock.
int16_t RunSaver(HINSTANCE previous)
{
    LoadStrings();
    SystemParametersInfo(SPI_SCREENSAVERRUNNING, SettleLockProtection(), nullptr, 0);
    int16_t exitValue = 0;
    if (CreateSaverWindow(AppInstance, previous)) {
        MSG msg{};
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        exitValue = static_cast<int16_t>(msg.wParam);
    }
    SystemParametersInfo(SPI_SCREENSAVERRUNNING, FALSE, nullptr, 0);
    return exitValue;
}

}  // namespace

int16_t PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int16_t)
{
    AppInstance = instance;
    const REGISTERPENAPPPROC registerPenApp = FindPenRegistration();
    if (registerPenApp != nullptr) {
        registerPenApp(RPA_DEFAULT, TRUE);
    }
    LoadString(AppInstance, STRING_SAVER_SECTION, SaverSection.data(),
               static_cast<int16_t>(SaverSection.size()));
    InstallHelpKey();

    int16_t exitValue = 0;
    switch (RunModeOf(commandLine)) {
        case RunMode::SAVER:
            exitValue = RunSaver(previous);
            break;
        case RunMode::CONFIGURE_OWNED:
            exitValue = RunConfigureDialog(AppInstance, TRUE);
            break;
        case RunMode::CONFIGURE_UNOWNED:
            exitValue = RunConfigureDialog(AppInstance, FALSE);
            break;
    }

    if (registerPenApp != nullptr) {
        registerPenApp(RPA_DEFAULT, FALSE);
    }
    RemoveHelpKey();
    return exitValue;
}
