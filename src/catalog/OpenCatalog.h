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
// usable.
// The warning that a failed opening shows (empty on success). A server's own
// text, when there is one, follows on a line of its own; a password in the
// address is masked.
QString OpenFailureMessage(OpenOutcome outcome, const QString& catalogPath, const QString& serverText = {});

OpenOutcome OpenCatalogConnection(Connection& conn, const QString& connectionText, CatalogLists& lists);
