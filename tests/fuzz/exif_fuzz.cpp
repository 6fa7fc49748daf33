// The EXIF reader on arbitrary payloads, read as they are and behind "Exif\0\0", so that the
// fuzzer reaches the TIFF structure without first finding the header. Besides not crashing:
// the orientation is one of the eight, a text is a view into the payload without a NUL, and a
// date is a date.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "exif/exif_date.h"
#include "exif/exif_reader.h"
#include "fuzz_input.h"

namespace {

using fuzz::check;

constexpr exif::Tag TEXTS[] = {exif::DATE_TIME,
                               exif::DATE_TIME_ORIGINAL,
                               {exif::Directory::Image, 0x010F},
                               {exif::Directory::Exif, 0x9004}};

void check_date(const std::optional<exif::DateTime>& date)
{
    if (!date) return;
    check(date->year >= 1000 && date->year <= 9999);
    check(date->month >= 1 && date->month <= 12);
    check(date->day >= 1 && date->day <= 31);
    check(date->hour >= 0 && date->hour <= 23);
    check(date->minute >= 0 && date->minute <= 59);
    check(date->second >= 0 && date->second <= 59);
}

void read_payload(std::span<const uint8_t> payload)
{
    const int orientation = exif::orientation(payload);
    check(orientation >= 1 && orientation <= 8);
    const exif::ExifReader reader(payload);
    const auto* start = reinterpret_cast<const char*>(payload.data());
    for (const exif::Tag& tag : TEXTS) {
        const auto text = reader.text(tag);
        if (!text) continue;
        check(text->data() >= start && text->data() + text->size() <= start + payload.size());
        check(text->find('\0') == std::string_view::npos);
        check_date(exif::date(reader, tag));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    read_payload({data, size});
    std::vector<uint8_t> payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), data, data + size);
    read_payload(payload);
    return 0;
}
