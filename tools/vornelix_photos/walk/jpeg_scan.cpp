// The marker walk of a JPEG file. A whole file ends in EOI after at least one scan; inside the
// entropy-coded data a 0xFF byte is followed only by a stuffed 0, a restart marker or more fill
// bytes, so the first other marker there ends the scan.
#include "walk/jpeg_scan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "exif/exif_reader.h"

namespace vornelix_photos {
namespace {

constexpr uint8_t SOI = 0xD8;
constexpr uint8_t EOI = 0xD9;
constexpr uint8_t SOS = 0xDA;
constexpr uint8_t APP1 = 0xE1;

bool is_frame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool stands_alone(uint8_t marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// Buffered reading of a file descriptor that it owns.
class Reader {
public:
    explicit Reader(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Reader()
    {
        if (m_fd >= 0) close(m_fd);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool is_open() const { return m_fd >= 0; }
    int error() const { return m_error; }

    // The next byte, or -1 at the end or on an error.
    int next()
    {
        if (m_at == m_end && !fill()) return -1;
        return m_buffer[m_at++];
    }
    bool skip(size_t count)
    {
        while (count > 0) {
            if (m_at == m_end && !fill()) return false;
            const size_t step = std::min(count, m_end - m_at);
            m_at += step;
            count -= step;
        }
        return true;
    }
    bool read(uint8_t* out, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            const int byte = next();
            if (byte < 0) return false;
            out[i] = uint8_t(byte);
        }
        return true;
    }
    // Steps to the next 0xFF byte; false at the end.
    bool to_next_ff()
    {
        for (;;) {
            if (m_at == m_end && !fill()) return false;
            const void* found = std::memchr(m_buffer + m_at, 0xFF, m_end - m_at);
            if (found) {
                m_at = size_t(static_cast<const uint8_t*>(found) - m_buffer);
                return true;
            }
            m_at = m_end;
        }
    }

private:
    bool fill()
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, m_buffer, sizeof m_buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) m_error = errno;
            if (n <= 0) return false;
            m_at = 0;
            m_end = size_t(n);
            return true;
        }
    }

    int m_fd;
    int m_error = 0;
    uint8_t m_buffer[65536];
    size_t m_at = 0;
    size_t m_end = 0;
};

// The marker after a 0xFF byte, fill bytes skipped; -1 at the end.
int marker_after_ff(Reader& in)
{
    int byte = in.next();
    while (byte == 0xFF) byte = in.next();
    return byte;
}

// Steps through entropy-coded data; the marker that ends it, or -1 at the end of the file.
int end_of_entropy_data(Reader& in)
{
    for (;;) {
        if (!in.to_next_ff()) return -1;
        in.next();
        const int marker = marker_after_ff(in);
        if (marker < 0) return -1;
        if (marker != 0 && !(marker >= 0xD0 && marker <= 0xD7)) return marker;
    }
}

JpegScan verdict(FileKind kind, const char* problem, JpegScan scan)
{
    scan.kind = kind;
    scan.problem = problem;
    return scan;
}

JpegScan walk(Reader& in)
{
    JpegScan scan;
    if (in.next() != 0xFF || in.next() != SOI)
        return verdict(FileKind::CorruptJpeg, "does not start as a JPEG file", std::move(scan));
    bool frame = false;
    bool scanned = false;
    int marker = -1;
    for (;;) {
        if (marker < 0) {
            const int byte = in.next();
            if (byte < 0)
                return verdict(FileKind::TruncatedJpeg, "ends before its end marker",
                               std::move(scan));
            if (byte != 0xFF)
                return verdict(FileKind::CorruptJpeg, "has data where a marker belongs",
                               std::move(scan));
            marker = marker_after_ff(in);
            if (marker < 0)
                return verdict(FileKind::TruncatedJpeg, "ends before its end marker",
                               std::move(scan));
        }
        const uint8_t code = uint8_t(marker);
        marker = -1;
        if (code == EOI) {
            if (!scanned)
                return verdict(FileKind::CorruptJpeg, "ends before any image data",
                               std::move(scan));
            scan.kind = FileKind::Jpeg;
            return scan;
        }
        if (stands_alone(code)) continue;
        uint8_t length_bytes[2];
        if (!in.read(length_bytes, 2))
            return verdict(FileKind::TruncatedJpeg, "ends inside a segment", std::move(scan));
        const size_t length = size_t(length_bytes[0]) << 8 | length_bytes[1];
        if (length < 2)
            return verdict(FileKind::CorruptJpeg, "has a segment of impossible length",
                           std::move(scan));
        const size_t payload = length - 2;
        if (code == APP1 && scan.exif.empty()) {
            // Kept only when it is whole and an EXIF one: a cut segment is no segment.
            std::vector<uint8_t> segment(payload);
            if (!in.read(segment.data(), payload))
                return verdict(FileKind::TruncatedJpeg, "ends inside a segment", std::move(scan));
            if (exif::has_exif_header(segment)) scan.exif = std::move(segment);
        } else if (!in.skip(payload)) {
            return verdict(FileKind::TruncatedJpeg, "ends inside a segment", std::move(scan));
        }
        frame = frame || is_frame(code);
        if (code == SOS) {
            if (!frame)
                return verdict(FileKind::CorruptJpeg, "has image data before its frame header",
                               std::move(scan));
            scanned = true;
            marker = end_of_entropy_data(in);
            if (marker < 0)
                return verdict(FileKind::TruncatedJpeg, "ends inside its image data",
                               std::move(scan));
        }
    }
}

}  // namespace

JpegScan scan_jpeg(const std::string& path)
{
    Reader in(path);
    if (!in.is_open()) {
        JpegScan scan;
        scan.kind = FileKind::Unreadable;
        scan.problem = std::strerror(errno);
        return scan;
    }
    JpegScan scan = walk(in);
    if (in.error() != 0) {
        scan.kind = FileKind::Unreadable;
        scan.problem = std::strerror(in.error());
    }
    return scan;
}

}  // namespace vornelix_photos
