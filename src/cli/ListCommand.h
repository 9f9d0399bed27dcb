#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "cli/CliCommand.h"

#include <QString>
#include <QTextStream>
#include <vector>

// Escapes a value for one tab-separated output line: a backslash as "\\",
// a tab as "\t", a line feed as "\n", a carriage return as "\r" and every
// other control character as "\x" and two hex digits ("\x1b").
QString EscapeField(const QString& value);
// The same, appended to out.
void AppendEscapedField(QString& out, const QString& value);

// A catalogue opened by a command, with its grid as the window holds it.
struct CommandCatalog {
    Connection Conn;
    Query Qry{Conn};
    CatalogLists Lists;
    TrackGrid Grid;
    ColumnIndex Columns;
};

// Opens the catalogue; false after printing the window's warning.
bool OpenCommandCatalog(CommandCatalog& catalog, const QString& catalogPath, QTextStream& err);
// The command's catalogue, prepared first as the window prepares it.
bool OpenCommandCatalog(CommandCatalog& catalog, const CliContext& context);
// The column layout of the settings file, as the window starts with it.
void UseSettingsLayout(CommandCatalog& catalog, const QString& settingsPath);
// Loads the grid exactly as the window does; false after printing the error.
bool LoadCommandGrid(CommandCatalog& catalog, int mode, bool ascending, QTextStream& err);
// Every row from row 1 as one line of fields in logical column order; an
// empty line goes before each row of breaksBefore (ascending).
void WriteGridRows(const TrackGrid& grid, const ColumnIndex& columns, QTextStream& out,
                   const std::vector<int>& breaksBefore = {});

// The list command over every column in logical order (mode 1 to 9,
// ascending unless told otherwise). Returns the exit status.
int RunListCommand(const QString& catalogPath, int mode, bool ascending, QTextStream& out, QTextStream& err);
