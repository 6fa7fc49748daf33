// The private state of each control window, kept by its class beside the window manager's
// record and dropped when the window is destroyed. Not part of the API.
#pragma once

#include <unordered_map>

#include "win16/types.h"

namespace user {

template <class State>
class ControlStates {
public:
    // The window's state, made on first use.
    State& of(HWND window) { return m_states[window]; }
    State* find(HWND window)
    {
        auto found = m_states.find(window);
        return found == m_states.end() ? nullptr : &found->second;
    }
    void forget(HWND window) { m_states.erase(window); }

private:
    std::unordered_map<HWND, State> m_states;
};

}  // namespace user
