// The bitmap file that the wallpaper export writes: the colour table's size, the offset of the
// bits, the pieces of a large block, and a file whose length is its bfSize.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "config/bitmap_file.h"
#include "saver_fixture.h"
#include "test_support/case_name.h"

namespace {

namespace fs = std::filesystem;

// A header and what must follow from it. clrUsed 0 stands for the full table of the depth.
// tableSize is in bytes, 4 for a colour, and offBits is 14 + 40 + tableSize.
struct TableCase {
    const char* name;
    WORD bitCount;
    DWORD clrUsed;
    uint16_t tableSize;
    DWORD offBits;
};

void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << c.name;
}

// Eight bits give 256 * 4 = 1024 bytes and an offset of 1078; 24 bits have no table, so the offset
// is 54. 0x10002 is cut to 2 colours, or 8 bytes. 0x4001 * 4 is 0x10004, of which 16 bits keep 4.
const TableCase TABLE_CASES[] = {
    {"EightBits", 8, 0, 1024, 1078},
    {"FourBits", 4, 0, 64, 118},
    {"OneBit", 1, 0, 8, 62},
    {"TrueColour", 24, 0, 0, 54},
    {"EightBitsTwentyUsed", 8, 20, 80, 134},
    // Only the low 16 bits of biClrUsed count, multiplied in 16 bits.
    {"ClrUsedHighWordIgnored", 8, 0x10002, 8, 62},
    {"ClrUsedWrapsIn16Bits", 8, 0x4001, 4, 58},
};

class BitmapFile : public SaverFixture, public ::testing::WithParamInterface<TableCase> {
protected:
    // A packed DIB of the header and extra bytes behind it, in a global block.
    HGLOBAL MakeBlock(const BITMAPINFOHEADER& header, DWORD extra)
    {
        // GlobalAlloc may round the size up, so the tests compare with GlobalSize and not with the
        // size asked for here. The caller owns the block and frees it.
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(header) + extra);
        auto* bytes = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(bytes, &header, sizeof(header));
        for (DWORD i = 0; i < extra; ++i) {
            // As 7 is odd, 256 bytes in a row all differ, so a lost or shifted byte shows up in
            // the comparison.
            bytes[sizeof(header) + i] = static_cast<BYTE>(i * 7);
        }
        GlobalUnlock(block);
        return block;
    }

    std::string PathOf(const char* name) const
    {
        return m_platform.windows_directory() + "/" + name;
    }

    static std::vector<BYTE> FileBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(file), {});
    }

    static DWORD Dword(const std::vector<BYTE>& bytes, size_t at)
    {
        // The first three bytes are shifted as int. The highest becomes a DWORD first, because a
        // value of 0x80 or more would be shifted into the sign bit of an int.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
               static_cast<DWORD>(bytes[at + 3]) << 24;
    }
};

TEST_P(BitmapFile, HeaderOffsetFollowsTheColourTable)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = GetParam().bitCount;
    header.biClrUsed = GetParam().clrUsed;
    EXPECT_EQ(ColorTableSize(&header), GetParam().tableSize);

    // 1100 bytes hold the largest table, 1024 bytes, and leave 76 for the pixels of a 2 by 2
    // image.
    const HGLOBAL block = MakeBlock(header, 1100);
    const std::string path = PathOf("table.bmp");
    ASSERT_EQ(WriteBitmapFile(path.c_str(), block), TRUE);
    const std::vector<BYTE> bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Dword(bytes, 2), bytes.size()) << "bfSize is the file's length";
    // The length comes from the block's size and not from the width and height in the header, so
    // bytes behind the pixels are written and counted too.
    EXPECT_EQ(Dword(bytes, 2), GlobalSize(block) + 14);
    EXPECT_EQ(Dword(bytes, 6), 0u) << "both reserved words";
    EXPECT_EQ(Dword(bytes, 10), GetParam().offBits);
    // The block follows the header exactly as it is, from its first byte.
    const auto* block_bytes = static_cast<const BYTE*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes.data() + 14, block_bytes, GlobalSize(block)), 0);
    GlobalUnlock(block);
    // GlobalFree returns 0 when it succeeds and the handle when it fails, as it would for a block
    // already freed.
    EXPECT_NE(GlobalFree(block), block) << "the block is not freed by the write";
}

INSTANTIATE_TEST_SUITE_P(Headers, BitmapFile, ::testing::ValuesIn(TABLE_CASES),
                         test_support::case_name);

// The pieces that WriteLargeBlock hands to the file, in order.
std::vector<UINT> Pieces;
// Has the signature of _lwrite so that it can take its place in BlockPieceWrite. A plain function
// cannot carry state, hence the global Pieces. The data still goes to the file, so the test can
// compare the content as well.
UINT WINAPI CountingWrite(HFILE file, const void* data, UINT bytes)
{
    Pieces.push_back(bytes);
    return _lwrite(file, data, bytes);
}

struct PieceCase {
    DWORD count;
    std::vector<UINT> pieces;
};

void PrintTo(const PieceCase& c, std::ostream* out)
{
    *out << c.count << " bytes";
}

class LargeBlock : public SaverFixture, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(LargeBlock, IsWrittenInPiecesOfAt32767Bytes)
{
    std::vector<BYTE> data(GetParam().count);
    for (size_t i = 0; i < data.size(); ++i) {
        // Mixing in the higher bits makes neighbouring runs of 256 bytes differ: byte 0 is 0 and
        // byte 256 is 1. A piece written twice or from the wrong place is then noticed.
        data[i] = static_cast<BYTE>(i ^ (i >> 8));
    }
    const std::string path = m_platform.windows_directory() + "/large.bin";
    OFSTRUCT info{};
    const HFILE file = OpenFile(path.c_str(), &info, OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // Pieces is global and still holds the calls of the test before.
    Pieces.clear();
    BlockPieceWrite = CountingWrite;
    EXPECT_EQ(WriteLargeBlock(file, data.data(), GetParam().count), GetParam().count);
    // Put back at once, since the pointer is shared with the other tests; the file is then closed
    // before it is read again.
    BlockPieceWrite = _lwrite;
    _lclose(file);
    EXPECT_EQ(Pieces, GetParam().pieces);
    std::ifstream written(path, std::ios::binary);
    EXPECT_EQ(std::vector<BYTE>(std::istreambuf_iterator<char>(written), {}), data);
}

// The counts lie on both sides of one and two full pieces. 200000 is 6 * 32767 = 196602 and a rest
// of 3398. The rows have no name, so the count names the test, as in Bytes32768.
INSTANTIATE_TEST_SUITE_P(
    Counts, LargeBlock,
    ::testing::Values(PieceCase{32767, {32767}}, PieceCase{32768, {32767, 1}},
                      PieceCase{65534, {32767, 32767}}, PieceCase{65535, {32767, 32767, 1}},
                      PieceCase{200000, {32767, 32767, 32767, 32767, 32767, 32767, 3398}}),
    [](const auto& param_info) { return "Bytes" + std::to_string(param_info.param.count); });

// A write that stops short after the first piece, as on a full disk.
UINT WINAPI ShortWrite(HFILE file, const void* data, UINT bytes)
{
    Pieces.push_back(bytes);
    // The current call is already in Pieces, so a size of 1 means the first piece, which is really
    // written. The second reports 16383 of 32767 bytes and writes nothing.
    return Pieces.size() == 1 ? _lwrite(file, data, bytes) : bytes / 2;
}

// A TEST_F on a parameterized fixture works as long as it does not call GetParam, which has no
// value here.
TEST_F(LargeBlock, StopsAtTheFirstShortPiece)
{
    std::vector<BYTE> data(100000);
    const std::string path = m_platform.windows_directory() + "/short.bin";
    OFSTRUCT info{};
    const HFILE file = OpenFile(path.c_str(), &info, OF_CREATE | OF_READWRITE);
    Pieces.clear();
    BlockPieceWrite = ShortWrite;
    // 100000 bytes would need four pieces. The result after a short one is 0, not the 32767 bytes
    // that did reach the file, and no third piece is tried.
    EXPECT_EQ(WriteLargeBlock(file, data.data(), static_cast<DWORD>(data.size())), 0u);
    BlockPieceWrite = _lwrite;
    _lclose(file);
    EXPECT_EQ(Pieces, (std::vector<UINT>{32767, 32767}));
}

TEST_F(LargeBlock, WriteBitmapFileRefusesWhatItCannotWrite)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biBitCount = 24;
    // A null handle is refused. The second call has a good block but a directory that does not
    // exist, so there the file cannot be created.
    EXPECT_EQ(WriteBitmapFile((m_platform.windows_directory() + "/x.bmp").c_str(), 0), FALSE);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(header));
    std::memcpy(GlobalLock(block), &header, sizeof(header));
    GlobalUnlock(block);
    EXPECT_EQ(WriteBitmapFile((m_platform.windows_directory() + "/missing/x.bmp").c_str(), block),
              FALSE);
    // The block still belongs to the caller after a failed write.
    GlobalFree(block);
}

}  // namespace
