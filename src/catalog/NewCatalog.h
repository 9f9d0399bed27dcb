#pragma once

#include <QString>

// Creates a new, empty catalogue file: the Discs, Tracks and Genres tables
// and the ID3 genre rows. Throws JukoraError naming the file when it exists
// already (a catalogue is never overwritten) or cannot be created; a failed
// attempt leaves no file behind.
void CreateEmptyCatalog(const QString& path);
