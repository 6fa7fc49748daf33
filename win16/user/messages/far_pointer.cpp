// Far pointers for messages and hooks: each native 64 KB region that an address falls in gets
// a selector on first use, kept for the life of the process.
#include "win16/far_pointer.h"

#include <unordered_map>
#include <vector>

namespace {

struct Selectors {
    std::unordered_map<uintptr_t, WORD> by_region;
    std::vector<uintptr_t> regions{0};  // selector 0 is the null pointer's
};

Selectors& selectors()
{
    static Selectors table;
    return table;
}

}  // namespace

LPARAM WINAPI PtrToLParam(const void* p)
{
    if (!p) return 0;
    uintptr_t address = reinterpret_cast<uintptr_t>(p);
    uintptr_t region = address >> 16;
    Selectors& table = selectors();
    auto found = table.by_region.find(region);
    WORD selector = 0;
    if (found != table.by_region.end()) {
        selector = found->second;
    } else {
        if (table.regions.size() > 0xFFFF) return 0;
        selector = WORD(table.regions.size());
        table.regions.push_back(region);
        table.by_region[region] = selector;
    }
    return LPARAM(MAKELONG(WORD(address & 0xFFFF), selector));
}

void* WINAPI LParamToVoidPtr(LPARAM lp)
{
    WORD selector = HIWORD(lp);
    Selectors& table = selectors();
    if (selector == 0 || selector >= table.regions.size()) return nullptr;
    return reinterpret_cast<void*>((table.regions[selector] << 16) | LOWORD(lp));
}
