#pragma once

#include "browser/CellTexts.h"

#include <memory>
#include <vector>

// Where a grid keeps the cells of its rows: runs of text numbers cut one
// after another from large blocks, so the rows of a load lie in memory in
// their order (a scan of every row reads straight through) and a row costs no
// allocation of its own.
class CellPool {
public:
    using Id = CellTexts::Id;
    // count empty cells in one run.
    Id* Take(int count);
    // A run no longer used (its texts already let go); its cells are emptied
    // at once.
    void Give(Id* cells, int count);
    // Whether most of what was taken has come back, so that moving the live
    // runs into a fresh pool is worth it.
    bool Wasteful() const { return taken_ > BlockCells && live_ * 4 < taken_; }

private:
    static constexpr int BlockCells = 16384;
    std::vector<std::unique_ptr<Id[]>> blocks_;
    int usedInLast_ = BlockCells;
    size_t taken_ = 0;  // cells handed out since the pool began
    size_t live_ = 0;   // of those, cells not given back
};
