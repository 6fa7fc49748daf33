// Which desktop runs, and the argument vectors that set its background to a centred image.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "desktop/wallpaper.h"
#include "tool_process.h"

namespace desktop {

namespace {

using Command = std::vector<std::string>;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A file URI for GNOME: every byte but the unreserved ones and '/' percent-encoded.
std::string file_uri(const std::string& path)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

std::vector<Command> gnome_commands(const std::string& image)
{
    const std::string schema = "org.gnome.desktop.background";
    const std::string uri = file_uri(image);
    return {{"gsettings", "set", schema, "picture-uri", uri},
            {"gsettings", "set", schema, "picture-uri-dark", uri},
            {"gsettings", "set", schema, "picture-options", "centered"}};
}

// Xfce keeps one last-image property for every monitor and workspace; each is set, with its
// image style 1 (centred). A desktop that has none yet gets the first monitor's.
std::vector<Command> xfce_commands(const std::string& image)
{
    const std::string channel = "xfce4-desktop";
    std::vector<std::string> properties;
    if (auto listed = run_tool({"xfconf-query", "-c", channel, "-l"}, true)) {
        std::istringstream lines(listed->output);
        const std::string suffix = "/last-image";
        for (std::string line; std::getline(lines, line);) {
            if (line.size() > suffix.size() && line.front() == '/' &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
                properties.push_back(line);
        }
    }
    std::vector<Command> commands;
    if (properties.empty()) {
        const std::string prefix = "/backdrop/screen0/monitor0/workspace0";
        commands.push_back({"xfconf-query", "-c", channel, "-p", prefix + "/last-image", "-n", "-t",
                            "string", "-s", image});
        commands.push_back({"xfconf-query", "-c", channel, "-p", prefix + "/image-style", "-n",
                            "-t", "int", "-s", "1"});
        return commands;
    }
    for (const std::string& property : properties)
        commands.push_back({"xfconf-query", "-c", channel, "-p", property, "-s", image});
    for (const std::string& property : properties) {
        const std::string style = property.substr(0, property.rfind('/')) + "/image-style";
        commands.push_back({"xfconf-query", "-c", channel, "-p", style, "-s", "1"});
    }
    return commands;
}

// swaymsg joins its arguments into one command that sway parses again, so the path is quoted,
// and a path with a character that could end the quote or the command is refused.
std::vector<Command> sway_commands(const std::string& image)
{
    const bool unsafe = std::any_of(image.begin(), image.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '$' || c == ';' || c == ',' ||
               c == '\'';
    });
    if (unsafe) return {};
    return {{"swaymsg", "output", "*", "bg", "\"" + image + "\"", "center"}};
}

std::vector<Command> x11_commands(const std::string& image)
{
    if (tool_on_path("feh")) return {{"feh", "--bg-center", image}};
    if (tool_on_path("xwallpaper")) return {{"xwallpaper", "--center", image}};
    return {};
}

}  // namespace

Desktop current_desktop()
{
    const char* names = std::getenv("XDG_CURRENT_DESKTOP");
    std::istringstream list(lower(names ? names : ""));
    for (std::string name; std::getline(list, name, ':');) {
        if (name == "gnome" || name == "unity" || name == "budgie" || name == "pantheon")
            return Desktop::Gnome;
        if (name == "kde") return Desktop::Kde;
        if (name == "xfce") return Desktop::Xfce;
        if (name == "sway") return Desktop::Sway;
    }
    const char* sway_socket = std::getenv("SWAYSOCK");
    return sway_socket && *sway_socket ? Desktop::Sway : Desktop::Other;
}

std::vector<std::vector<std::string>> background_commands(Desktop desktop, const std::string& image)
{
    // Every tool takes the path as a whole argument; one that is not absolute could read as an
    // option.
    if (image.empty() || image.front() != '/') return {};
    switch (desktop) {
        case Desktop::Gnome:
            if (tool_on_path("gsettings")) return gnome_commands(image);
            break;
        case Desktop::Kde:
            if (tool_on_path("plasma-apply-wallpaperimage"))
                return {{"plasma-apply-wallpaperimage", image}};
            break;
        case Desktop::Xfce:
            if (tool_on_path("xfconf-query")) return xfce_commands(image);
            break;
        case Desktop::Sway:
            if (tool_on_path("swaymsg")) return sway_commands(image);
            break;
        case Desktop::Other:
            break;
    }
    return x11_commands(image);
}

Outcome set_desktop_background(const std::string& image)
{
    const auto commands = background_commands(current_desktop(), image);
    if (commands.empty()) return Outcome::NoTool;
    const auto first = run_tool(commands.front(), false);
    if (!first || first->exit_status != 0) return Outcome::Failed;
    for (size_t i = 1; i < commands.size(); ++i) run_tool(commands[i], false);
    return Outcome::Set;
}

}  // namespace desktop
