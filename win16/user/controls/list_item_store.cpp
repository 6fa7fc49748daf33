// The list box's item blocks. A block that grows past MAX_BLOCK items is split in two halves;
// an emptied block is dropped. Each block's first index is kept beside it, so finding an item
// is a binary search over the blocks.
#include "controls/list_item_store.h"

#include <algorithm>
#include <iterator>

#include "win16/kernel.h"

namespace user {
namespace {

constexpr size_t MAX_BLOCK = 128;

bool sorts_before(LPCSTR text, const ListItem& item)
{
    return lstrcmpi(text, item.text.c_str()) < 0;
}

}  // namespace

ListItemStore::Place ListItemStore::locate(size_t index) const
{
    auto after = std::upper_bound(m_starts.begin(), m_starts.end(), index);
    size_t block =
        after == m_starts.begin() ? 0 : static_cast<size_t>(after - m_starts.begin()) - 1;
    if (block == m_blocks.size()) {
        return Place{0, 0};  // the store is empty
    }
    return Place{block, index - m_starts[block]};
}

ListItem& ListItemStore::operator[](size_t index)
{
    Place place = locate(index);
    return m_blocks[place.block][place.offset];
}

const ListItem& ListItemStore::operator[](size_t index) const
{
    Place place = locate(index);
    return m_blocks[place.block][place.offset];
}

void ListItemStore::insert(size_t index, ListItem item)
{
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_starts.push_back(0);
    }
    Place place = locate(index);
    std::vector<ListItem>& block = m_blocks[place.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), std::move(item));
    ++m_size;
    if (block.size() > MAX_BLOCK) {
        split(place.block);
    }
    recount_from(place.block + 1);
}

void ListItemStore::erase(size_t index)
{
    Place place = locate(index);
    std::vector<ListItem>& block = m_blocks[place.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
    --m_size;
    if (block.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block));
        m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(place.block));
    }
    recount_from(place.block);
}

void ListItemStore::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_size = 0;
}

size_t ListItemStore::sorted_position(LPCSTR text) const
{
    // The first block whose last item sorts after the text holds the place; past every block,
    // the place is the end.
    auto block = std::partition_point(
        m_blocks.begin(), m_blocks.end(),
        [text](const std::vector<ListItem>& items) { return !sorts_before(text, items.back()); });
    if (block == m_blocks.end()) {
        return m_size;
    }
    auto after = std::upper_bound(block->begin(), block->end(), text, sorts_before);
    size_t start = m_starts[static_cast<size_t>(block - m_blocks.begin())];
    return start + static_cast<size_t>(after - block->begin());
}

void ListItemStore::split(size_t block)
{
    std::vector<ListItem>& full = m_blocks[block];
    auto half = full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2);
    std::vector<ListItem> upper(std::make_move_iterator(half), std::make_move_iterator(full.end()));
    full.erase(half, full.end());
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
    m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(block) + 1, 0);
}

void ListItemStore::recount_from(size_t block)
{
    for (size_t i = block; i < m_blocks.size(); ++i) {
        m_starts[i] = i == 0 ? 0 : m_starts[i - 1] + m_blocks[i - 1].size();
    }
}

}  // namespace user
