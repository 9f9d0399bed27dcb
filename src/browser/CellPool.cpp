/*
 * Cuts runs off the end of the newest block; a run given back is emptied, but its place is not
 * handed out again.
 */
#include "browser/CellPool.h"

QString* CellPool::Take(int count)
{
    // The initial usedInLast_ is BlockCells, so the first run already makes a block.
    if (usedInLast_ + count > BlockCells) {
        blocks_.push_back(std::make_unique<QString[]>(BlockCells));
        usedInLast_ = 0;
    }
    QString* cells = blocks_.back().get() + usedInLast_;
    usedInLast_ += count;
    taken_ += size_t(count);
    live_ += size_t(count);
    return cells;
}

void CellPool::Give(QString* cells, int count)
{
    for (int c = 0; c < count; ++c)
        cells[c] = QString();
    live_ -= size_t(count);
}
