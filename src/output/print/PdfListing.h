#pragma once

#include "output/PrintLayout.h"

#include <QString>

// Writes the listing of the source to a PDF file of A4 pages, margins 0, at
// the PDF writer's resolution: the same layout as on a printer whose
// printable area is the whole sheet. The file appears only when complete.
// Returns the empty string, or the reason the file could not be written.
QString WritePdfListing(const QString& fileName, const PrintSource& source);
