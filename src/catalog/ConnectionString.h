#pragma once

#include <QString>

// The connection text for a catalogue file: the template with every
// "<%PATH%>" replaced by the path, left to right; the inserted path is never
// searched again, so a path that itself holds the placeholder stays intact.
QString BuildConnectionString(const QString& templ, const QString& path);
