// The progress line on a terminal: one line on stderr, written over as the work goes on, gone
// when it ends. Quiet when stderr is not a terminal.
#pragma once

#include <chrono>
#include <string>

namespace vornelix_photos {

class Progress {
public:
    explicit Progress(bool on_terminal) : m_on(on_terminal) {}
    ~Progress() { clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Shows the line, at most ten times a second.
    void show(const std::string& line);
    // Takes the line away, so that a message can be written in its place.
    void clear();

private:
    bool m_on;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_last{};
};

}  // namespace vornelix_photos
