#pragma once

#include "platform/Errors.h"

#include <QString>

// The refusal of a catalogue that exists already.
class CatalogExistsError : public JukoraError {
public:
    using JukoraError::JukoraError;
};

// Creates a new, empty catalogue file: the Discs, Tracks and Genres tables
// and the ID3 genre rows. Throws JukoraError naming the file when it exists
// already (a catalogue is never overwritten) or cannot be created; a failed
// attempt leaves no file behind. A server's address lays the catalogue out in
// its existing, empty database (ServerCatalog.h).
void CreateEmptyCatalog(const QString& path);
