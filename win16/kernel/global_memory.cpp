// GlobalAlloc and its family. Blocks never move, so a moveable block's pointer stays valid while
// unlocked too; the lock count is kept so that GlobalUnlock answers as Windows does.
#include "kernel/global_memory.h"

#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "kernel/handle_allocator.h"
#include "win16/kernel.h"

namespace kernel::global_memory {

namespace {

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    // The size asked for, which is 0 for an empty block although it has one byte of storage.
    DWORD size = 0;
    UINT flags = 0;
    unsigned locks = 0;
};

class BlockTable {
public:
    HGLOBAL add(Block block)
    {
        // The allocator goes round its range, so a freed handle comes back only after the others
        // had their turn. With all 65535 in use it gives 0; the block is then not stored and its
        // memory is freed on return.
        const HGLOBAL handle = m_handles.next([this](HGLOBAL h) { return m_blocks.contains(h); });
        if (handle != 0) {
            m_blocks.emplace(handle, std::move(block));
        }
        return handle;
    }

    Block* find(HGLOBAL handle)
    {
        auto it = m_blocks.find(handle);
        return it == m_blocks.end() ? nullptr : &it->second;
    }

    bool remove(HGLOBAL handle) { return m_blocks.erase(handle) != 0; }
    size_t size() const { return m_blocks.size(); }
    void clear() { m_blocks.clear(); }

private:
    std::unordered_map<HGLOBAL, Block> m_blocks;
    HandleAllocator m_handles{1, 0xFFFF};
};

BlockTable s_table;
// Negative means no limit. After fail_after(2) two calls pass, counting 2, 1, 0, and at 0 every
// further one fails until the value is set anew.
long s_successes_left = -1;

bool allocation_allowed()
{
    if (s_successes_left < 0) {
        return true;
    }
    if (s_successes_left == 0) {
        return false;
    }
    --s_successes_left;
    return true;
}

}  // namespace

size_t live_block_count()
{
    return s_table.size();
}

void fail_after(long successes)
{
    s_successes_left = successes;
}

void release_all()
{
    // Pointers from GlobalLock are invalid after this. The allocator keeps its place, so new
    // handles go on from the last one.
    s_table.clear();
    s_successes_left = -1;
}

}  // namespace kernel::global_memory

using namespace kernel::global_memory;

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes)
{
    // The size is checked first, so a request that is too large does not use up one of the counted
    // successes.
    if (bytes > MAX_BLOCK_BYTES || !allocation_allowed()) {
        return 0;
    }
    Block block;
    // A block of 0 bytes still gets storage, so that its pointer is unique and valid.
    block.bytes.reset(new (std::nothrow) std::byte[bytes == 0 ? 1 : bytes]);
    if (!block.bytes) {
        return 0;
    }
    if (flags & GMEM_ZEROINIT) {
        std::memset(block.bytes.get(), 0, bytes);
    }
    block.size = bytes;
    block.flags = flags;
    return s_table.add(std::move(block));
}

HGLOBAL WINAPI GlobalFree(HGLOBAL handle)
{
    // Success is 0 and failure is the handle itself. The lock count is not consulted, so a locked
    // block is freed too.
    return s_table.remove(handle) ? 0 : handle;
}

void* WINAPI GlobalLock(HGLOBAL handle)
{
    Block* block = s_table.find(handle);
    if (!block) {
        return nullptr;
    }
    // Fixed blocks are not counted, so GlobalUnlock returns FALSE for them.
    if (block->flags & GMEM_MOVEABLE) {
        ++block->locks;
    }
    return block->bytes.get();
}

BOOL WINAPI GlobalUnlock(HGLOBAL handle)
{
    Block* block = s_table.find(handle);
    if (!block || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    // TRUE means still locked: after two locks the first unlock returns TRUE and the second FALSE.
    // FALSE therefore does not tell a released block from an unknown handle.
    return block->locks != 0 ? TRUE : FALSE;
}

DWORD WINAPI GlobalSize(HGLOBAL handle)
{
    const Block* block = s_table.find(handle);
    return block ? block->size : 0;
}
