// The module's dialog templates, one file each, as an .RC file would describe them.
#pragma once

#include <windows.h>

#include <iterator>

#include "resources/resource_ids.h"

// Styles that the templates share.
inline constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD LEFT_TEXT = CHILD | SS_LEFT | WS_GROUP;
inline constexpr DWORD PASSWORD_FIELD = CHILD | ES_LEFT | ES_PASSWORD | WS_BORDER | WS_TABSTOP;
inline constexpr DWORD PUSH_BUTTON = CHILD | BS_PUSHBUTTON | WS_TABSTOP;
inline constexpr DWORD DEFAULT_BUTTON = CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP;
inline constexpr DWORD ICON = CHILD | SS_ICON;
inline constexpr DWORD PASSWORD_DIALOG =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// The configuration dialog and the hidden dialog that stands in its place.
inline constexpr DWORD CONFIGURE_STYLE =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

extern const DLGTEMPLATEDATA ChangePasswordTemplate;
extern const DLGTEMPLATEDATA EnterPasswordTemplate;
extern const DLGTEMPLATEDATA InvalidPasswordTemplate;
extern const DLGTEMPLATEDATA FalseConfigureTemplate;
extern const DLGTEMPLATEDATA ConfigureTemplate;
extern const DLGTEMPLATEDATA AboutTemplate;
extern const DLGTEMPLATEDATA SelectDirectoryTemplate;
