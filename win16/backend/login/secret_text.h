// A typed password in memory: a buffer that never grows, so that no copy is left behind in
// memory it gave back, and whose bytes are wiped when it is wiped or destroyed.
#pragma once

#include <cstddef>
#include <memory>

namespace login {

class SecretText {
public:
    SecretText() = default;
    // Room for capacity bytes and the NUL that ends them.
    explicit SecretText(size_t capacity);
    ~SecretText() { wipe(); }
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    // Adds a byte; false, and nothing added, when the buffer is full.
    bool append(char byte);
    const char* c_str() const { return m_bytes ? m_bytes.get() : ""; }
    size_t size() const { return m_size; }
    // Whether a NUL is among the bytes, which a C string would end at.
    bool holds_nul() const;
    // A NUL-ended copy from malloc, as PAM's conversation hands answers over (PAM frees them);
    // null when memory is short.
    char* malloc_copy() const;
    // Overwrites every byte with zeros and empties the text.
    void wipe();

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_capacity = 0;
    size_t m_size = 0;
};

}  // namespace login
