/*
 * Cuts runs from the newest block and only counts the returned ones, never handing them out again.
 */
#include "browser/CellPool.h"

#include <algorithm>

CellPool::Id* CellPool::Take(int count)
{
    // usedInLast_ starts at BlockCells, so the first cell asked for opens a block.
    if (usedInLast_ + count > BlockCells) {
        blocks_.push_back(std::make_unique<Id[]>(BlockCells));
        usedInLast_ = 0;
    }
    Id* cells = blocks_.back().get() + usedInLast_;
    usedInLast_ += count;
    taken_ += size_t(count);
    live_ += size_t(count);
    return cells;
}

void CellPool::Give(Id* cells, int count)
{
    std::fill(cells, cells + count, Id(0));
    live_ -= size_t(count);
}
