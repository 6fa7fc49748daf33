// The wiped buffer of a typed password.
#include "secret_text.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace login {

SecretText::SecretText(size_t capacity)
    : m_bytes(std::make_unique<char[]>(capacity + 1)), m_capacity(capacity)
{
}

SecretText::SecretText(SecretText&& other) noexcept
    : m_bytes(std::move(other.m_bytes)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_size(std::exchange(other.m_size, 0))
{
}

SecretText& SecretText::operator=(SecretText&& other) noexcept
{
    if (this != &other) {
        wipe();
        m_bytes = std::move(other.m_bytes);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

bool SecretText::append(char byte)
{
    if (m_size >= m_capacity) {
        return false;
    }
    m_bytes[m_size++] = byte;
    m_bytes[m_size] = '\0';
    return true;
}

bool SecretText::holds_nul() const
{
    return m_size != 0 && std::memchr(m_bytes.get(), '\0', m_size) != nullptr;
}

char* SecretText::malloc_copy() const
{
    auto* copy = static_cast<char*>(std::malloc(m_size + 1));
    if (copy != nullptr) {
        std::memcpy(copy, c_str(), m_size);
        copy[m_size] = '\0';
    }
    return copy;
}

void SecretText::wipe()
{
    if (m_bytes) {
        explicit_bzero(m_bytes.get(), m_capacity + 1);
    }
    m_size = 0;
}

}  // namespace login
