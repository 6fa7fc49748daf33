// The directory the task was started in, which a relative "IMAGE DIR" (one written by hand) is
// taken from. Every listing makes another directory current, so the start directory is noted
// before the first listing and the image directory is made whole against it.
#pragma once

#include <windows.h>

// Makes a relative imageDir whole against the start directory. The first call of the task
// notes that directory, so every listing calls this before it lists anything. A whole path too
// long for imageDir is never cut: imageDir is left empty, as a directory that cannot be listed.
void MakeImageDirWhole(HWND dialog);
