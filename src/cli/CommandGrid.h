#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"

#include <QString>
#include <QTextStream>

class IniFile;

// A command's view of the catalogue: the connection, the genre lists and the
// grid loaded as the window loads it.
struct CommandGrid {
    Connection Conn;
    Query Qry{Conn};
    CatalogLists Lists;
    TrackGrid Grid;
    ColumnIndex Columns;
};

// Opens the catalogue and fills the grid in sort mode 1 to 9. With a settings
// file the columns, their order and widths are those the window starts with;
// without one, every column in its logical place. False after printing the
// window's message to err.
bool LoadCommandGrid(CommandGrid& view, const QString& catalogPath, const IniFile* layout, int mode,
                     bool ascending, QTextStream& err);
