// What a module defines for the platform's start-up: its entry point and its resources.
#pragma once

#include "win16/resources.h"
#include "win16/types.h"

extern const MODULERESOURCES ModuleResources;
int16_t PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int16_t show);
