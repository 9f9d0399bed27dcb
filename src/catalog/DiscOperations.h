#pragma once

#include "catalog/Database.h"

#include <optional>

// True when a disc other than `except` carries this name. Names compare as
// the catalogue compares text, without regard to letter case.
bool DiscNameInUse(Query& qry, const QString& name, std::optional<qint64> except = std::nullopt);

// The same for a name as entered: it is stored cleaned, so "Pop." would
// become a second disc "Pop". The name as entered and as it will be stored
// are both checked.
bool DiscNameTaken(Query& qry, const QString& name, std::optional<qint64> except = std::nullopt);

// Removes a disc's tracks, then the disc itself.
void DeleteDiscById(Query& qry, qint64 id);
