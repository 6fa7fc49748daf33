// Reading a photo through OpenFile and _lread, in pieces that a 16-bit count can hold.
#include "photo_file.h"

#include <algorithm>

namespace wimjexp {
namespace {

constexpr size_t PIECE = 32768;

}  // namespace

PhotoFile::PhotoFile(LPCSTR path)
{
    OFSTRUCT info{};
    m_file = OpenFile(path, &info, OF_READ);
}

PhotoFile::~PhotoFile()
{
    if (is_open()) _lclose(m_file);
}

long PhotoFile::read(uint8_t* buffer, size_t size)
{
    UINT got = _lread(m_file, buffer, UINT(std::min(size, PIECE)));
    if (got == UINT(HFILE_ERROR)) return -1;
    return long(got);
}

}  // namespace wimjexp
