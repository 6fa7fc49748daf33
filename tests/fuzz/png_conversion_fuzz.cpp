// The photo conversion's reading of PNG files through libpng, on any file.
#include "conversion_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::convert_input(vornelix_photos::FileKind::Png, data, size);
}
