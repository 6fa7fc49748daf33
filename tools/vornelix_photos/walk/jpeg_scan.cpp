// The marker walk of a JPEG file. A whole file ends in EOI after at least one scan. The walk
// reads the segments up to the first scan, skipping by their lengths what it does not need, and
// then looks for EOI among the file's last bytes: inside the entropy-coded data a 0xFF byte is
// followed only by a stuffed 0, a restart marker or more fill bytes, so an EOI there is the
// file's end, never data; the search starts behind the first scan's header, so that the EOI of
// a thumbnail in an EXIF segment never passes for it. Without EOI there, the walk steps on
// through the entropy-coded data, where the first other marker ends a scan, to find the end or
// where the file was cut.
#include "walk/jpeg_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// What one read takes while the walk is in the segments (a page: most files' segments up to
// their image data fit in one or two), and once it steps through the image data.
constexpr size_t SEGMENT_PIECE = 4096;
constexpr size_t DATA_PIECE = 65536;

bool is_frame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool stands_alone(uint8_t marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// Reading of an open file at any offset through one buffer: skipping moves the offset without
// reading, and a read outside the buffer fills it with the piece that holds the offset.
class Reader {
public:
    explicit Reader(int fd) : m_fd(fd)
    {
        struct stat info {};
        if (fstat(fd, &info) != 0) {
            m_error = errno;
            return;
        }
        m_size = uint64_t(info.st_size);
        // No read-ahead: for most files the pieces read are all the disk has to give.
        posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    }

    int error() const { return m_error; }
    uint64_t offset() const { return m_offset; }

    // The next byte, or -1 at the end or on an error.
    int next()
    {
        if (!buffered() && !fill()) return -1;
        return m_buffer[m_offset++ - m_start];
    }
    bool skip(size_t count)
    {
        if (count > m_size - m_offset) {
            m_offset = m_size;
            return false;
        }
        m_offset += count;
        return true;
    }
    bool read(uint8_t* out, size_t count)
    {
        if (count == 0) return true;  // an empty segment's payload, whose vector has no data
        size_t taken = 0;
        if (buffered()) {
            taken = std::min(count, size_t(m_start + m_filled - m_offset));
            std::memcpy(out, m_buffer + (m_offset - m_start), taken);
        }
        if (taken < count && !read_at(m_offset + taken, out + taken, count - taken)) return false;
        m_offset += count;
        return true;
    }
    // Steps to the next 0xFF byte; false at the end.
    bool to_next_ff()
    {
        for (;;) {
            if (!buffered() && !fill()) return false;
            const uint8_t* from = m_buffer + (m_offset - m_start);
            const size_t left = size_t(m_start + m_filled - m_offset);
            if (const void* found = std::memchr(from, 0xFF, left)) {
                m_offset += uint64_t(static_cast<const uint8_t*>(found) - from);
                return true;
            }
            m_offset += left;
        }
    }
    // Whether EOI lies among the last JPEG_TAIL_SIZE bytes of the file, behind `from`.
    bool tail_has_end_marker(uint64_t from)
    {
        const uint64_t start = std::max(from, m_size - std::min<uint64_t>(m_size, JPEG_TAIL_SIZE));
        uint8_t tail[JPEG_TAIL_SIZE];
        const size_t count = size_t(m_size - start);
        if (!read_at(start, tail, count)) return false;
        for (size_t end = count; end >= 2; --end)
            if (tail[end - 2] == 0xFF && tail[end - 1] == EOI) return true;
        return false;
    }
    // From here on the file is read through, in order.
    void read_through()
    {
        m_piece = DATA_PIECE;
        posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }

private:
    bool buffered() const { return m_offset >= m_start && m_offset < m_start + m_filled; }

    // The buffer filled from the start of the page that holds the offset, so that a piece
    // reads whole pages of the disk's.
    bool fill()
    {
        if (m_offset >= m_size) return false;
        const uint64_t start = m_offset - m_offset % SEGMENT_PIECE;
        const size_t count = size_t(std::min<uint64_t>(m_piece, m_size - start));
        if (!read_at(start, m_buffer, count)) return false;
        m_start = start;
        m_filled = count;
        return true;
    }
    // All count bytes at the offset; false at the end (the file shrank) or on an error.
    bool read_at(uint64_t at, uint8_t* out, size_t count)
    {
        while (count > 0) {
            const ssize_t n = pread(m_fd, out, count, off_t(at));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) m_error = errno;
            if (n <= 0) return false;
            at += uint64_t(n);
            out += n;
            count -= size_t(n);
        }
        return true;
    }

    int m_fd;
    int m_error = 0;
    uint64_t m_size = 0;
    uint64_t m_offset = 0;
    size_t m_piece = SEGMENT_PIECE;
    uint8_t m_buffer[DATA_PIECE];
    uint64_t m_start = 0;  // the file offset of m_buffer[0]
    size_t m_filled = 0;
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
            if (!scanned) {
                if (in.tail_has_end_marker(in.offset())) {
                    scan.kind = FileKind::Jpeg;
                    return scan;
                }
                in.read_through();
            }
            scanned = true;
            marker = end_of_entropy_data(in);
            if (marker < 0)
                return verdict(FileKind::TruncatedJpeg, "ends inside its image data",
                               std::move(scan));
        }
    }
}

JpegScan unreadable(int error)
{
    JpegScan scan;
    scan.kind = FileKind::Unreadable;
    scan.problem = std::strerror(error);
    return scan;
}

}  // namespace

JpegScan scan_jpeg_file(int fd)
{
    Reader in(fd);
    if (in.error() != 0) return unreadable(in.error());
    JpegScan scan = walk(in);
    return in.error() != 0 ? unreadable(in.error()) : scan;
}

JpegScan scan_jpeg(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return unreadable(errno);
    JpegScan scan = scan_jpeg_file(fd);
    close(fd);
    return scan;
}

}  // namespace vornelix_photos
