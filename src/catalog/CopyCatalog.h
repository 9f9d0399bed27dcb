#pragma once

#include <QString>

struct CopyCounts {
    int Discs = 0;
    int Tracks = 0;
    int Genres = 0;
};

// Copies a whole catalogue into another one (file to server and back, or
// between two of a kind): its discs, its tracks in the order they were stored,
// and its genre rows, which replace the target's. Both are held by their
// write lock while the copy runs, so neither changes under it; the target
// takes all or nothing. Throws JukoraError when either cannot be opened, or
// when the target holds discs already (nothing is ever merged).
CopyCounts CopyCatalog(const QString& from, const QString& to);
