// The items of a list box, kept in blocks of a bounded size so that inserting or removing one
// item moves at most a block of items and a count per block, never the whole list: filling a
// sorted list box of n items costs n log n comparisons and little else.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win16/user.h"

namespace user {

struct ListItem {
    std::string text;
    DWORD data = 0;
};

class ListItemStore {
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Indices from 0 to size() - 1.
    ListItem& operator[](size_t index);
    const ListItem& operator[](size_t index) const;
    // At any index from 0 to size().
    void insert(size_t index, ListItem item);
    void erase(size_t index);
    void clear();
    // The index after the last item that is not greater than `text` in lstrcmpi order, for a
    // store kept in that order: where a new item goes after the items equal to it.
    size_t sorted_position(LPCSTR text) const;

private:
    struct Place {
        size_t block;
        size_t offset;
    };
    // The block that holds an index; an index of size() is the end of the last block.
    Place locate(size_t index) const;
    void split(size_t block);
    void recount_from(size_t block);

    std::vector<std::vector<ListItem>> m_blocks;
    std::vector<size_t> m_starts;  // the index of each block's first item
    size_t m_size = 0;
};

}  // namespace user
