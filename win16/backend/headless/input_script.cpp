// Reading input scripts into the headless backend's steps, and the US keys of typed characters.
#include "headless/input_script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace headless {

using backend::Event;
using backend::EventType;

namespace {

// Turns script text into timed steps of the headless backend. The loaders pass each line to one
// ScriptReader, which splits it into words, applies a setting line at once and otherwise stores
// the line's time and hands the words to the reader of its action. These readers check the words
// with the small parsers below and queue events or steps at that time. The first bad line ends the
// loading with a message, while steps queued before it stay in the backend.
constexpr uint8_t VK_SHIFT_KEY = 0x10;

// Takes the whole word or fails: strtol must stop at the terminating zero, so "12x" is refused.
// Base 0 lets the prefix choose the base: "0x1B" gives 27, "27" gives 27 and "010" gives 8.
bool parse_number(const std::string& word, long& value)
{
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 0);
    return *end == '\0';
}

// An empty word means the left button, since callers pass "" when the script names none. An
// unknown word leaves button as it was.
bool parse_button(const std::string& word, backend::MouseButton& button)
{
    if (word.empty() || word == "left") {
        button = backend::MouseButton::Left;
    } else if (word == "right") {
        button = backend::MouseButton::Right;
    } else if (word == "middle") {
        button = backend::MouseButton::Middle;
    } else {
        return false;
    }
    return true;
}

// Adds its bit to those already set, so "shift ctrl" gives 1 | 2 = 3 and a repeated word changes
// nothing.
bool parse_modifier(const std::string& word, uint8_t& modifiers)
{
    if (word == "shift") {
        modifiers |= backend::MOD_SHIFT;
    } else if (word == "ctrl") {
        modifiers |= backend::MOD_CONTROL;
    } else if (word == "alt") {
        modifiers |= backend::MOD_ALT;
    } else {
        return false;
    }
    return true;
}

Event key_event(EventType type, uint8_t virtual_key, uint8_t character, uint8_t modifiers)
{
    Event event;
    event.type = type;
    event.virtual_key = virtual_key;
    event.character = character;
    event.modifiers = modifiers;
    return event;
}

// Reads "<vk> [char] [modifiers...]" of key, keydown and keyup.
bool parse_key(const std::vector<std::string>& words, size_t first, Event& event)
{
    long value = 0;
    // The range is checked before the value is narrowed to a byte; otherwise 0x141 would pass as
    // key 0x41. Zero is refused because it stands for no key.
    if (first >= words.size() || !parse_number(words[first], value) || value <= 0 || value > 0xFF) {
        return false;
    }
    event.virtual_key = uint8_t(value);
    size_t next = first + 1;
    // The character is optional and told from a modifier by being a number: in "key 0x48 104 alt"
    // 104 is taken here, while in "key 0x48 alt" the word "alt" fails to parse and is left for the
    // loop below.
    if (next < words.size() && parse_number(words[next], value)) {
        if (value < 0 || value > 0xFF) return false;
        event.character = uint8_t(value);
        ++next;
    }
    for (; next < words.size(); ++next) {
        if (!parse_modifier(words[next], event.modifiers)) return false;
    }
    return true;
}

// Lives for one load_script call and holds the backend by reference, so nothing queued may point
// back into the reader.
class ScriptReader {
public:
    explicit ScriptReader(HeadlessBackend& backend) : m_backend(backend) {}

    bool read_line(const std::string& line, std::string& error)
    {
        std::vector<std::string> words;
        // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
        // word is read, so a '#' also ends the text of a type action.
        std::istringstream in(line.substr(0, line.find('#')));
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) return true;
        // The two settings have no time in front, so they must be recognised before the first word
        // is parsed as a number.
        if (words[0] == "limit") return read_limit(words, error);
        if (words[0] == "logintime") return read_login_time(words, error);
        long at = 0;
        // Guarantees at least two words, which read_action relies on when it reads words[1].
        if (!parse_number(words[0], at) || at < 0 || words.size() < 2) {
            error = "expected \"<ms> <action> ...\"";
            return false;
        }
        m_at = uint64_t(at);
        if (!read_action(words)) {
            error = "cannot read the action \"" + words[1] + "\"";
            return false;
        }
        return true;
    }

private:
    // "limit <ms>": the virtual time at which the run ends, in place of the hour it has by
    // default. It stays above 0, so that every run still ends.
    bool read_limit(const std::vector<std::string>& words, std::string& error)
    {
        long limit = 0;
        if (words.size() != 2 || !parse_number(words[1], limit) || limit <= 0) {
            error = "expected \"limit <ms>\" with ms above 0";
            return false;
        }
        m_backend.set_time_limit(uint64_t(limit));
        return true;
    }

    // "logintime <ms>": how long a login check takes in virtual time.
    bool read_login_time(const std::vector<std::string>& words, std::string& error)
    {
        long time = 0;
        if (words.size() != 2 || !parse_number(words[1], time) || time < 0) {
            error = "expected \"logintime <ms>\" with ms 0 or above";
            return false;
        }
        m_backend.set_login_check_time(uint64_t(time));
        return true;
    }

    bool read_action(const std::vector<std::string>& words)
    {
        const std::string& action = words[1];
        if (action == "move" || action == "click") return read_pointer(words);
        if (action == "down" || action == "up") return read_button(words);
        if (action == "key" || action == "keydown" || action == "keyup") return read_key(words);
        if (action == "type") return read_text(words);
        if (action == "screenshot" && words.size() == 3) {
            std::string path = words[2];
            // The step outlives both the words and this reader, so it captures a copy of the path
            // and the backend's address rather than this.
            HeadlessBackend* backend = &m_backend;
            ScriptStep step;
            step.at_ms = m_at;
            step.action = [backend, path] { backend->save_screen_png(path); };
            m_backend.add_step(std::move(step));
            return true;
        }
        if ((action == "focuslost" || action == "terminate") && words.size() == 2) {
            Event event;
            event.type = action == "focuslost" ? EventType::FocusLost : EventType::Terminate;
            m_backend.add_event(m_at, event);
            return true;
        }
        return false;
    }

    // A move takes exactly two coordinates; a click may add a button, so "100 click 10 20 right"
    // has five words. A click queues move, down and up at the same time and place, in that order.
    bool read_pointer(const std::vector<std::string>& words)
    {
        long x = 0;
        long y = 0;
        backend::MouseButton button = backend::MouseButton::Left;
        bool click = words[1] == "click";
        size_t expected = click ? 5 : 4;
        if (words.size() < 4 || words.size() > expected || !parse_number(words[2], x) ||
            !parse_number(words[3], y) ||
            !parse_button(words.size() == 5 ? words[4] : "", button)) {
            return false;
        }
        Event event;
        event.type = EventType::MouseMove;
        event.x = int(x);
        event.y = int(y);
        event.button = button;
        m_backend.add_event(m_at, event);
        if (click) {
            event.type = EventType::ButtonDown;
            m_backend.add_event(m_at, event);
            event.type = EventType::ButtonUp;
            m_backend.add_event(m_at, event);
        }
        return true;
    }

    bool read_button(const std::vector<std::string>& words)
    {
        ScriptStep step;
        step.at_ms = m_at;
        // The line gives no coordinates, so the event's x and y stay 0 and the step is marked to
        // happen at the cursor.
        step.at_cursor = true;
        step.event.type = words[1] == "down" ? EventType::ButtonDown : EventType::ButtonUp;
        if (words.size() > 3 ||
            !parse_button(words.size() == 3 ? words[2] : "", step.event.button)) {
            return false;
        }
        m_backend.add_step(std::move(step));
        return true;
    }

    // "key" passes both tests below and queues a press followed by a release; "keydown" and
    // "keyup" each pass one. Only the press carries the character.
    bool read_key(const std::vector<std::string>& words)
    {
        Event event;
        if (!parse_key(words, 2, event)) return false;
        const std::string& action = words[1];
        if (action != "keyup") {
            m_backend.add_event(m_at, key_event(EventType::KeyDown, event.virtual_key,
                                                event.character, event.modifiers));
        }
        if (action != "keydown") {
            m_backend.add_event(m_at,
                                key_event(EventType::KeyUp, event.virtual_key, 0, event.modifiers));
        }
        return true;
    }

    bool read_text(const std::vector<std::string>& words)
    {
        std::string text;
        // The words were split at white space, so they are joined again with single spaces; a
        // longer run of spaces in the script types one.
        for (size_t i = 2; i < words.size(); ++i) text += (i > 2 ? " " : "") + words[i];
        for (char c : text) {
            KeyStroke stroke = key_for_character(c);
            if (stroke.virtual_key == 0) return false;
            uint8_t modifiers = stroke.shift ? backend::MOD_SHIFT : 0;
            if (stroke.shift) {
                m_backend.add_event(m_at,
                                    key_event(EventType::KeyDown, VK_SHIFT_KEY, 0, modifiers));
            }
            m_backend.add_event(
                m_at, key_event(EventType::KeyDown, stroke.virtual_key, uint8_t(c), modifiers));
            m_backend.add_event(m_at,
                                key_event(EventType::KeyUp, stroke.virtual_key, 0, modifiers));
            if (stroke.shift) {
                // Shift is no longer held once it is released, so this event carries no modifiers,
                // unlike the three before it.
                m_backend.add_event(m_at, key_event(EventType::KeyUp, VK_SHIFT_KEY, 0, 0));
            }
        }
        return true;
    }

    HeadlessBackend& m_backend;
    // Time of the line being read, set by read_line before read_action runs.
    uint64_t m_at = 0;
};

// The keys of the US layout's punctuation: unshifted and shifted character, virtual key.
struct PunctuationKey {
    char plain;
    char shifted;
    uint8_t virtual_key;
};
constexpr PunctuationKey PUNCTUATION[] = {
    {';', ':', 0xBA},  {'=', '+', 0xBB}, {',', '<', 0xBC},  {'-', '_', 0xBD},
    {'.', '>', 0xBE},  {'/', '?', 0xBF}, {'`', '~', 0xC0},  {'[', '{', 0xDB},
    {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
};
// The index is the digit whose key types the character with Shift: '!' at 1 is Shift+1 and ')' at
// 0 is Shift+0.
constexpr char SHIFTED_DIGITS[] = ")!@#$%^&*(";

}  // namespace

// Letters share one code for both cases, the capital's: 'h' gives 0x48 without Shift, 'H' gives
// 0x48 with it. Anything that matches no range or table falls through to key 0, which read_text
// tests for.
KeyStroke key_for_character(char c)
{
    if (c >= 'a' && c <= 'z') return {uint8_t(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return {uint8_t(c), true};
    if (c >= '0' && c <= '9') return {uint8_t(c), false};
    if (c == ' ') return {0x20, false};
    // Stops at ten, so the string's terminating zero is never compared.
    for (int digit = 0; digit < 10; ++digit) {
        if (SHIFTED_DIGITS[digit] == c) return {uint8_t('0' + digit), true};
    }
    for (const PunctuationKey& key : PUNCTUATION) {
        if (key.plain == c) return {key.virtual_key, false};
        if (key.shifted == c) return {key.virtual_key, true};
    }
    return {};
}

bool load_script(HeadlessBackend& backend, const std::string& text, std::string& error)
{
    ScriptReader reader(backend);
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so the number in the message is the line's place in
        // the text.
        ++number;
        std::string problem;
        if (!reader.read_line(line, problem)) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

// Reads the whole file and leaves the parsing to load_script. A file that cannot be opened gives a
// message without a line number; an empty one succeeds and adds nothing.
bool load_script_file(HeadlessBackend& backend, const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return load_script(backend, text.str(), error);
}

}  // namespace headless
