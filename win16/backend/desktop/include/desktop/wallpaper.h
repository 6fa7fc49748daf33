// The real desktop's background, set through the tool of the desktop that is found: GNOME's
// gsettings, KDE's plasma-apply-wallpaperimage, Xfce's xfconf-query, sway's swaymsg, or else a
// plain X11 setter (feh, xwallpaper). Tools are started with an argument vector, never through
// a shell, and found on PATH. The SDL backend sets the wallpaper through these.
#pragma once

#include <string>
#include <vector>

namespace desktop {

enum class Desktop { Gnome, Kde, Xfce, Sway, Other };

// The desktop named by XDG_CURRENT_DESKTOP (a colon-separated list) or, for sway, SWAYSOCK.
Desktop current_desktop();

// The commands that centre the image (an absolute file-system path) on the desktop's
// background, in order; empty when no tool for it is on PATH or the path cannot be passed to
// the tool safely. Xfce's commands depend on the properties that its tool lists.
std::vector<std::vector<std::string>> background_commands(Desktop desktop,
                                                          const std::string& image);

enum class Outcome { Set, NoTool, Failed };

// Runs the commands, each waited for. Set when the first one succeeded (the later ones only
// refine it, and older desktops lack some of their keys); NoTool when there was nothing to run.
Outcome set_desktop_background(const std::string& image);

}  // namespace desktop
