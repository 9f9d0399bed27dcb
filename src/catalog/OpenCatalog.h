#pragma once

#include "catalog/Database.h"

#include <QStringList>

// The lists that every opening of a catalogue refills.
struct CatalogLists {
    QStringList FileTypes;
    QStringList GenreNames;  // GenreText in ascending order
    QStringList GenreIds;    // the GenreID of the same row, as decimal text
};

enum class OpenOutcome { Success, CannotConnect, WrongFormat };

// Connects to a catalogue and loads its genre lists. After CannotConnect the
// connection is closed; after WrongFormat it stays open but holds nothing
// usable. The query is closed in every case.
// The warning that a failed opening shows (empty on success).
QString OpenFailureMessage(OpenOutcome outcome, const QString& catalogPath);

OpenOutcome OpenCatalogConnection(Connection& conn, Query& qry, const QString& connectionText,
                                  CatalogLists& lists);

// The catalogue's file name without its folder, for the title, the About
// window and the printed header; a folder may be written with backslashes.
QString CatalogFileName(const QString& catalogPath);
