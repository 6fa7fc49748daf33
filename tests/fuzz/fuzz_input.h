// What the fuzz targets share: a rule checked on every input, and the input written to a scratch
// file for the targets whose readers take a path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The entry point libFuzzer calls with each input; every target defines it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Stops the run where the fuzzer reports it, when a rule the reader promises is broken.
inline void check(bool condition)
{
    if (!condition) __builtin_trap();
}

// Writes the input into one scratch file of the process, removed when the process ends, and
// gives its path.
inline const std::string& input_as_file(const uint8_t* data, size_t size)
{
    class ScratchFile {
    public:
        ScratchFile()
        {
            char name[] = "/tmp/vornelix-fuzz-XXXXXX";
            const int file = mkstemp(name);
            if (file < 0) std::abort();
            close(file);
            m_path = name;
        }
        ~ScratchFile() { unlink(m_path.c_str()); }
        const std::string& path() const { return m_path; }

    private:
        std::string m_path;
    };
    static const ScratchFile scratch;
    FILE* file = std::fopen(scratch.path().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return scratch.path();
}

}  // namespace fuzz
