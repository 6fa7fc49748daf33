// A photo file opened for reading through the API's file operations, closed when it goes.
#pragma once

#include "byte_source.h"
#include "win16/kernel.h"

namespace wimjexp {

class PhotoFile : public ByteSource {
public:
    explicit PhotoFile(LPCSTR path);
    ~PhotoFile() override;
    PhotoFile(const PhotoFile&) = delete;
    PhotoFile& operator=(const PhotoFile&) = delete;

    bool is_open() const { return m_file != HFILE_ERROR; }
    long read(uint8_t* buffer, size_t size) override;

private:
    HFILE m_file;
};

}  // namespace wimjexp
